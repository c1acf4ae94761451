#include "app/pages/sorting/sorting_pills.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingPills::SortingPills(SortingPage& page, const Followed<SortingFeature>& run, SortingHeader& header)
    : QObject(&page), page_(page), run_(run), header_(header),
      rows_({"id", "title", "filter", "tone", "symbol", "selected"}, this) {
    refresh();
}

void SortingPills::choose(const QString& filter) {
    if (!run_) {
        return;
    }
    run_->setFilter(filter);
    page_.reopenSkipped();
    run_->setPinnedFingerprint(std::nullopt);
    header_.restart();
}

void SortingPills::refresh() {
    const SortingDerived& derived = page_.derived();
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
