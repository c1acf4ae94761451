#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/sorting/sorting_card.h"
#include "app/pages/sorting/sorting_checks.h"
#include "app/pages/sorting/sorting_derived.h"
#include "app/pages/sorting/sorting_drop.h"
#include "app/pages/sorting/sorting_empty_deck.h"
#include "app/pages/sorting/sorting_flights.h"
#include "app/pages/sorting/sorting_header.h"
#include "app/pages/sorting/sorting_pills.h"
#include "app/pages/sorting/sorting_review.h"
#include "app/pages/sorting/sorting_rules.h"
#include "app/pages/sorting/sorting_shelf.h"
#include "app/pages/sorting/sorting_subfolder.h"
#include "app/pages/sorting/sorting_trash.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

// The sorting page's own state: what the page shows of the view model's queue, and one part for each
// panel a user sees as one thing (the header with the companion's line, the queue pills, the empty deck's banner,
// the card, its sub-folder line, the folder shelf, the trash target, the flying card, the review tray
// and the checks), each handed to the view that shows it. Made by the page and living as long as it,
// so a page built anew starts from the initial values. The queue is worked out here, once, whenever
// the view model or a field of a part changes, and announced only when it really changes.
class SortingPage : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    // "banner", "sideBySide" or "stacked", with the shelf's size.
    Q_PROPERTY(QString deckMode READ deckMode NOTIFY derivedChanged)
    Q_PROPERTY(double shelfWidth READ shelfWidth NOTIFY derivedChanged)
    Q_PROPERTY(double shelfHeight READ shelfHeight NOTIFY derivedChanged)

    // The parts.
    Q_PROPERTY(kivo::SortingHeader* header READ header CONSTANT)
    Q_PROPERTY(kivo::SortingPills* pills READ pills CONSTANT)
    Q_PROPERTY(kivo::SortingEmptyDeck* emptyDeck READ emptyDeck CONSTANT)
    Q_PROPERTY(kivo::SortingCard* card READ card CONSTANT)
    Q_PROPERTY(kivo::SortingSubfolder* subfolder READ subfolder CONSTANT)
    Q_PROPERTY(kivo::SortingShelf* shelf READ shelf CONSTANT)
    Q_PROPERTY(kivo::SortingTrash* trash READ trash CONSTANT)
    Q_PROPERTY(kivo::SortingFlights* flights READ flights CONSTANT)
    Q_PROPERTY(kivo::SortingReview* review READ review CONSTANT)
    Q_PROPERTY(kivo::SortingChecks* checks READ checks CONSTANT)

public:
    explicit SortingPage(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    // The clock of the session start and the countdown; the real one unless a test sets another.
    void setClock(std::function<Instant()> now) { now_ = std::move(now); }

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    QSizeF viewportSize() const { return viewportSize_; }
    void setViewportSize(QSizeF size);
    QString deckMode() const;
    double shelfWidth() const { return derived_.layout.shelfWidth; }
    double shelfHeight() const { return derived_.layout.shelfHeight; }

    SortingHeader* header() { return &header_; }
    SortingPills* pills() { return &pills_; }
    SortingEmptyDeck* emptyDeck() { return &emptyDeck_; }
    SortingCard* card() { return &card_; }
    SortingSubfolder* subfolder() { return &subfolder_; }
    SortingShelf* shelf() { return &shelf_; }
    SortingTrash* trash() { return &trash_; }
    SortingFlights* flights() { return &flights_; }
    SortingReview* review() { return &review_; }
    SortingChecks* checks() { return &checks_; }

    // For the parts.
    // The deck, top card first, pointing into the view model's files as the page last read them.
    const SortingQueue::Queued& remaining() const { return remaining_; }
    // The top card; none while the deck is empty.
    const Classification* top() const { return remaining_.empty() ? nullptr : remaining_.front(); }
    const std::optional<Project>& suggested() const { return suggested_; }
    const std::vector<Project>& shelfProjects() const { return shelfProjects_; }
    const SortingDerived& derived() const { return derived_; }
    SortingCoordinates& coords() { return coords_; }
    Instant now() const { return now_(); }
    // What the parts read of the view model itself: an action runs; moves are only simulated.
    bool busy() const { return model_ && model_->busy(); }
    bool dryRun() const { return model_ && model_->dryRun(); }
    // Works the queue out again after a field it depends on changed.
    void recompute();
    // The postponed files of the chosen group come back.
    void reopenSkipped();

    // The parts' actions that reach beyond one part. Marks the start of a sorting session, once.
    void begin();
    // Stages the top card's move into the project with this id (text). A fingerprint, when given,
    // must be the top card's: a drop of a card that is no longer on top stages nothing.
    void choose(const QString& projectID, const QString& fingerprint = QString());
    // Postpones the top card; with a fingerprint, only when that card is still on top.
    void skip(const QString& fingerprint = QString());
    // A dragged card's pointer, in the page's coordinates: what it is over, each written only when
    // it changes. Holding it in a band of the shelf scrolls the shelf a row at a time.
    void updateHover(QPointF point);
    // The dragged card `file` (none: not a file) let go at `point` after moving by `translation`.
    void handleDragEnded(QPointF point, QSizeF translation, const std::optional<FileRecord>& file);

    // For the page's measuring: a tile's frame, the deck's, the whole shelf's and the trash target's.
    Q_INVOKABLE void setFolderFrame(const QString& projectID, const QRectF& frame);
    Q_INVOKABLE void clearFolderFrames() { coords_.folderFrames.clear(); }
    Q_INVOKABLE void setDeckBounds(const QRectF& bounds) { coords_.deckBounds = bounds; }
    Q_INVOKABLE void setShelfBounds(const QRectF& bounds) { coords_.shelfBounds = bounds; }
    Q_INVOKABLE void setTrashBounds(const QRectF& bounds) { coords_.trashBounds = bounds; }

Q_SIGNALS:
    void viewModelChanged();
    void reduceMotionChanged();
    void viewportSizeChanged();
    void derivedChanged();
    // Emitted before the frames are read: the page writes the current ones in its handler.
    void measure();

private:
    void setHover(const SortingDrop::Hover& hover, bool overTargets = false);
    void planChanged();
    void busyChanged();
    void topChanged();
    // The ways off the page its parts offer: a new scan, the settings page.
    void scan();
    void openSettings();

    Followed<KivoViewModel> model_{this};
    // The view model's features the page and its parts act through, followed with it.
    Followed<SortingFeature> run_{this};
    Followed<QuickMoveFeature> tray_{this};
    Followed<TrashFeature> trashFeature_{this};
    std::function<Instant()> now_ = &Instant::now;

    bool reduceMotion_ = false;
    QSizeF viewportSize_{0, 0};
    SortingCoordinates coords_;
    // The view model's files as the deck was last made from them (shared with it, not copied), which
    // the deck points into.
    QList<Classification> files_;
    // Those files in the deck's order (SortingRules::deckOrder).
    std::vector<std::size_t> deckOrder_;
    SortingQueue::Queued remaining_;
    std::optional<Project> suggested_;
    std::vector<Project> shelfProjects_;
    SortingDerived derived_;
    std::vector<Uuid> operationIDs_;
    bool wasBusy_ = false;

    SortingHeader header_{*this, run_};
    SortingPills pills_{derived_, [this] { reopenSkipped(); }, run_, header_, this};
    SortingEmptyDeck emptyDeck_{derived_, [this] { reopenSkipped(); }, [this] { scan(); }, this};
    SortingCard card_{*this};
    SortingSubfolder subfolder_{*this};
    SortingShelf shelf_{*this, flights_};
    SortingTrash trash_{remaining_, [this] { return busy(); }, [this] { return dryRun(); }, trashFeature_, this};
    SortingFlights flights_{coords_, [this] { return busy(); }, tray_, this};
    SortingReview review_{[this] { return busy(); }, tray_, this};
    SortingChecks checks_{derived_, [this] { openSettings(); }, this};
};

} // namespace kivo
