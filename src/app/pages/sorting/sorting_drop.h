#pragma once

#include "core/base/uuid.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kivo {

// Where the page's regions are, in the page's own coordinate space. Read only when a choice or a
// drag needs it: the page fills it just before (see `measure`), since frames measured earlier go
// stale as soon as anything above them scrolls.
struct SortingCoordinates {
    std::map<Uuid, QRectF> folderFrames;
    QRectF trashBounds;
    QRectF shelfBounds; // the whole folder viewport, the trash target included
    QRectF deckBounds;
};

} // namespace kivo

// What lies under a dragged card and what its release does: the hit tests over the page's frames,
// the shelf's auto-scroll steps, the release decision and the shelf's own small rules. Pure: the
// page's state object measures the frames and acts on the answers.
namespace kivo::SortingDrop {

// A rectangle holds the points of its left and top edges but not those of its right and bottom
// ones, so two tiles side by side never both hold a point; an empty rectangle holds nothing.
// (QRectF::contains counts the right and bottom edges in.)
bool contains(const QRectF& rect, QPointF point);
// Only rectangles that share an area of positive size intersect; touching edges do not.
bool intersects(const QRectF& a, const QRectF& b);

// The part of the shelf that is on screen: the shelf cut to the visible page area once that area
// has been measured.
QRectF visibleShelfBounds(const SortingCoordinates& coords, QSizeF viewportSize);
// The project whose tile lies under `point`; a tile outside the visible part of the shelf is never
// hit, though its frame is still known.
std::optional<Uuid> projectAt(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point);
// -1 in the band along the visible shelf's top (tested first), +1 in the one along its bottom, else
// 0. The bands reach 25 beyond the sides, 30 beyond the edge and 48 into the shelf, bounds included.
int scrollDirection(const QRectF& visibleShelf, QPointF point);

// What a dragged card is over: a tile, the trash and a band, each tested on its own.
struct Hover {
    std::optional<Uuid> project;
    bool trash = false;
    int direction = 0;
    bool operator==(const Hover&) const = default;
};
Hover hover(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point);
// Whether the pointer is over the visible part of the shelf or over the trash target: there the
// dragged card must not hide the target it would land on.
bool overTargets(const SortingCoordinates& coords, QSizeF viewportSize, QPointF point);

// Tiles in one row of a shelf this wide: tiles at least 125 wide, 10 between them, at least one.
int columns(double width);
// The position in `projects` (shelf order) that one auto-scroll tick brings to the shelf's top: a
// row on from the first tile on screen, within the list; none without projects.
std::optional<int> scrollTarget(int direction, const std::vector<Uuid>& projects, const SortingCoordinates& coords,
                                QSizeF viewportSize);

// What a released card does.
enum class DropAction { nothing, trash, project, postpone };
struct Drop {
    DropAction action = DropAction::nothing;
    std::optional<Uuid> project; // with DropAction::project
    bool operator==(const Drop&) const = default;
};
struct Release {
    QPointF point;
    QSizeF translation;
    bool busy = false;
    std::optional<Uuid> suggested;
};
// Busy: nothing. Over the trash: the trash, even with a tile beneath. Over a tile whose project is
// still known: that project. Else a mostly sideways throw strictly past 100: left postpones, right
// takes the suggestion when there is one.
Drop drop(const Release& release, const SortingCoordinates& coords, QSizeF viewportSize,
          const std::function<bool(const Uuid&)>& knownProject);

// The search field is offered from this many projects on, archived ones counted.
inline constexpr int searchThreshold = 7;
bool showsSearch(int allProjects);
// The line of a shelf without tiles.
QString emptyText(const QString& search);

// The trash target's label: what a release does while a card is over it, else where the file goes.
// A file goes to the Trash at once, even in a dry run, where every other choice only stages; the
// label says so there, where the user could least expect it. The help says it always.
QString trashLabel(bool hovered, bool dryRun);
QString trashHelp();

// How one tile looks for the page's state.
struct FolderTile {
    bool enabled = false;  // a card waits and the view model is idle
    bool selected = false; // the suggested project's tile
    bool targeted = false; // under the dragged card, or receiving the flying one
    bool operator==(const FolderTile&) const = default;
};
struct TileContext {
    bool hasCard = false;
    bool busy = false;
    std::optional<Uuid> suggested;
    std::optional<Uuid> hovered;
    std::optional<Uuid> landed;
};
FolderTile folderTile(const Uuid& project, const TileContext& context);

} // namespace kivo::SortingDrop
