/*
 * Answers, from measured frames and a pointer position, what a dragged card is over, where the
 * shelf should scroll and what a release does. Shelf tests start from visibleShelfBounds, so
 * projectAt, hover, overTargets and scrollTarget agree on what is on screen. drop() reuses the
 * same hit tests, so a release lands on what hover() reported for the same point and frames,
 * provided the project is still known and the page is not busy.
 */
#include "app/pages/sorting/sorting_drop.h"

#include <algorithm>
#include <cmath>

namespace kivo::SortingDrop {

namespace {

// Scroll bands: how far they reach beyond the shelf's sides and edges, and how far into it.
constexpr double bandSide = 25;
constexpr double bandOutside = 30;
constexpr double bandInside = 48;
// A throw counts only strictly beyond this many points sideways.
constexpr double swipeDistance = 100;
// The grid's pitch: the narrowest tile and the gap after it.
constexpr double tileMinimum = 125;
constexpr double tileGap = 10;

} // namespace

bool contains(const QRectF& rect, QPointF point) {
    // A rectangle with negative width or height is flipped first; otherwise its left edge would
    // lie right of its right edge and no point could match.
    const QRectF r = rect.normalized();
    return !r.isEmpty() && r.left() <= point.x() && point.x() < r.right() && r.top() <= point.y() &&
           point.y() < r.bottom();
}

bool intersects(const QRectF& a, const QRectF& b) {
    const QRectF shared = a.normalized() & b.normalized();
    return shared.width() > 0 && shared.height() > 0;
}

QRectF visibleShelfBounds(const SortingCoordinates& coords, QSizeF viewportSize) {
    // Until both sides of the viewport are positive, the whole shelf counts as visible. After
    // that, a shelf scrolled fully out of view gives an empty rectangle, which holds no point and
    // starts no scrolling.
    if (viewportSize.width() > 0 && viewportSize.height() > 0) {
        return coords.shelfBounds.normalized() & QRectF(QPointF(0, 0), viewportSize);
    }
    return coords.shelfBounds;
}

std::optional<Uuid> projectAt(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point) {
    if (!contains(visibleShelfBounds(coords, viewportSize), point)) {
        return std::nullopt;
    }
    // Should frames overlap, the first in the map's Uuid order wins, not the first in shelf order.
    for (const auto& [id, frame] : coords.folderFrames) {
        if (contains(frame, point)) {
            return id;
        }
    }
    return std::nullopt;
}

int scrollDirection(const QRectF& shelf, QPointF point) {
    // Without this test, the bands would still surround an empty rectangle and react to points
    // near it.
    if (shelf.isEmpty()) {
        return 0;
    }
    const double x = point.x();
    const double y = point.y();
    if (x < shelf.left() - bandSide || x > shelf.right() + bandSide) {
        return 0;
    }
    // For a visible shelf from y 100 to 400, the top band covers 70 to 148 and the bottom one 352
    // to 430. In a shelf 96 high or less the bands meet, and the top one wins.
    if (shelf.top() - bandOutside <= y && y <= shelf.top() + bandInside) {
        return -1;
    }
    if (shelf.bottom() - bandInside <= y && y <= shelf.bottom() + bandOutside) {
        return 1;
    }
    return 0;
}

Hover hover(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point) {
    return Hover{projectAt(coords, viewportSize, point), contains(coords.trashBounds, point),
                 scrollDirection(visibleShelfBounds(coords, viewportSize), point)};
}

bool overTargets(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point) {
    return contains(visibleShelfBounds(coords, viewportSize), point) || contains(coords.trashBounds, point);
}

int columns(double width) {
    // A row of n tiles needs n * 125 + (n - 1) * 10, so adding one gap makes it n * 135. Width 395
    // gives 405 / 135 = 3 columns, 394 gives 2, and 0 is raised to 1.
    return std::max(int(std::floor((width + tileGap) / (tileMinimum + tileGap))), 1);
}

std::optional<int> scrollTarget(int direction, const std::vector<Uuid>& projects, const SortingCoordinates& coords,
                                QSizeF viewportSize) {
    const int count = int(projects.size());
    if (count == 0 || direction == 0) {
        return std::nullopt;
    }
    const QRectF visible = visibleShelfBounds(coords, viewportSize);
    std::optional<int> first;
    for (int position = 0; position < count && !first; ++position) {
        // A project without a measured frame is passed over, but still counts as a position in the
        // list.
        const auto frame = coords.folderFrames.find(projects[std::size_t(position)]);
        if (frame != coords.folderFrames.end() && intersects(frame->second, visible)) {
            first = position;
        }
    }
    // The full width of the shelf, not its visible part, tells how many tiles make a row.
    const int step = columns(coords.shelfBounds.width());
    // With 10 projects, 3 columns and the first visible tile at 4, down gives 7 and up gives 1;
    // from 8, down stops at 9. When no tile is visible, both directions go to 0.
    if (direction > 0) {
        return first ? std::min(*first + step, count - 1) : 0;
    }
    return first ? std::max(*first - step, 0) : 0;
}

Drop drop(const Release& release, const SortingCoordinates& coords, QSizeF viewportSize,
          const std::function<bool(const Uuid&)>& knownProject) {
    if (release.busy) {
        return {};
    }
    if (contains(coords.trashBounds, release.point)) {
        return {DropAction::trash, std::nullopt};
    }
    // A tile whose project is no longer known does not end the decision: the release can still
    // count as a throw.
    if (const std::optional<Uuid> tile = projectAt(coords, viewportSize, release.point); tile && knownProject(*tile)) {
        return {DropAction::project, tile};
    }
    const double width = release.translation.width();
    // An exact diagonal does nothing, as both comparisons are strict: -101 by 40 postpones, while
    // 120 by 120 or 100 by 0 has no effect. A right throw without a suggestion falls through to
    // nothing as well.
    if (std::abs(release.translation.height()) < std::abs(width)) {
        if (width < -swipeDistance) {
            return {DropAction::postpone, std::nullopt};
        }
        if (width > swipeDistance && release.suggested) {
            return {DropAction::project, release.suggested};
        }
    }
    return {};
}

bool showsSearch(int allProjects) {
    return allProjects >= searchThreshold;
}

QString emptyText(const QString& search) {
    // An empty search means there are no projects to show; otherwise the search matched none.
    return search.isEmpty() ? QStringLiteral("Thêm dự án trong mục Dự án để bắt đầu.")
                            : QStringLiteral("Không tìm thấy dự án.");
}

QString trashLabel(bool hovered, bool dryRun) {
    if (hovered) {
        return QStringLiteral("Thả để xóa");
    }
    return dryRun ? QStringLiteral("Thùng rác · làm ngay") : QStringLiteral("Thùng rác");
}

QString trashHelp() {
    return QStringLiteral("Kéo tệp vào đây hoặc bấm để đưa vào Thùng rác. Tệp vào Thùng rác ngay, kể cả khi "
                          "đang mô phỏng; có nút Hoàn tác để lấy lại.");
}

FolderTile folderTile(const Uuid& project, const TileContext& context) {
    // An empty optional never equals a Uuid, so an unset suggestion, hover or landing marks no
    // tile. The highlight does not depend on enabled, so a tile can still show as targeted while
    // the page is busy.
    return FolderTile{context.hasCard && !context.busy, context.suggested == project,
                      context.hovered == project || context.landed == project};
}

} // namespace kivo::SortingDrop
