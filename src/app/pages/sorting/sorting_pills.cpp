#include "app/pages/sorting/sorting_pills.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingPills::SortingPills(SortingPage& page)
    : QObject(&page), page_(page), rows_({"id", "title", "filter", "tone", "symbol", "selected"}, this) {
    refresh();
}

void SortingPills::choose(const QString& filter) {
    if (!page_.viewModel()) {
        return;
    }
    page_.run()->setFilter(filter);
    page_.reopenSkipped();
    page_.run()->setPinnedFingerprint(std::nullopt);
    page_.header()->restart();
}

void SortingPills::refresh() {
    const SortingPage::Derived& derived = page_.derived();
    QList<QVariantMap> rows;
    for (int pill = 0; pill < int(SortingRules::pillGroups.size()); ++pill) {
        const SortingRules::PillGroup& group = SortingRules::pillGroups[std::size_t(pill)];
        const QString filter = QString::fromUtf8(group.filter);
        rows.append(
            QVariantMap{{QStringLiteral("id"), filter},
                        {QStringLiteral("title"), SortingRules::pillTitle(pill, derived.pillCounts[std::size_t(pill)])},
                        {QStringLiteral("filter"), filter},
                        {QStringLiteral("tone"), QString::fromUtf8(group.color)},
                        {QStringLiteral("symbol"), SortingRules::pillSymbol(pill)},
                        {QStringLiteral("selected"), derived.filter == filter}});
    }
    rows_.update(rows);
}

} // namespace kivo

#include "moc_sorting_pills.cpp"
