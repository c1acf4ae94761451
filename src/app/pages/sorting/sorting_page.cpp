#include "app/pages/sorting/sorting_page.h"

#include "app/pages/sorting/sorting_field.h"
#include "core/studio/sorting_queue.h"

namespace kivo {

namespace {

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
bool sameCard(const SortingQueue::Queued& a, const SortingQueue::Queued& b) {
    if (a.empty() || b.empty()) {
        return a.empty() == b.empty();
    }
    return a.front()->file == b.front()->file && a.front()->state == b.front()->state &&
           a.front()->category == b.front()->category;
}

std::optional<QString> topFingerprintOf(const SortingQueue::Queued& deck) {
    return deck.empty() ? std::nullopt : std::optional<QString>(deck.front()->file.fingerprint());
}

std::span<const Classification> spanOf(const QList<Classification>& files) {
    return {files.constData(), std::size_t(files.size())};
}

} // namespace

SortingPage::SortingPage(QObject* parent) : QObject(parent) {
    connect(&card_, &SortingCard::topCardChanged, &trash_, &SortingTrash::availableChanged);
    connect(&trash_, &SortingTrash::hoveredChanged, &trash_, &SortingTrash::labelChanged);
    connect(this, &SortingPage::viewModelChanged, &trash_, &SortingTrash::labelChanged);
    connect(&shelf_, &SortingShelf::hoveredProjectChanged, &shelf_, &SortingShelf::refresh);
    connect(&flights_, &SortingFlights::flightChanged, &shelf_, &SortingShelf::refresh);
}

void SortingPage::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        connectEach(followed,
                    {&KivoViewModel::filesChanged, &KivoViewModel::stateChanged, &KivoViewModel::issuesChanged}, this,
                    &SortingPage::recompute);
        connect(followed, &KivoViewModel::busyChanged, this, &SortingPage::busyChanged);
        connect(followed, &KivoViewModel::busyChanged, this, [this] { Q_EMIT review_.changed(); });
        connect(followed, &KivoViewModel::stateChanged, this, [this] { Q_EMIT trash_.labelChanged(); });
        wasBusy_ = followed->busy();
    });
    if (!changed) return;
    run_.change(model ? model->sorting() : nullptr, [this](SortingFeature* followed) {
        connectEach(followed,
                    {&SortingFeature::skippedChanged, &SortingFeature::filterChanged,
                     &SortingFeature::pinnedFingerprintChanged, &SortingFeature::startedChanged},
                    this, &SortingPage::recompute);
        connect(followed, &SortingFeature::startedChanged, this, [this] { Q_EMIT header_.startedChanged(); });
    });
    tray_.change(model ? model->quickMove() : nullptr, [this](QuickMoveFeature* followed) {
        connect(followed, &QuickMoveFeature::checksChanged, this, &SortingPage::recompute);
        connect(followed, &QuickMoveFeature::planChanged, this, &SortingPage::planChanged);
        connectEach(followed, {&QuickMoveFeature::planChanged, &QuickMoveFeature::checksChanged}, this,
                    [this] { Q_EMIT review_.changed(); });
        operationIDs_ = operationIDs(followed->plan());
    });
    trashFeature_.change(model ? model->trash() : nullptr, [this](TrashFeature* followed) {
        connect(followed, &TrashFeature::canUndoChanged, this, [this] { Q_EMIT trash_.canUndoChanged(); });
    });
    recompute();
    // As the page is shown: the category starts from the top card's.
    card_.setCategory(remaining_.empty() ? Category::reference : remaining_.front()->category);
    Q_EMIT viewModelChanged();
    Q_EMIT review_.changed();
    Q_EMIT trash_.canUndoChanged();
    Q_EMIT header_.startedChanged();
}

void SortingPage::setReduceMotion(bool on) {
    assignField(*this, reduceMotion_, on, &SortingPage::reduceMotionChanged);
}

void SortingPage::setViewportSize(QSizeF size) {
    if (assignField(*this, viewportSize_, size, &SortingPage::viewportSizeChanged)) {
        recompute();
    }
}

void SortingPage::recompute() {
    SortingDerived next;
    // Shared with the view model, not copied: the new deck points into them, and they are kept with it.
    QList<Classification> files = model_ ? model_->files() : QList<Classification>();
    SortingQueue::Queued deck;
    std::optional<Project> suggestion;
    std::vector<Project> shelf;
    bool searchCleared = false;
    if (model_) {
        const SortingRules::Queue queue{spanOf(files), SortingRules::staged(tray_->plan()), run_->filter(),
                                        run_->skipped(), run_->pinnedFingerprint()};
        // The deck's order holds for as long as the files do: only new files are ordered again.
        if (files.constData() != files_.constData() || files.size() != files_.size()) {
            deckOrder_ = SortingRules::deckOrder(queue.files);
        }
        SortingRules::Deck made = SortingRules::deck(queue, deckOrder_);
        deck = std::move(made.remaining);
        next.remaining = int(deck.size());
        next.skippedInGroup = made.skippedInGroup;
        next.staged = int(queue.staged.size());
        const SortingQueue::Queued pending = SortingQueue::pending(queue.files, queue.staged);
        next.pending = int(pending.size());
        next.pillCounts = SortingRules::pillCounts(pending);
        next.filter = run_->filter();
        const std::optional<Classification> top =
            deck.empty() ? std::nullopt : std::optional<Classification>(*deck.front());
        suggestion = SortingRules::suggested(top, model_->state().projects);
        if (top) {
            next.activeSubfolder = SortingRules::activeSubfolder(top->file, subfolder_.choice(), suggestion);
        }
        next.empty = SortingRules::emptyDeck(next.skippedInGroup, !queue.staged.empty(), !files.empty());
        const SortingRules::Conversation conversation{int(deck.size()), next.skippedInGroup, next.staged, next.pending};
        next.dialogue = SortingRules::companionLine(
            conversation, SortingRules::displayName(model_->state().settings.displayName), header_.dialogueIndex());
        next.happy = SortingRules::mascotHappy(conversation);
        next.issues = int(model_->issues().size());
        next.showsSearch = SortingDrop::showsSearch(int(model_->state().projects.size()));
        // The search narrows the shelf only while its field is there to show and clear it.
        if (!next.showsSearch && !shelf_.projectSearch().isEmpty()) {
            shelf_.clearSearch();
            searchCleared = true;
        }
        shelf = SortingRules::shelfProjects(model_->recentProjects(), shelf_.projectSearch());
    }
    next.layout = SortingRules::deckLayout(!deck.empty(), viewportSize_.width(), viewportSize_.height());

    const bool cardChanged = !sameCard(deck, remaining_);
    const bool fingerprintChanged = topFingerprintOf(deck) != topFingerprintOf(remaining_);
    const bool suggestionChanged = suggestion != suggested_;
    remaining_ = std::move(deck);
    files_ = std::move(files);
    suggested_ = std::move(suggestion);
    shelfProjects_ = std::move(shelf);
    shelf_.refresh();
    const bool derivedDiffers = !(next == derived_) || suggestionChanged;
    derived_ = std::move(next);
    if (searchCleared) {
        Q_EMIT shelf_.projectSearchChanged();
    }
    if (cardChanged) {
        Q_EMIT card_.topCardChanged();
    }
    if (derivedDiffers) {
        pills_.refresh();
        Q_EMIT derivedChanged();
        Q_EMIT header_.changed();
        Q_EMIT emptyDeck_.changed();
        Q_EMIT card_.changed();
        Q_EMIT subfolder_.changed();
        Q_EMIT shelf_.changed();
        Q_EMIT checks_.changed();
    }
    if (fingerprintChanged) {
        topChanged();
    }
}

void SortingPage::topChanged() {
    // A drag of the card that was on top is over: the card view drops it, so nothing stays
    // highlighted or scrolling for it.
    setHover({});
    card_.reset();
}

void SortingPage::planChanged() {
    recompute();
    std::vector<Uuid> ids = operationIDs(tray_->plan());
    if (ids != operationIDs_) {
        operationIDs_ = std::move(ids);
        flights_.selectionFlightIfReady();
    }
}

void SortingPage::busyChanged() {
    shelf_.refresh();
    const bool busy = model_->busy();
    const bool turnedIdle = wasBusy_ && !busy;
    wasBusy_ = busy;
    if (turnedIdle) {
        flights_.selectionFlightIfReady();
    }
}

void SortingPage::scan() {
    if (model_) {
        model_->scan();
    }
}

void SortingPage::openSettings() {
    if (model_) {
        model_->navigation()->setPage(Page::settings);
    }
}

void SortingPage::begin() {
    if (model_ && !run_->started()) {
        run_->setStarted(now_());
    }
}

void SortingPage::choose(const QString& projectID, const QString& fingerprint) {
    const std::optional<Uuid> id = parseUuid(projectID);
    if (!model_ || remaining_.empty() || !id) {
        return;
    }
    const Classification card = *remaining_.front();
    if (!fingerprint.isEmpty() && fingerprint != card.file.fingerprint()) {
        return;
    }
    if (!reduceMotion_) {
        Q_EMIT measure();
        flights_.prepare(card.file, *id);
    }
    const std::optional<QString> subfolder = SortingRules::activeSubfolder(card.file, subfolder_.choice(), suggested_);
    begin();
    tray_->prepareMove(card.file.fingerprint(), *id, card_.category(), card_.suggestSortName(), subfolder,
                       subfolder_.groupBySubjob());
}

void SortingPage::skip(const QString& expected) {
    if (!model_ || remaining_.empty()) {
        return;
    }
    const QString fingerprint = remaining_.front()->file.fingerprint();
    if (!expected.isEmpty() && expected != fingerprint) {
        return;
    }
    begin();
    std::set<QString> skipped = run_->skipped();
    skipped.insert(fingerprint);
    run_->setSkipped(std::move(skipped));
}

void SortingPage::reopenSkipped() {
    if (!model_) {
        return;
    }
    const QList<Classification>& files = model_->files();
    run_->setSkipped(SortingQueue::reopening(
        run_->skipped(), SortingQueue::pending(spanOf(files), SortingRules::staged(tray_->plan())), run_->filter()));
}

void SortingPage::setFolderFrame(const QString& projectID, const QRectF& frame) {
    if (const std::optional<Uuid> id = parseUuid(projectID)) {
        coords_.folderFrames[*id] = frame;
    }
}

void SortingPage::setHover(const SortingDrop::Hover& hover, bool overTargets) {
    card_.setDragOverTargets(overTargets);
    shelf_.setHoveredProject(hover.project ? uuidText(*hover.project) : QString());
    trash_.setHovered(hover.trash);
    shelf_.setAutoScrollDirection(hover.direction);
}

void SortingPage::updateHover(QPointF point) {
    Q_EMIT measure();
    setHover(SortingDrop::hover(coords_, viewportSize_, point),
             SortingDrop::overTargets(coords_, viewportSize_, point));
}

void SortingPage::handleDragEnded(QPointF point, QSizeF translation, const std::optional<FileRecord>& file) {
    setHover({});
    if (!model_ || !file) {
        return;
    }
    Q_EMIT measure();
    const SortingDrop::Release release{point, translation, model_->busy(),
                                       suggested_ ? std::optional<Uuid>(suggested_->id) : std::nullopt};
    const SortingDrop::Drop drop = SortingDrop::drop(
        release, coords_, viewportSize_, [this](const Uuid& id) { return model_->project(id).has_value(); });
    switch (drop.action) {
    case SortingDrop::DropAction::nothing:
        break;
    case SortingDrop::DropAction::trash:
        trashFeature_->send(*file);
        break;
    case SortingDrop::DropAction::project:
        // Only the dragged card is ever staged: a card that left the top meanwhile stages nothing.
        choose(uuidText(*drop.project), file->fingerprint());
        break;
    case SortingDrop::DropAction::postpone:
        skip(file->fingerprint());
        break;
    }
}

QString SortingPage::deckMode() const {
    switch (derived_.layout.mode) {
    case SortingRules::DeckMode::banner:
        return QStringLiteral("banner");
    case SortingRules::DeckMode::sideBySide:
        return QStringLiteral("sideBySide");
    case SortingRules::DeckMode::stacked:
        return QStringLiteral("stacked");
    }
    return {};
}

} // namespace kivo

#include "moc_sorting_page.cpp"
