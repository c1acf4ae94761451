/*
 * Builds the four rows of the pill list from the page's derived counts and filter, and turns a
 * chosen pill into calls on the followed session. Both inputs are held by reference and must
 * outlive this object. Choosing a pill does not touch the rows itself: the selected mark moves
 * when refresh next runs on an updated filter.
 */
#include "app/pages/sorting/sorting_pills.h"

#include "app/pages/sorting/sorting_header.h"

#include <utility>

namespace kivo {

SortingPills::SortingPills(const SortingDerived& derived, std::function<void()> reopenSkipped,
                           const Followed<SortingFeature>& run, SortingHeader& header, QObject* parent)
    : QObject(parent), derived_(derived), reopenSkipped_(std::move(reopenSkipped)), run_(run), header_(header),
      rows_({"id", "title", "filter", "tone", "symbol", "selected"}, this) {
    // Reads derived_ at once, so the page's derived state has to exist before this object is
    // built.
    refresh();
}

void SortingPills::choose(const QString& filter) {
    if (!run_) {
        return;
    }
    run_->setFilter(filter);
    reopenSkipped_();
    run_->setPinnedFingerprint(std::nullopt);
    header_.restart();
}

void SortingPills::refresh() {
    QList<QVariantMap> rows;
    for (int pill = 0; pill < int(SortingRules::pillGroups.size()); ++pill) {
        const SortingRules::PillGroup& group = SortingRules::pillGroups[std::size_t(pill)];
        const QString filter = QString::fromUtf8(group.filter);
        rows.append(QVariantMap{
            {QStringLiteral("id"), filter},
            {QStringLiteral("title"), SortingRules::pillTitle(pill, derived_.pillCounts[std::size_t(pill)])},
            {QStringLiteral("filter"), filter},
            {QStringLiteral("tone"), QString::fromUtf8(group.color)},
            {QStringLiteral("symbol"), SortingRules::pillSymbol(pill)},
            {QStringLiteral("selected"), derived_.filter == filter}});
    }
    rows_.update(rows);
}

} // namespace kivo

#include "moc_sorting_pills.cpp"
