#pragma once

#include "app/pages/followed.h"
#include "app/pages/sorting_drop.h"
#include "app/pages/sorting_review_rules.h"
#include "app/pages/sorting_rules.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

namespace kivo {

// One card flying from the deck into a project's tile.
struct SortingFlight {
    Uuid id;
    QString sourceID; // the file's path, matched against the plan's sources
    Uuid projectID;
    QPointF start;
    QPointF end;
    QImage image; // null when the thumbnail cache holds none

    bool operator==(const SortingFlight&) const = default;
};

// The sorting page's own state: what the page shows of the view model's queue, the top card and its
// choices, and the actions behind the page's controls. Made by the page and living as long as it, so
// a page built anew starts from the initial values. Derived values are recomputed whenever the view
// model or a field of the page changes, and announced only when they really change.
class SortingPlaygroundState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    // The page's fields.
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY reduceMotionChanged)
    // The category's raw value ("Reference" …); a text that names none changes nothing.
    Q_PROPERTY(QString category READ categoryName WRITE setCategoryName NOTIFY categoryChanged)
    Q_PROPERTY(QString projectSearch READ projectSearch WRITE setProjectSearch NOTIFY projectSearchChanged)
    Q_PROPERTY(QString hoveredProject READ hoveredProject NOTIFY hoveredProjectChanged)
    Q_PROPERTY(bool isTrashHovered READ isTrashHovered NOTIFY isTrashHoveredChanged)
    // The trash target's label and help (SortingDrop::trashLabel).
    Q_PROPERTY(QString trashLabel READ trashLabel NOTIFY trashLabelChanged)
    Q_PROPERTY(QString trashHelp READ trashHelp CONSTANT)
    // The dragged card's pointer is over the shelf or the trash (SortingDrop::overTargets).
    Q_PROPERTY(bool dragOverTargets READ dragOverTargets NOTIFY dragOverTargetsChanged)
    Q_PROPERTY(int autoScrollDirection READ autoScrollDirection NOTIFY autoScrollDirectionChanged)
    Q_PROPERTY(bool showDetails MEMBER showDetails_ NOTIFY showDetailsChanged)
    Q_PROPERTY(int dialogueIndex READ dialogueIndex NOTIFY dialogueIndexChanged)
    Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)
    Q_PROPERTY(QString scrollTarget READ scrollTarget WRITE setScrollTarget NOTIFY scrollTargetChanged)
    Q_PROPERTY(bool hasPendingFlight READ hasPendingFlight NOTIFY pendingFlightChanged)
    // The flight being drawn: id, sourceID, projectID, start, end (points) and image (a QImage,
    // undefined without one); undefined while none flies.
    Q_PROPERTY(QVariant flight READ flightValue NOTIFY flightChanged)
    Q_PROPERTY(QString landedProject READ landedProjectText NOTIFY flightChanged)
    Q_PROPERTY(bool suggestSortName MEMBER suggestSortName_ NOTIFY suggestSortNameChanged)
    Q_PROPERTY(bool showRename MEMBER showRename_ NOTIFY showRenameChanged)
    Q_PROPERTY(bool showReview MEMBER showReview_ NOTIFY showReviewChanged)
    Q_PROPERTY(QString reviewToggleLabel READ reviewToggleLabel NOTIFY showReviewChanged)
    // The review tray's execute button: its label and whether the staged plan may run now.
    Q_PROPERTY(QString executeLabel READ executeLabel NOTIFY reviewChanged)
    Q_PROPERTY(bool canExecute READ canExecute NOTIFY reviewChanged)
    // Said beside the execute button while it is off (SortingReviewRules::executeBlockedReason).
    Q_PROPERTY(QString executeBlockedReason READ executeBlockedReason NOTIFY reviewChanged)
    Q_PROPERTY(bool groupBySubjob READ groupBySubjob WRITE setGroupBySubjob NOTIFY groupBySubjobChanged)
    Q_PROPERTY(QString customSubfolder READ customSubfolder WRITE setCustomSubfolder NOTIFY customSubfolderChanged)
    Q_PROPERTY(bool isEditingSubfolder MEMBER isEditingSubfolder_ NOTIFY isEditingSubfolderChanged)
    // Empty for none.
    Q_PROPERTY(
        QString clearedFingerprint READ clearedFingerprint WRITE setClearedFingerprint NOTIFY clearedFingerprintChanged)

    // The top card, announced only when its fingerprint changes.
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY topCardChanged)
    Q_PROPERTY(QVariant topRecord READ topRecord NOTIFY topCardChanged) // its FileRecord
    Q_PROPERTY(QString topName READ topName NOTIFY topCardChanged)
    Q_PROPERTY(QString topExtension READ topExtension NOTIFY topCardChanged)
    Q_PROPERTY(QString topState READ topState NOTIFY topCardChanged)
    Q_PROPERTY(QString topCategory READ topCategory NOTIFY topCardChanged)
    Q_PROPERTY(QString topFingerprint READ topFingerprint NOTIFY topCardChanged)
    Q_PROPERTY(QString topPath READ topPath NOTIFY topCardChanged)
    Q_PROPERTY(double topSize READ topSize NOTIFY topCardChanged)
    Q_PROPERTY(QString topSizeText READ topSizeText NOTIFY topCardChanged)

    // Everything else the page reads, announced together when any of it changes.
    Q_PROPERTY(int remainingCount READ remainingCount NOTIFY derivedChanged)
    Q_PROPERTY(int skippedInGroup READ skippedInGroup NOTIFY derivedChanged)
    Q_PROPERTY(int stagedCount READ stagedCount NOTIFY derivedChanged)
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY derivedChanged)
    Q_PROPERTY(QString suggestedId READ suggestedId NOTIFY derivedChanged)
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY derivedChanged)
    Q_PROPERTY(QString suggestedColor READ suggestedColor NOTIFY derivedChanged) // the stored value
    Q_PROPERTY(bool hasActiveSubfolder READ hasActiveSubfolder NOTIFY derivedChanged)
    Q_PROPERTY(QString activeSubfolder READ activeSubfolderText NOTIFY derivedChanged)
    // "banner", "sideBySide" or "stacked", with the shelf's size.
    Q_PROPERTY(QString deckMode READ deckMode NOTIFY derivedChanged)
    Q_PROPERTY(double shelfWidth READ shelfWidth NOTIFY derivedChanged)
    Q_PROPERTY(double shelfHeight READ shelfHeight NOTIFY derivedChanged)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY derivedChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY derivedChanged)
    Q_PROPERTY(int reopenCount READ reopenCount NOTIFY derivedChanged)
    Q_PROPERTY(QString reopenTitle READ reopenTitle NOTIFY derivedChanged)
    Q_PROPERTY(bool offersScan READ offersScan NOTIFY derivedChanged)
    Q_PROPERTY(QString dialogue READ dialogue NOTIFY derivedChanged)
    Q_PROPERTY(bool mascotHappy READ mascotHappy NOTIFY derivedChanged)
    Q_PROPERTY(QString headerCount READ headerCount NOTIFY derivedChanged)
    // The four queue pills in order, each a record of title, filter, color (a palette name), symbol
    // and selected.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY derivedChanged)
    Q_PROPERTY(QString checksTitle READ checksTitle NOTIFY derivedChanged)
    // Whether the shelf offers its search field, and what it says without tiles.
    Q_PROPERTY(bool showsProjectSearch READ showsProjectSearch NOTIFY derivedChanged)
    Q_PROPERTY(QString shelfEmptyText READ shelfEmptyText NOTIFY projectSearchChanged)
    // Rows of ViewRows::project with `aliases` and the tile's flags `tileEnabled`, `selected` and
    // `targeted` added, keyed by project id.
    Q_PROPERTY(kivo::KeyedListModel* projects READ projects CONSTANT)

public:
    explicit SortingPlaygroundState(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    // The clock of the session start and the countdown; the real one unless a test sets another.
    void setClock(std::function<Instant()> now) { now_ = std::move(now); }

    SortingCoordinates& coords() { return coords_; }
    Category category() const { return category_; }
    void setCategory(Category category);
    QString categoryName() const;
    void setCategoryName(const QString& name);
    const QString& projectSearch() const { return projectSearch_; }
    void setProjectSearch(const QString& text);
    int dialogueIndex() const { return dialogueIndex_; }
    QSizeF viewportSize() const { return viewportSize_; }
    void setViewportSize(QSizeF size);
    bool groupBySubjob() const { return groupBySubjob_; }
    void setGroupBySubjob(bool on);
    const QString& customSubfolder() const { return customSubfolder_; }
    void setCustomSubfolder(const QString& name);
    QString clearedFingerprint() const { return clearedFingerprint_.value_or(QString()); }
    void setClearedFingerprint(const QString& fingerprint);
    void setReduceMotion(bool on) { reduceMotion_ = on; }
    void setSuggestSortName(bool on) { suggestSortName_ = on; }
    bool showDetails() const { return showDetails_; }
    bool showRename() const { return showRename_; }
    bool showReview() const { return showReview_; }
    void setShowDetails(bool on) { showDetails_ = on; }
    void setShowRename(bool on) { showRename_ = on; }
    const std::optional<SortingFlight>& pendingFlight() const { return pendingFlight_; }
    const std::optional<SortingFlight>& flight() const { return flight_; }
    const std::optional<Uuid>& landedProject() const { return landedProject_; }
    bool hasPendingFlight() const { return pendingFlight_.has_value(); }
    QVariant flightValue() const;
    QString landedProjectText() const;
    QString reviewToggleLabel() const { return SortingReviewRules::toggleLabel(showReview_); }
    QString executeLabel() const;
    bool canExecute() const;
    QString executeBlockedReason() const;

    // The derived values, as of the last change.
    const std::vector<Classification>& remaining() const { return remaining_; }
    const std::optional<Project>& suggested() const { return suggested_; }
    bool hasCard() const { return !remaining_.empty(); }
    QVariant topRecord() const;
    QString topName() const;
    QString topExtension() const;
    QString topState() const;
    QString topCategory() const;
    QString topFingerprint() const;
    QString topPath() const;
    double topSize() const;
    QString topSizeText() const;
    int remainingCount() const { return int(remaining_.size()); }
    int skippedInGroup() const { return derived_.skippedInGroup; }
    int stagedCount() const { return derived_.staged; }
    bool hasSuggestion() const { return suggested_.has_value(); }
    QString suggestedId() const;
    QString suggestedName() const;
    QString suggestedColor() const;
    bool hasActiveSubfolder() const { return derived_.activeSubfolder.has_value(); }
    QString activeSubfolderText() const { return derived_.activeSubfolder.value_or(QString()); }
    QString deckMode() const;
    double shelfWidth() const { return derived_.layout.shelfWidth; }
    double shelfHeight() const { return derived_.layout.shelfHeight; }
    QString emptyIcon() const { return derived_.empty.icon; }
    QString emptyTitle() const { return derived_.empty.title; }
    int reopenCount() const { return derived_.empty.reopenCount; }
    QString reopenTitle() const { return SortingRules::reopenTitle(derived_.empty.reopenCount); }
    bool offersScan() const { return derived_.empty.offersScan; }
    QString dialogue() const { return derived_.dialogue; }
    bool mascotHappy() const { return derived_.happy; }
    QString headerCount() const { return SortingRules::headerCount(int(remaining_.size())); }
    QVariantList pills() const;
    QString checksTitle() const { return SortingRules::checksTitle(derived_.issues); }
    KeyedListModel* projects() { return &projects_; }
    bool showsProjectSearch() const { return derived_.showsSearch; }
    QString shelfEmptyText() const { return SortingDrop::emptyText(projectSearch_); }
    const QString& hoveredProject() const { return hoveredProject_; }
    bool isTrashHovered() const { return isTrashHovered_; }
    QString trashLabel() const { return SortingDrop::trashLabel(isTrashHovered_, model_ && model_->dryRun()); }
    QString trashHelp() const { return SortingDrop::trashHelp(); }
    bool dragOverTargets() const { return dragOverTargets_; }
    int autoScrollDirection() const { return autoScrollDirection_; }
    const QString& scrollTarget() const { return scrollTarget_; }
    // Announced only when it changes: the shelf brings that tile to its top.
    void setScrollTarget(const QString& id);
    bool autoScrolling() const { return autoScroll_.isActive(); }

    // The deck card's rules, for the card's own inputs.
    Q_INVOKABLE double previewHeight(double viewportHeight, bool hasOperations) const {
        return SortingRules::previewHeight(viewportHeight, hasOperations);
    }
    Q_INVOKABLE QString swipeHint(double dragWidth, bool hasSuggestion) const {
        return SortingRules::swipeHint(dragWidth, hasSuggestion);
    }
    Q_INVOKABLE double cardTurn(double dragWidth, bool reduceMotion) const {
        return SortingRules::cardTurn(dragWidth, reduceMotion);
    }
    // The review row's name editor offers "Áp dụng tên" for this typed name.
    Q_INVOKABLE bool showsApplyName(const QString& typed, const QString& destinationName) const {
        return SortingReviewRules::showsApplyName(typed, destinationName);
    }
    // The flying card at `progress`: the record x, y (its centre), rotation, scale and opacity.
    Q_INVOKABLE QVariantMap flightFrame(QPointF start, QPointF end, double progress, bool reduceMotion) const;

    // The deck card's sub-folder line. The button shown while no sub-folder applies: the editor opens
    // on the label found in the file's name (else an example name) and grouping is on again for the
    // file.
    Q_INVOKABLE void startSubfolder();
    // The pencil: the editor opens on the shown name.
    Q_INVOKABLE void renameSubfolder();
    // The cross: this file goes into no sub-folder.
    Q_INVOKABLE void dropSubfolder();
    // Return or the check mark.
    Q_INVOKABLE void closeSubfolderEditor() { setEditingSubfolder(false); }

    // Marks the start of a sorting session, once.
    Q_INVOKABLE void begin();
    // Stages the top card's move into the project with this id (text). A fingerprint, when given,
    // must be the top card's: a drop of a card that is no longer on top stages nothing.
    Q_INVOKABLE void choose(const QString& projectID, const QString& fingerprint = QString());
    // Postpones the top card; with a fingerprint, only when that card is still on top.
    Q_INVOKABLE void skip(const QString& fingerprint = QString());
    // The empty deck's button: the chosen group's postponed files come back.
    Q_INVOKABLE void reopenSkipped();
    // A queue pill: its group is chosen and its postponed files come back; the pin goes and the
    // companion starts again from its first line.
    Q_INVOKABLE void choosePill(const QString& filter);
    // The companion's next line.
    Q_INVOKABLE void nextLine();
    // The flight with this id has landed; a flight replaced meanwhile changes nothing.
    Q_INVOKABLE void landing(const QString& flightID);
    // The page's remaining buttons, over the view model.
    Q_INVOKABLE void scan();
    Q_INVOKABLE void undoLastTrash();
    Q_INVOKABLE void undoQuickMove();
    Q_INVOKABLE void openSettings();
    // The session countdown as of now.
    Q_INVOKABLE QString countdown() const;
    // A dragged card's pointer, in the page's coordinates: what it is over, each written only when
    // it changes. Holding it in a band of the shelf scrolls the shelf a row at a time.
    Q_INVOKABLE void updateHover(QPointF point);
    // The dragged card `file` (a FileRecord) let go at `point` after moving by `translation`.
    Q_INVOKABLE void handleDragEnded(QPointF point, QSizeF translation, const QVariant& file);
    // The trash target's click: the top card's file goes to the Trash.
    Q_INVOKABLE void trashTop();
    // Tiles in one row of a shelf this wide.
    Q_INVOKABLE int shelfColumns(double width) const { return SortingDrop::columns(width); }
    // For the page's measuring: a tile's frame, the deck's, the whole shelf's and the trash target's.
    Q_INVOKABLE void setFolderFrame(const QString& projectID, const QRectF& frame);
    Q_INVOKABLE void clearFolderFrames() { coords_.folderFrames.clear(); }
    Q_INVOKABLE void setDeckBounds(const QRectF& bounds) { coords_.deckBounds = bounds; }
    Q_INVOKABLE void setShelfBounds(const QRectF& bounds) { coords_.shelfBounds = bounds; }
    Q_INVOKABLE void setTrashBounds(const QRectF& bounds) { coords_.trashBounds = bounds; }

    // Starts a waiting flight once its move is planned and checked.
    void selectionFlightIfReady();

Q_SIGNALS:
    void viewModelChanged();
    void reduceMotionChanged();
    void categoryChanged();
    void projectSearchChanged();
    void hoveredProjectChanged();
    void isTrashHoveredChanged();
    void trashLabelChanged();
    void dragOverTargetsChanged();
    void autoScrollDirectionChanged();
    void showDetailsChanged();
    void dialogueIndexChanged();
    void viewportSizeChanged();
    void scrollTargetChanged();
    void pendingFlightChanged();
    void flightChanged();
    void suggestSortNameChanged();
    void showRenameChanged();
    void showReviewChanged();
    void reviewChanged();
    void groupBySubjobChanged();
    void customSubfolderChanged();
    void isEditingSubfolderChanged();
    void clearedFingerprintChanged();
    void topCardChanged();
    void derivedChanged();
    // Emitted before the frames are read: the page writes the current ones in its handler.
    void measure();

private:
    struct Derived {
        int remaining = 0;
        int skippedInGroup = 0;
        int staged = 0;
        int pending = 0;
        std::array<int, 4> pillCounts{};
        QString filter;
        std::optional<QString> activeSubfolder;
        SortingRules::DeckLayout layout;
        SortingRules::EmptyDeck empty;
        QString dialogue;
        bool happy = false;
        int issues = 0;
        bool showsSearch = false;
        bool operator==(const Derived&) const = default;
    };

    void recompute();
    void setEditingSubfolder(bool on);
    void planChanged();
    void busyChanged();
    void topChanged();
    // The shelf's rows from `shelf_` and the tile flags of the moment.
    void refreshShelf();
    void setHover(const SortingDrop::Hover& hover, bool overTargets = false);
    void setAutoScrollDirection(int direction);
    void autoScrollTick();

    Followed<KivoViewModel> model_{this};
    // The view model's, beside it.
    Followed<SortingFeature> run_{this};
    Followed<QuickMoveFeature> tray_{this};
    std::function<Instant()> now_ = &Instant::now;

    bool reduceMotion_ = false;
    Category category_ = Category::reference;
    QString projectSearch_;
    SortingCoordinates coords_;
    QString hoveredProject_;
    bool isTrashHovered_ = false;
    bool dragOverTargets_ = false;
    int autoScrollDirection_ = 0;
    bool showDetails_ = false;
    int dialogueIndex_ = 0;
    QSizeF viewportSize_{0, 0};
    QString scrollTarget_;
    std::optional<SortingFlight> pendingFlight_;
    std::optional<SortingFlight> flight_;
    std::optional<Uuid> landedProject_;
    bool suggestSortName_ = true;
    bool showRename_ = false;
    bool showReview_ = false;
    bool groupBySubjob_ = true;
    QString customSubfolder_;
    bool isEditingSubfolder_ = false;
    std::optional<QString> clearedFingerprint_;

    std::vector<Classification> remaining_;
    std::optional<Project> suggested_;
    std::vector<Project> shelf_;
    Derived derived_;
    std::vector<Uuid> operationIDs_;
    bool wasBusy_ = false;
    KeyedListModel projects_;
    // Scrolls the shelf a row per tick while `autoScrollDirection` is not 0.
    QTimer autoScroll_;
};

} // namespace kivo
