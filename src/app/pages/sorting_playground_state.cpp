/*
 * Holds the state of a page where the top card of a deck of files is thrown to a project, to the
 * Trash or aside. recompute() is the centre: it derives deck, suggestion, shelf and texts from the
 * followed view model, its sorting run and its move tray, then announces what differs. Gestures
 * end in choose(), skip() or a call to the Trash, which change the followed objects, and their
 * signals lead back to recompute(). A chosen project can also leave a pending flight, which is
 * looked at again when the plan's operations change or the model turns idle.
 */
#include "app/pages/sorting_playground_state.h"

#include "app/view_model/view_rows.h"
#include "core/base/json_codec.h"
#include "core/classification/subjob_grouping.h"
#include "core/studio/sorting_queue.h"
#include "core/text/byte_count.h"
#include "platform/thumbnails/kivo_feedback_images.h"

#include <algorithm>

namespace kivo {

namespace {

// The four added names match the keys refreshShelf() inserts into each row; the two lists have to
// be kept in step.
QByteArrayList shelfRoles() {
    QByteArrayList roles = ViewRows::projectRoles;
    roles.append(QByteArrayLiteral("aliases"));
    roles.append(QByteArrayLiteral("tileEnabled"));
    roles.append(QByteArrayLiteral("selected"));
    roles.append(QByteArrayLiteral("targeted"));
    return roles;
}

// No plan and a plan without operations both give an empty list, so planChanged() sees no
// difference between them.
std::vector<Uuid> operationIDs(const std::optional<OperationPlan>& plan) {
    std::vector<Uuid> ids;
    if (plan) {
        for (const PlannedOperation& operation : plan->operations) {
            ids.push_back(operation.id);
        }
    }
    return ids;
}

// What tells one top card from another for the views: the file, its state and its category.
bool sameCard(const std::vector<Classification>& a, const std::vector<Classification>& b) {
    // Guards front() below: two empty decks count as the same card, an empty and a filled one do
    // not. Cards below the top are not compared.
    if (a.empty() || b.empty()) {
        return a.empty() == b.empty();
    }
    return a.front().file == b.front().file && a.front().state == b.front().state &&
           a.front().category == b.front().category;
}

// An empty deck gives no value, which differs from every fingerprint, so drawing the first card or
// losing the last one counts as a change of top.
std::optional<QString> topFingerprintOf(const std::vector<Classification>& deck) {
    return deck.empty() ? std::nullopt : std::optional<QString>(deck.front().file.fingerprint());
}

} // namespace

// How often a card held in a band of the shelf scrolls it by a row.
constexpr int autoScrollMs = 220;

SortingPlaygroundState::SortingPlaygroundState(QObject* parent) : QObject(parent), projects_(shelfRoles(), this) {
    autoScroll_.setInterval(autoScrollMs);
    connect(&autoScroll_, &QTimer::timeout, this, &SortingPlaygroundState::autoScrollTick);
    // The shelf rows carry the hover and landing flags, so hovering and flights rebuild the rows
    // alone, without a full recompute().
    connect(this, &SortingPlaygroundState::hoveredProjectChanged, this, &SortingPlaygroundState::refreshShelf);
    connectEach(this, {&SortingPlaygroundState::isTrashHoveredChanged, &SortingPlaygroundState::viewModelChanged}, this,
                &SortingPlaygroundState::trashLabelChanged);
    connect(this, &SortingPlaygroundState::flightChanged, this, &SortingPlaygroundState::refreshShelf);
}

// Follows a model, or none for null, and hooks its signals to the matching updates. The sorting
// run and the tray are taken from the same model, which is why the other methods check model_
// alone before using run_ or tray_.
void SortingPlaygroundState::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        connectEach(followed,
                    {&KivoViewModel::filesChanged, &KivoViewModel::stateChanged, &KivoViewModel::issuesChanged}, this,
                    &SortingPlaygroundState::recompute);
        connect(followed, &KivoViewModel::busyChanged, this, &SortingPlaygroundState::busyChanged);
        connect(followed, &KivoViewModel::busyChanged, this, &SortingPlaygroundState::reviewChanged);
        connect(followed, &KivoViewModel::stateChanged, this, &SortingPlaygroundState::trashLabelChanged);
        // Taken over from the model at once, so that a model already busy when it is set still
        // counts as turning idle at its next change.
        wasBusy_ = followed->busy();
    });
    if (!changed) return;
    run_.change(model ? model->sorting() : nullptr, [this](SortingFeature* followed) {
        connectEach(followed,
                    {&SortingFeature::skippedChanged, &SortingFeature::filterChanged,
                     &SortingFeature::pinnedFingerprintChanged, &SortingFeature::startedChanged},
                    this, &SortingPlaygroundState::recompute);
    });
    tray_.change(model ? model->quickMove() : nullptr, [this](QuickMoveFeature* followed) {
        connect(followed, &QuickMoveFeature::checksChanged, this, &SortingPlaygroundState::recompute);
        connect(followed, &QuickMoveFeature::planChanged, this, &SortingPlaygroundState::planChanged);
        connectEach(followed, {&QuickMoveFeature::planChanged, &QuickMoveFeature::checksChanged}, this,
                    &SortingPlaygroundState::reviewChanged);
        // A plan that exists already is recorded here, so that only a later change of its
        // operations can start a waiting flight.
        operationIDs_ = operationIDs(followed->plan());
    });
    recompute();
    // As the page is shown: the category starts from the top card's.
    setCategory(remaining_.empty() ? Category::reference : remaining_.front().category);
    Q_EMIT viewModelChanged();
    Q_EMIT reviewChanged();
}

// Builds the new state in local variables, compares it with the old, stores it and only then
// emits, so that slots read deck, suggestion and shelf from the same pass. Without a model the
// locals stay empty, which clears the page.
void SortingPlaygroundState::recompute() {
    Derived next;
    std::vector<Classification> deck;
    std::optional<Project> suggestion;
    std::vector<Project> shelf;
    bool searchCleared = false;
    if (model_) {
        // One copy of the files serves the deck, the pending list and the empty-deck text, so all
        // three describe the same moment.
        const std::vector<Classification> files(model_->files().begin(), model_->files().end());
        const SortingRules::Queue queue{files, SortingRules::staged(tray_->plan()), run_->filter(), run_->skipped(),
                                        run_->pinnedFingerprint()};
        SortingRules::Deck made = SortingRules::deck(queue);
        deck = std::move(made.remaining);
        next.remaining = int(deck.size());
        next.skippedInGroup = made.skippedInGroup;
        next.staged = int(queue.staged.size());
        // The filter and the skipped files do not enter here, so the pill counts cover the
        // unstaged files whichever pill is chosen.
        const std::vector<Classification> pending = SortingQueue::pending(files, queue.staged);
        next.pending = int(pending.size());
        next.pillCounts = SortingRules::pillCounts(pending);
        next.filter = run_->filter();
        const std::optional<Classification> top =
            deck.empty() ? std::nullopt : std::optional<Classification>(deck.front());
        suggestion = SortingRules::suggested(top, model_->state().projects);
        if (top) {
            // The same three choices and the suggestion go into choose(), so the sub-folder shown
            // on the card and the one sent with the move follow the same rule.
            next.activeSubfolder = SortingRules::activeSubfolder(
                top->file, {clearedFingerprint_, customSubfolder_, groupBySubjob_}, suggestion);
        }
        next.empty = SortingRules::emptyDeck(next.skippedInGroup, !queue.staged.empty(), !files.empty());
        const SortingRules::Conversation conversation{int(deck.size()), next.skippedInGroup, next.staged, next.pending};
        next.dialogue = SortingRules::companionLine(
            conversation, SortingRules::displayName(model_->state().settings.displayName), dialogueIndex_);
        next.happy = SortingRules::mascotHappy(conversation);
        next.issues = int(model_->issues().size());
        next.showsSearch = SortingDrop::showsSearch(int(model_->state().projects.size()));
        // The search narrows the shelf only while its field is there to show and clear it.
        if (!next.showsSearch && !projectSearch_.isEmpty()) {
            // Cleared before the shelf is built, so this same pass already lists the projects
            // unfiltered. The signal waits until the new state is stored.
            projectSearch_.clear();
            searchCleared = true;
        }
        shelf = SortingRules::shelfProjects(model_->recentProjects(), projectSearch_);
    }
    // Outside the model check, because the layout depends only on the viewport and on whether
    // there is a card, and is needed without a model too.
    next.layout = SortingRules::deckLayout(!deck.empty(), viewportSize_.width(), viewportSize_.height());

    // The comparisons must come before the moves below, which overwrite the old deck and
    // suggestion.
    const bool cardChanged = !sameCard(deck, remaining_);
    // Kept apart from cardChanged: if the same file only gets a new state or category, the views
    // hear of it, but topChanged() does not run and the user's chosen category and open panels
    // stay.
    const bool fingerprintChanged = topFingerprintOf(deck) != topFingerprintOf(remaining_);
    const bool suggestionChanged = suggestion != suggested_;
    remaining_ = std::move(deck);
    suggested_ = std::move(suggestion);
    shelf_ = std::move(shelf);
    refreshShelf();
    // The suggestion is stored outside Derived, so a change of it has to be added to the
    // comparison by hand.
    const bool derivedDiffers = !(next == derived_) || suggestionChanged;
    derived_ = std::move(next);
    if (searchCleared) {
        Q_EMIT projectSearchChanged();
    }
    if (cardChanged) {
        Q_EMIT topCardChanged();
    }
    if (derivedDiffers) {
        Q_EMIT derivedChanged();
    }
    // Comes last, because topChanged() emits signals of its own and reads the new remaining_.
    if (fingerprintChanged) {
        topChanged();
    }
}

// Rebuilds the rows from the stored shelf_ and the flags of the moment. It is cheaper than
// recompute() and enough when only hover, flight or busy state has changed.
void SortingPlaygroundState::refreshShelf() {
    const SortingDrop::TileContext context{!remaining_.empty(), model_ && model_->busy(),
                                           suggested_ ? std::optional<Uuid>(suggested_->id) : std::nullopt,
                                           parseUuid(hoveredProject_), landedProject_};
    QList<QVariantMap> rows;
    for (const Project& project : shelf_) {
        const SortingDrop::FolderTile tile = SortingDrop::folderTile(project.id, context);
        QVariantMap row = ViewRows::project(project);
        row.insert(QStringLiteral("aliases"), project.aliases);
        row.insert(QStringLiteral("tileEnabled"), tile.enabled);
        row.insert(QStringLiteral("selected"), tile.selected);
        row.insert(QStringLiteral("targeted"), tile.targeted);
        rows.append(row);
    }
    projects_.update(rows);
}

void SortingPlaygroundState::topChanged() {
    // A drag of the card that was on top is over: the card view drops it, so nothing stays
    // highlighted or scrolling for it.
    setHover({});
    // A new top card replaces a category picked for the one before; an empty deck falls back to
    // reference.
    setCategory(remaining_.empty() ? Category::reference : remaining_.front().category);
    if (showDetails_) {
        showDetails_ = false;
        Q_EMIT showDetailsChanged();
    }
    if (showRename_) {
        showRename_ = false;
        Q_EMIT showRenameChanged();
    }
}

void SortingPlaygroundState::planChanged() {
    // Staged files come from the plan, so the deck is brought up to date before the flight is
    // considered.
    recompute();
    std::vector<Uuid> ids = operationIDs(tray_->plan());
    // The tray can announce a plan whose operations are the same as before; the waiting flight is
    // then left alone.
    if (ids != operationIDs_) {
        operationIDs_ = std::move(ids);
        selectionFlightIfReady();
    }
}

void SortingPlaygroundState::busyChanged() {
    // The busy flag is part of the tile context, so the tiles follow both when work starts and
    // when it ends.
    refreshShelf();
    const bool busy = model_->busy();
    // Only the step from busy to idle counts: true then false gives true here, while a repeated
    // true or a repeated false gives false.
    const bool turnedIdle = wasBusy_ && !busy;
    wasBusy_ = busy;
    if (turnedIdle) {
        selectionFlightIfReady();
    }
}

// Decides what becomes of the waiting flight, from the plan, its checks and the busy flag. It
// either takes off, waits for the next call or is given up.
void SortingPlaygroundState::selectionFlightIfReady() {
    if (!pendingFlight_ || !model_) {
        return;
    }
    switch (SortingRules::flightStep(pendingFlight_->sourceID, tray_->plan(), tray_->checks(), model_->busy())) {
    case SortingRules::FlightStep::start:
        flight_ = std::move(pendingFlight_);
        // Set before flightChanged, because that signal runs refreshShelf(), which reads
        // landedProject_ for the tile flags.
        landedProject_ = flight_->projectID;
        // Moving out of an optional leaves it holding a moved-from value, so without the reset the
        // flight would still count as pending.
        pendingFlight_.reset();
        Q_EMIT flightChanged();
        Q_EMIT pendingFlightChanged();
        break;
    case SortingRules::FlightStep::keep:
        break;
    case SortingRules::FlightStep::drop:
        pendingFlight_.reset();
        Q_EMIT pendingFlightChanged();
        break;
    }
}

void SortingPlaygroundState::begin() {
    // Only the first action starts the clock; later ones keep the start time the countdown is
    // based on.
    if (model_ && !run_->started()) {
        run_->setStarted(now_());
    }
}

// Prepares the move of the top card to a project. An empty fingerprint means whichever card is on
// top; any other must match the top card, so a drag that ends after the deck has moved on does
// nothing.
void SortingPlaygroundState::choose(const QString& projectID, const QString& fingerprint) {
    const std::optional<Uuid> id = parseUuid(projectID);
    if (!model_ || remaining_.empty() || !id) {
        return;
    }
    // A copy, not a reference: the calls below can set off recompute(), which replaces remaining_
    // while the card is still needed.
    const Classification card = remaining_.front();
    if (!fingerprint.isEmpty() && fingerprint != card.file.fingerprint()) {
        return;
    }
    if (!reduceMotion_) {
        // Emitted before the lookup, so that slots running directly can store current frames for
        // the two ends of the flight.
        Q_EMIT measure();
        const auto frame = coords_.folderFrames.find(*id);
        // Without a frame for the folder or bounds for the deck there is no path to draw; the move
        // is still prepared, just without a new flight.
        if (frame != coords_.folderFrames.end() && !coords_.deckBounds.isEmpty()) {
            // Stored before prepareMove(), since a plan change during that call reaches
            // selectionFlightIfReady(), which needs the flight to be waiting already.
            pendingFlight_ = SortingFlight{newUuid(),
                                           card.file.id(),
                                           *id,
                                           coords_.deckBounds.center(),
                                           frame->second.center(),
                                           KivoFeedbackImages::image(card.file.fingerprint())};
            Q_EMIT pendingFlightChanged();
        }
    }
    const std::optional<QString> subfolder =
        SortingRules::activeSubfolder(card.file, {clearedFingerprint_, customSubfolder_, groupBySubjob_}, suggested_);
    begin();
    tray_->prepareMove(card.file.fingerprint(), *id, category_, suggestSortName_, subfolder, groupBySubjob_);
}

// Puts the top card aside by adding its fingerprint to the run's skipped set; the set's change
// signal then brings up the next card. A fingerprint passed in must match the top card, as in
// choose().
void SortingPlaygroundState::skip(const QString& expected) {
    if (!model_ || remaining_.empty()) {
        return;
    }
    // Taken before begin(), whose start signal can run recompute() and replace the deck.
    const QString fingerprint = remaining_.front().file.fingerprint();
    if (!expected.isEmpty() && expected != fingerprint) {
        return;
    }
    begin();
    std::set<QString> skipped = run_->skipped();
    skipped.insert(fingerprint);
    run_->setSkipped(std::move(skipped));
}

// Hands the skipped set, the files still pending and the current filter to
// SortingQueue::reopening() and stores the set it returns.
void SortingPlaygroundState::reopenSkipped() {
    if (!model_) {
        return;
    }
    const std::vector<Classification> files(model_->files().begin(), model_->files().end());
    run_->setSkipped(SortingQueue::reopening(
        run_->skipped(), SortingQueue::pending(files, SortingRules::staged(tray_->plan())), run_->filter()));
}

void SortingPlaygroundState::choosePill(const QString& filter) {
    if (!model_) {
        return;
    }
    // The filter is set first, because reopenSkipped() reads it back from the run.
    run_->setFilter(filter);
    reopenSkipped();
    run_->setPinnedFingerprint(std::nullopt);
    dialogueIndex_ = 0;
    Q_EMIT dialogueIndexChanged();
    // The line index belongs to this object and not to the run, so no followed signal would update
    // the dialogue for it.
    recompute();
}

void SortingPlaygroundState::nextLine() {
    // The index only counts up here; recompute() hands it to companionLine(), which picks the
    // text.
    ++dialogueIndex_;
    Q_EMIT dialogueIndexChanged();
    recompute();
}

// Ends the flight the view reports as landed. A late report for an earlier flight has another id
// and leaves the current one in the air.
void SortingPlaygroundState::landing(const QString& flightID) {
    if (!flight_ || uuidText(flight_->id) != flightID) {
        return;
    }
    flight_.reset();
    // Both are cleared before the signal, so the refreshShelf() it runs no longer marks the tile
    // as landed in.
    landedProject_.reset();
    Q_EMIT flightChanged();
}

void SortingPlaygroundState::scan() {
    if (model_) {
        model_->scan();
    }
}

void SortingPlaygroundState::undoLastTrash() {
    if (model_) {
        model_->trash()->undoLast();
    }
}

void SortingPlaygroundState::undoQuickMove() {
    // undoBatch() may hold no value, so it is tested before it is dereferenced.
    if (model_ && tray_->undoBatch()) {
        tray_->prepareUndo(*tray_->undoBatch());
    }
}

void SortingPlaygroundState::openSettings() {
    if (model_) {
        model_->setPage(Page::settings);
    }
}

QString SortingPlaygroundState::countdown() const {
    // Time is read at each call and no signal marks its passing, so a view has to ask again to see
    // the countdown move.
    return SortingRules::countdown(model_ ? run_->started() : std::nullopt, now_());
}

// Stores where a project's tile is, replacing its earlier frame; an id that does not parse is
// ignored. choose() uses these frames as flight ends, and the hover, drop and scroll rules read
// them too.
void SortingPlaygroundState::setFolderFrame(const QString& projectID, const QRectF& frame) {
    if (const std::optional<Uuid> id = parseUuid(projectID)) {
        coords_.folderFrames[*id] = frame;
    }
}

// Applies one hover result as a whole: target flag, project, trash and scroll direction. Each part
// is announced only if it changed, so calling this for every pointer move is cheap.
void SortingPlaygroundState::setHover(const SortingDrop::Hover& hover, bool overTargets) {
    if (dragOverTargets_ != overTargets) {
        dragOverTargets_ = overTargets;
        Q_EMIT dragOverTargetsChanged();
    }
    const QString project = hover.project ? uuidText(*hover.project) : QString();
    if (hoveredProject_ != project) {
        hoveredProject_ = project;
        Q_EMIT hoveredProjectChanged();
    }
    if (isTrashHovered_ != hover.trash) {
        isTrashHovered_ = hover.trash;
        Q_EMIT isTrashHoveredChanged();
    }
    // Comes last, as a new direction runs a tick at once and the hover state should be complete by
    // then.
    setAutoScrollDirection(hover.direction);
}

void SortingPlaygroundState::setAutoScrollDirection(int direction) {
    if (autoScrollDirection_ == direction) {
        return;
    }
    // Stored before the tick below, which reads the field and returns at once for 0.
    autoScrollDirection_ = direction;
    Q_EMIT autoScrollDirectionChanged();
    // A new direction starts over with a tick at once; 0 ends the scrolling.
    autoScroll_.stop();
    // Turning from 1 to -1 in the middle of an interval ticks now, and the next tick comes a full
    // 220 ms later, not after what was left of the old interval.
    if (direction != 0) {
        autoScroll_.start();
        autoScrollTick();
    }
}

void SortingPlaygroundState::autoScrollTick() {
    if (autoScrollDirection_ == 0) {
        return;
    }
    Q_EMIT measure();
    // Built in shelf order, because scrollTarget() answers with an index into this list.
    std::vector<Uuid> ids;
    ids.reserve(shelf_.size());
    for (const Project& project : shelf_) {
        ids.push_back(project.id);
    }
    if (const std::optional<int> target =
            SortingDrop::scrollTarget(autoScrollDirection_, ids, coords_, viewportSize_)) {
        setScrollTarget(uuidText(ids[std::size_t(*target)]));
    }
}

void SortingPlaygroundState::setScrollTarget(const QString& id) {
    // An unchanged target is not announced again, so a tick that arrives at the same project
    // causes no second scroll.
    if (scrollTarget_ != id) {
        scrollTarget_ = id;
        Q_EMIT scrollTargetChanged();
    }
}

void SortingPlaygroundState::updateHover(QPointF point) {
    // Both calls below work on coords_, so measuring once here lets them judge the point against
    // the same frames.
    Q_EMIT measure();
    setHover(SortingDrop::hover(coords_, viewportSize_, point),
             SortingDrop::overTargets(coords_, viewportSize_, point));
}

// Ends a drag: the hover is cleared in any case, then the release is turned into one action. The
// file is the one the drag started with, which need not be the top card any more.
void SortingPlaygroundState::handleDragEnded(QPointF point, QSizeF translation, const QVariant& file) {
    setHover({});
    if (!model_ || !file.canConvert<FileRecord>()) {
        return;
    }
    const FileRecord card = file.value<FileRecord>();
    Q_EMIT measure();
    const SortingDrop::Release release{point, translation, model_->busy(),
                                       suggested_ ? std::optional<Uuid>(suggested_->id) : std::nullopt};
    // The callback lets the rules check that a project is still known to the model, as a tile's
    // frame may remain in coords_ after its project has gone.
    const SortingDrop::Drop drop = SortingDrop::drop(
        release, coords_, viewportSize_, [this](const Uuid& id) { return model_->project(id).has_value(); });
    switch (drop.action) {
    case SortingDrop::DropAction::nothing:
        break;
    case SortingDrop::DropAction::trash:
        model_->trash()->send(card);
        break;
    case SortingDrop::DropAction::project:
        // Only the dragged card is ever staged: a card that left the top meanwhile stages nothing.
        choose(uuidText(*drop.project), card.fingerprint());
        break;
    case SortingDrop::DropAction::postpone:
        // skip() makes the same check as choose(), so a card no longer on top is not put aside in
        // place of the new one.
        skip(card.fingerprint());
        break;
    }
}

void SortingPlaygroundState::trashTop() {
    // The click names no file, so it acts on whatever is on top, and only while the model is idle.
    if (model_ && !model_->busy() && !remaining_.empty()) {
        model_->trash()->send(remaining_.front().file);
    }
}

void SortingPlaygroundState::setCategory(Category category) {
    if (category_ != category) {
        category_ = category;
        Q_EMIT categoryChanged();
    }
}

QString SortingPlaygroundState::categoryName() const {
    return json::rawValue(category_);
}

void SortingPlaygroundState::setCategoryName(const QString& name) {
    // A name that matches no category is ignored and the current one stays.
    if (const auto category = json::fromRawValue<Category>(name)) {
        setCategory(*category);
    }
}

void SortingPlaygroundState::setProjectSearch(const QString& text) {
    if (projectSearch_ != text) {
        projectSearch_ = text;
        Q_EMIT projectSearchChanged();
        // If the page has too few projects for a search field, this recompute() empties the text
        // again and projectSearchChanged is emitted a second time.
        recompute();
    }
}

void SortingPlaygroundState::setViewportSize(QSizeF size) {
    if (viewportSize_ != size) {
        viewportSize_ = size;
        Q_EMIT viewportSizeChanged();
        // The deck layout is derived from width and height, so a resize goes through the full
        // pass.
        recompute();
    }
}

void SortingPlaygroundState::setGroupBySubjob(bool on) {
    if (groupBySubjob_ != on) {
        groupBySubjob_ = on;
        Q_EMIT groupBySubjobChanged();
        recompute();
    }
}

void SortingPlaygroundState::setCustomSubfolder(const QString& name) {
    if (customSubfolder_ != name) {
        customSubfolder_ = name;
        Q_EMIT customSubfolderChanged();
        recompute();
    }
}

void SortingPlaygroundState::setClearedFingerprint(const QString& fingerprint) {
    // An empty string and no value mean the same to callers, so both are stored as no value. Only
    // one fingerprint is held: crossing out another file replaces it.
    std::optional<QString> next = fingerprint.isEmpty() ? std::nullopt : std::optional<QString>(fingerprint);
    if (clearedFingerprint_ != next) {
        clearedFingerprint_ = std::move(next);
        Q_EMIT clearedFingerprintChanged();
        recompute();
    }
}

void SortingPlaygroundState::setEditingSubfolder(bool on) {
    if (isEditingSubfolder_ != on) {
        isEditingSubfolder_ = on;
        Q_EMIT isEditingSubfolderChanged();
    }
}

// Opens the editor for the top card with the label detected in its file name, or the example name
// if none is found, and lifts a cross set earlier.
void SortingPlaygroundState::startSubfolder() {
    if (remaining_.empty()) {
        return;
    }
    // Read before the setters, as setCustomSubfolder() runs recompute(), which replaces the deck.
    const QString filename = remaining_.front().file.filename();
    setEditingSubfolder(true);
    setCustomSubfolder(SubjobGrouping::detectSubjob(filename, suggested_).value_or(QStringLiteral("post-15")));
    setClearedFingerprint(QString());
}

void SortingPlaygroundState::renameSubfolder() {
    // value_or() hands over a copy, so the name stays valid while the recompute() inside the
    // setter replaces derived_.
    setCustomSubfolder(derived_.activeSubfolder.value_or(QString()));
    setEditingSubfolder(true);
}

void SortingPlaygroundState::dropSubfolder() {
    if (remaining_.empty()) {
        return;
    }
    // The cross holds for this fingerprint only, but the custom name emptied next is gone for the
    // following cards as well.
    setClearedFingerprint(remaining_.front().file.fingerprint());
    setCustomSubfolder(QString());
}

// Packs the flight for the view: an invalid value when nothing flies, and an invalid image entry
// when there is no picture, so the view can test for either.
QVariant SortingPlaygroundState::flightValue() const {
    if (!flight_) {
        return {};
    }
    return QVariantMap{{QStringLiteral("id"), uuidText(flight_->id)},
                       {QStringLiteral("sourceID"), flight_->sourceID},
                       {QStringLiteral("projectID"), uuidText(flight_->projectID)},
                       {QStringLiteral("start"), flight_->start},
                       {QStringLiteral("end"), flight_->end},
                       {QStringLiteral("image"), flight_->image.isNull() ? QVariant() : QVariant(flight_->image)}};
}

QString SortingPlaygroundState::executeLabel() const {
    // Label, permission and reason are computed on request from the tray; reviewChanged is emitted
    // on plan, check and busy changes to tell the views to ask again.
    return model_ ? SortingReviewRules::executeLabel(tray_->operationCount(), tray_->isUndo(), tray_->checks())
                  : QString();
}

bool SortingPlaygroundState::canExecute() const {
    return model_ && SortingReviewRules::canExecute(model_->busy(), tray_->operationCount(), tray_->checks());
}

QString SortingPlaygroundState::executeBlockedReason() const {
    return model_ ? SortingReviewRules::executeBlockedReason(model_->busy(), tray_->operationCount(), tray_->checks())
                  : QString();
}

// Uses no state of this object: the same start, end and progress go straight to the rules, and the
// result is only repacked under the names the view reads.
QVariantMap SortingPlaygroundState::flightFrame(QPointF start, QPointF end, double progress, bool reduceMotion) const {
    const SortingReviewRules::FlightFrame frame = SortingReviewRules::flightFrame(start, end, progress, reduceMotion);
    return {{QStringLiteral("x"), frame.centre.x()},
            {QStringLiteral("y"), frame.centre.y()},
            {QStringLiteral("rotation"), frame.rotation},
            {QStringLiteral("scale"), frame.scale},
            {QStringLiteral("opacity"), frame.opacity}};
}

QString SortingPlaygroundState::landedProjectText() const {
    return landedProject_ ? uuidText(*landedProject_) : QString();
}

// Carries the whole record, so a drag can hand it back to handleDragEnded(), which unpacks the
// same type.
QVariant SortingPlaygroundState::topRecord() const {
    return remaining_.empty() ? QVariant() : QVariant::fromValue(remaining_.front().file);
}

QString SortingPlaygroundState::topName() const {
    return remaining_.empty() ? QString() : remaining_.front().file.filename();
}

QString SortingPlaygroundState::topExtension() const {
    return remaining_.empty() ? QString() : remaining_.front().file.fileExtension();
}

QString SortingPlaygroundState::topState() const {
    return remaining_.empty() ? QString() : json::rawValue(remaining_.front().state);
}

QString SortingPlaygroundState::topCategory() const {
    return remaining_.empty() ? QString() : json::rawValue(remaining_.front().category);
}

QString SortingPlaygroundState::topFingerprint() const {
    return remaining_.empty() ? QString() : remaining_.front().file.fingerprint();
}

QString SortingPlaygroundState::topPath() const {
    // The same id() becomes a flight's sourceID in choose(), so the two can be compared.
    return remaining_.empty() ? QString() : remaining_.front().file.id();
}

double SortingPlaygroundState::topSize() const {
    // A double holds whole numbers exactly up to 2^53, far beyond usual file sizes.
    return remaining_.empty() ? 0.0 : double(remaining_.front().file.identity.size);
}

QString SortingPlaygroundState::topSizeText() const {
    return remaining_.empty() ? QString() : ByteCount::fileText(remaining_.front().file.identity.size);
}

QString SortingPlaygroundState::suggestedId() const {
    return suggested_ ? uuidText(suggested_->id) : QString();
}

QString SortingPlaygroundState::suggestedName() const {
    return suggested_ ? suggested_->name : QString();
}

QString SortingPlaygroundState::suggestedColor() const {
    // Empty both without a suggestion and for a suggested project without a colour of its own;
    // suggestedId() tells the two apart.
    return suggested_ ? suggested_->folderColor.value_or(QString()) : QString();
}

QString SortingPlaygroundState::deckMode() const {
    switch (derived_.layout.mode) {
    case SortingRules::DeckMode::banner:
        return QStringLiteral("banner");
    case SortingRules::DeckMode::sideBySide:
        return QStringLiteral("sideBySide");
    case SortingRules::DeckMode::stacked:
        return QStringLiteral("stacked");
    }
    // Reached only by a value outside the three modes. Without a default case, compilers that
    // check switches can point out a mode added later.
    return {};
}

QVariantList SortingPlaygroundState::pills() const {
    QVariantList pills;
    for (int pill = 0; pill < int(SortingRules::pillGroups.size()); ++pill) {
        const SortingRules::PillGroup& group = SortingRules::pillGroups[std::size_t(pill)];
        // The index ties together the group, its count, its title and its symbol, so pillCounts
        // must keep the order of pillGroups.
        pills.append(QVariantMap{
            {QStringLiteral("title"), SortingRules::pillTitle(pill, derived_.pillCounts[std::size_t(pill)])},
            {QStringLiteral("filter"), QString::fromUtf8(group.filter)},
            {QStringLiteral("color"), QString::fromUtf8(group.color)},
            {QStringLiteral("symbol"), SortingRules::pillSymbol(pill)},
            {QStringLiteral("selected"), derived_.filter == QLatin1String(group.filter)}});
    }
    return pills;
}

} // namespace kivo

#include "moc_sorting_playground_state.cpp"
