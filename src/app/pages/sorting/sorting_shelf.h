#pragma once

#include "app/view_model/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace kivo {

class SortingFlights;
class SortingPage;

// The folder shelf beside the card: the project tiles a card is thrown to, their search field once
// there are many, the tile a dragged card is over and the shelf's scrolling while a card is held in
// one of its bands. The view makes tiles only for the rows near the part of the shelf it shows: it
// says which (`showTiles`) and makes one tile for each row of `tiles`.
class SortingShelf : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString projectSearch READ projectSearch WRITE setProjectSearch NOTIFY projectSearchChanged)
    // Whether the shelf offers its search field, and what it says without tiles.
    Q_PROPERTY(bool showsProjectSearch READ showsProjectSearch NOTIFY changed)
    Q_PROPERTY(QString shelfEmptyText READ shelfEmptyText NOTIFY projectSearchChanged)
    // Rows of ViewRows::project with `aliases` and the tile's flags `tileEnabled`, `selected` and
    // `targeted` added, keyed by project id.
    Q_PROPERTY(kivo::KeyedListModel* projects READ projects CONSTANT)
    // The rows of `projects` the view makes tiles for now, each with its `position` in `projects`.
    Q_PROPERTY(kivo::KeyedListModel* tiles READ tiles CONSTANT)
    // Where the suggested project's tile stands in `projects`, -1 when none does: its row is taller.
    Q_PROPERTY(int suggestedPosition READ suggestedPosition NOTIFY suggestedPositionChanged)
    Q_PROPERTY(QString hoveredProject READ hoveredProject NOTIFY hoveredProjectChanged)
    Q_PROPERTY(int autoScrollDirection READ autoScrollDirection NOTIFY autoScrollDirectionChanged)
    Q_PROPERTY(QString scrollTarget READ scrollTarget WRITE setScrollTarget NOTIFY scrollTargetChanged)

public:
    // `flights` tells the tile a card lands in.
    SortingShelf(SortingPage& page, const SortingFlights& flights);

    const QString& projectSearch() const { return projectSearch_; }
    void setProjectSearch(const QString& text);
    bool showsProjectSearch() const;
    QString shelfEmptyText() const;
    KeyedListModel* projects() { return &projects_; }
    KeyedListModel* tiles() { return &tiles_; }
    int suggestedPosition() const { return suggestedPosition_; }
    const QString& hoveredProject() const { return hoveredProject_; }
    void setHoveredProject(const QString& id);
    int autoScrollDirection() const { return autoScrollDirection_; }
    // 0 ends the scrolling; a new direction starts over with a tick at once.
    void setAutoScrollDirection(int direction);
    const QString& scrollTarget() const { return scrollTarget_; }
    // Announced only when it changes: the shelf brings that tile to its top.
    void setScrollTarget(const QString& id);
    bool autoScrolling() const { return autoScroll_.isActive(); }

    // Tiles in one row of a shelf this wide.
    Q_INVOKABLE int columns(double width) const;
    // A tile's click.
    Q_INVOKABLE void choose(const QString& projectID);
    // The view shows `count` tiles from position `first` of `projects`, or part of them.
    Q_INVOKABLE void showTiles(int first, int count);

    // The page's search went with its field.
    void clearSearch();
    // The rows from the page's shelf and the tile flags of the moment.
    void refresh();

Q_SIGNALS:
    void projectSearchChanged();
    void changed();
    void hoveredProjectChanged();
    void autoScrollDirectionChanged();
    void scrollTargetChanged();
    void suggestedPositionChanged();

private:
    void autoScrollTick();
    // `tiles` from `projects` and the part shown.
    void refreshTiles();

    SortingPage& page_;
    const SortingFlights& flights_;
    QString projectSearch_;
    QString hoveredProject_;
    int autoScrollDirection_ = 0;
    QString scrollTarget_;
    KeyedListModel projects_;
    KeyedListModel tiles_;
    int firstTile_ = 0;
    int tileCount_ = 0;
    int suggestedPosition_ = -1;
    // Scrolls the shelf a row per tick while `autoScrollDirection` is not 0.
    QTimer autoScroll_;
};

} // namespace kivo
