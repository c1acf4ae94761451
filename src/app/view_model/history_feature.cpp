/*
 * Keeps the journal, its batches and the start's notice in step with each snapshot. `follow`
 * gathers the recovery notes twice, by batch for the batch rows and as lines for the notice, then
 * regroups the journal if it changed. Whether a batch can still be undone decides how both are
 * worded, through `undoable`. Changes to the notice lines made by `tell`, `settle` and
 * `dismissStartNotice` end in `sessionChanged`. Undo and rename requests are only passed on, by
 * signal or to the review feature.
 */
#include "app/view_model/history_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/notice_lines.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/shell_choices.h"
#include "core/operations/recovery_texts.h"

#include <algorithm>

namespace kivo {

namespace {

QString idText(const std::optional<Uuid>& id) {
    return id ? uuidText(*id) : QString();
}

} // namespace

HistoryFeature::HistoryFeature(ActionRunner& runner, ReviewFeature& review) : runner_(runner), review_(review) {
    // The choices follow the journal; the tray's own undo batch, which the popover offers first, is
    // handed over by the tray's feature.
    for (const auto changed : {&HistoryFeature::groupsChanged, &HistoryFeature::entriesChanged}) {
        connect(this, changed, this, &HistoryFeature::undoChoicesChanged);
    }
}

void HistoryFeature::follow(const Snapshot& snapshot) {
    // Built in a copy and put in place below, before `shownNotes` reads it. A note that comes
    // again with a later snapshot is held once per batch.
    std::map<Uuid, QStringList> heard = heardNotes_;
    for (const RecoveryNote& note : snapshot.recovery) {
        if (note.batch && !heard[*note.batch].contains(note.text)) {
            heard[*note.batch] << note.text;
        }
        // A line that offers its batch's undo says so only while the batch can be undone.
        const std::optional<QString> lasting = RecoveryTexts::withoutUndoOffer(note.text);
        // The batch goes with the line only when the text holds an undo offer, since only then is
        // there wording to fall back to once the batch cannot be undone.
        tell(NoticeLine{note.text, lasting, std::nullopt, lasting ? note.batch : std::nullopt});
    }
    // The engine tells a start's lines at every answer until the session keeps them (tell saved it):
    // should the program end before that, the next start tells them again.
    if (!snapshot.recovery.empty() && runner_.engine()) {
        runner_.engine()->call<&EngineWorker::noticesKept>(snapshot.recovery);
    }
    // From here on `settle` goes by the journal when it asks whether a batch can be undone.
    heard_ = true;
    heardNotes_ = std::move(heard);
    const bool journalChanged = snapshot.history != entries_;
    if (journalChanged) {
        setEntries(snapshot.history);
        // Assigned directly instead of through `setGroups`, so that `groupsChanged` goes out once,
        // below, when the notes match the new batches as well.
        groups_ = HistoryIndex::build(entries_);
    }
    // Worked out even when the journal stayed the same, since a new note alone can change a row.
    std::map<Uuid, QStringList> notes = shownNotes();
    const bool noted = notes != notes_;
    notes_ = std::move(notes);
    if (journalChanged || noted) {
        Q_EMIT groupsChanged();
    }
}

// A batch the journal does not hold counts as one that cannot be undone.
bool HistoryFeature::undoable(const Uuid& batch) const {
    const auto found = std::ranges::find(groups_, batch, &HistoryBatch::id);
    return found != groups_.end() && found->canUndo;
}

std::map<Uuid, QStringList> HistoryFeature::shownNotes() const {
    std::map<Uuid, QStringList> shown;
    for (const auto& [batch, texts] : heardNotes_) {
        for (const QString& text : texts) {
            const std::optional<QString> lasting = RecoveryTexts::withoutUndoOffer(text);
            shown[batch] << (lasting && !undoable(batch) ? *lasting : text);
        }
    }
    return shown;
}

void HistoryFeature::tell(NoticeLine line) {
    // Lines are the same when their texts are, whatever batch or lasting text they carry.
    if (std::ranges::find(lines_, line.text, &NoticeLine::text) != lines_.end()) {
        return;
    }
    lines_.push_back(std::move(line));
    showLines();
    Q_EMIT sessionChanged();
}

// Until a first snapshot is heard, every batch passes as undoable; otherwise lines restored from
// the session would lose their offers against a journal still empty. When nothing lapsed, neither
// the notice nor the session is touched.
void HistoryFeature::settle(const std::function<bool(const Uuid&)>& restWaits) {
    std::vector<NoticeLine> settled =
        NoticeLines::settled(lines_, restWaits, [this](const Uuid& batch) { return !heard_ || undoable(batch); });
    if (settled == lines_) {
        return;
    }
    lines_ = std::move(settled);
    showLines();
    Q_EMIT sessionChanged();
}

void HistoryFeature::showLines() {
    QStringList texts;
    for (const NoticeLine& line : lines_) {
        texts << line.text;
    }
    // No lines means no notice at all, not an empty one.
    setStartNotice(texts.isEmpty() ? std::nullopt : std::optional(texts.join(u'\n')));
}

void HistoryFeature::dismissStartNotice() {
    if (lines_.empty()) {
        return;
    }
    lines_.clear();
    showLines();
    Q_EMIT sessionChanged();
}

// Replaces the lines held so far. Plain texts become lines with no offer that could lapse.
// `sessionChanged` stays silent here, as the lines came from the session.
void HistoryFeature::restoreFrom(const WorkspaceSession& saved) {
    lines_ = saved.notices.value_or(std::vector<NoticeLine>{});
    for (const QString& text : saved.plainNotices.value_or(std::vector<QString>{})) {
        lines_.push_back(NoticeLine{text, std::nullopt, std::nullopt, std::nullopt});
    }
    showLines();
}

void HistoryFeature::saveInto(WorkspaceSession& session) const {
    session.notices = lines_.empty() ? std::nullopt : std::optional(lines_);
    // The plain texts are among `lines_` since the restore; saved again beside them, they would be
    // added twice next time.
    session.plainNotices.reset();
}

QString HistoryFeature::latestMoveBatch() const {
    std::vector<Uuid> ids;
    ids.reserve(groups_.size());
    for (const HistoryBatch& batch : groups_) {
        ids.push_back(batch.id);
    }
    return idText(ShellChoices::latestMoveBatch(ids, entries_));
}

QString HistoryFeature::popoverUndoBatch() const {
    return idText(ShellChoices::popoverUndoBatch(trayUndoBatch_, groups_));
}

void HistoryFeature::offerTrayUndo(std::optional<Uuid> batchID) {
    trayUndoBatch_ = std::move(batchID);
    Q_EMIT undoChoicesChanged();
}

void HistoryFeature::prepareUndoBatch(const QString& batchID) {
    if (const auto id = parseUuid(batchID)) {
        Q_EMIT undoAsked(*id);
    }
}

void HistoryFeature::prepareRename(JournalEntry entry, QString name) {
    // Entry and name are moved into the closure, so it does not depend on the caller's objects.
    review_.prepare([entry = std::move(entry), name = std::move(name)](EngineApi& engine) {
        return engine.call<&Plans::renamePlan>(entry, name);
    });
}

void HistoryFeature::prepareRenameFrom(const QVariant& entry, const QString& name) {
    // A variant that does not hold a journal entry is ignored.
    if (entry.canConvert<JournalEntry>()) {
        prepareRename(entry.value<JournalEntry>(), name);
    }
}

} // namespace kivo

#include "moc_history_feature.cpp"
