/*
 * Turns the page's shelf into two list models: the projects on the shelf with their tile flags,
 * and the slice of those rows the view has asked for. refresh() rebuilds the first from the page
 * and the flights, then cuts the second from it, so both show the same flags. Search text and
 * clicks are passed back to the page, which recomputes or chooses. While a card is held in a
 * scroll band, a timer moves the scroll target from project to project.
 */
#include "app/pages/sorting/sorting_shelf.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"
#include "app/view_model/view_rows.h"

#include <algorithm>

namespace kivo {

namespace {

// The four added names match the keys refresh() inserts into each row, so a flag added there needs
// its name here too.
QByteArrayList shelfRoles() {
    QByteArrayList roles = ViewRows::projectRoles;
    roles.append(QByteArrayLiteral("aliases"));
    roles.append(QByteArrayLiteral("tileEnabled"));
    roles.append(QByteArrayLiteral("selected"));
    roles.append(QByteArrayLiteral("targeted"));
    return roles;
}

QByteArrayList tileRoles() {
    QByteArrayList roles = shelfRoles();
    roles.append(QByteArrayLiteral("position"));
    return roles;
}

} // namespace

// How often a card held in a band of the shelf scrolls it by a row.
constexpr int autoScrollMs = 220;

SortingShelf::SortingShelf(SortingPage& page, const SortingFlights& flights)
    : QObject(&page), page_(page), flights_(flights), projects_(shelfRoles(), this), tiles_(tileRoles(), this) {
    autoScroll_.setInterval(autoScrollMs);
    connect(&autoScroll_, &QTimer::timeout, this, &SortingShelf::autoScrollTick);
}

void SortingShelf::setProjectSearch(const QString& text) {
    if (assignField(*this, projectSearch_, text, &SortingShelf::projectSearchChanged)) {
        page_.recompute();
    }
}

// Clears the text without projectSearchChanged and without a recompute, unlike setProjectSearch(),
// so announcing the change is left to the caller.
void SortingShelf::clearSearch() {
    projectSearch_.clear();
}

bool SortingShelf::showsProjectSearch() const {
    return page_.derived().showsSearch;
}

QString SortingShelf::shelfEmptyText() const {
    return SortingDrop::emptyText(projectSearch_);
}

int SortingShelf::columns(double width) const {
    return SortingDrop::columns(width);
}

void SortingShelf::choose(const QString& projectID) {
    page_.choose(projectID);
}

void SortingShelf::showTiles(int first, int count) {
    // Negative values become 0 before the comparison: showTiles(-2, 6) means the same part as
    // showTiles(0, 6) and returns early if that part is already set.
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first == firstTile_ && count == tileCount_) {
        return;
    }
    firstTile_ = first;
    tileCount_ = count;
    refreshTiles();
}

void SortingShelf::refreshTiles() {
    QList<QVariantMap> rows;
    // The slice stops at the end of the shelf: with 10 projects, first 8 and count 5, end is 10
    // and positions 8 and 9 are copied. A first position past the end gives no rows.
    const int end = std::min(projects_.count(), firstTile_ + tileCount_);
    for (int position = firstTile_; position < end; ++position) {
        QVariantMap row = projects_.get(position);
        row.insert(QStringLiteral("position"), position);
        rows.append(row);
    }
    tiles_.update(rows);
}

void SortingShelf::refresh() {
    const std::optional<Project>& suggested = page_.suggested();
    const SortingDrop::TileContext context{!page_.remaining().empty(), page_.busy(),
                                           suggested ? std::optional<Uuid>(suggested->id) : std::nullopt,
                                           parseUuid(hoveredProject_), flights_.landedProject()};
    QList<QVariantMap> rows;
    int suggestedPosition = -1;
    for (const Project& project : page_.shelfProjects()) {
        const SortingDrop::FolderTile tile = SortingDrop::folderTile(project.id, context);
        if (tile.selected) {
            // The row is not appended yet, so the current size is the index it will get: with two
            // rows before it, the position is 2.
            suggestedPosition = int(rows.size());
        }
        QVariantMap row = ViewRows::project(project);
        row.insert(QStringLiteral("aliases"), project.aliases);
        row.insert(QStringLiteral("tileEnabled"), tile.enabled);
        row.insert(QStringLiteral("selected"), tile.selected);
        row.insert(QStringLiteral("targeted"), tile.targeted);
        rows.append(row);
    }
    projects_.update(rows);
    // refreshTiles() reads its rows back from projects_, so it has to follow the update above.
    refreshTiles();
    assignField(*this, suggestedPosition_, suggestedPosition, &SortingShelf::suggestedPositionChanged);
}

void SortingShelf::setHoveredProject(const QString& id) {
    assignField(*this, hoveredProject_, id, &SortingShelf::hoveredProjectChanged);
}

void SortingShelf::setAutoScrollDirection(int direction) {
    if (!assignField(*this, autoScrollDirection_, direction, &SortingShelf::autoScrollDirectionChanged)) {
        return;
    }
    // A new direction starts over with a tick at once; 0 ends the scrolling.
    autoScroll_.stop();
    if (direction != 0) {
        autoScroll_.start();
        autoScrollTick();
    }
}

void SortingShelf::autoScrollTick() {
    if (autoScrollDirection_ == 0) {
        return;
    }
    // Emitted before the coordinates are read, so that slots running directly within the signal
    // can bring them up to date for this tick.
    Q_EMIT page_.measure();
    std::vector<Uuid> ids;
    ids.reserve(page_.shelfProjects().size());
    for (const Project& project : page_.shelfProjects()) {
        ids.push_back(project.id);
    }
    if (const std::optional<int> target =
            SortingDrop::scrollTarget(autoScrollDirection_, ids, page_.coords(), page_.viewportSize())) {
        // The target is an index into ids, which is in shelf order, and has to be turned back into
        // a project id.
        setScrollTarget(uuidText(ids[std::size_t(*target)]));
    }
}

void SortingShelf::setScrollTarget(const QString& id) {
    assignField(*this, scrollTarget_, id, &SortingShelf::scrollTargetChanged);
}

} // namespace kivo

#include "moc_sorting_shelf.cpp"
