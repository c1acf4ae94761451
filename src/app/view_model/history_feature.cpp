#include "app/view_model/history_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/shell_choices.h"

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
    std::map<Uuid, QStringList> notes = notes_;
    for (const RecoveryNote& note : snapshot.recovery) {
        if (note.batch && !notes[*note.batch].contains(note.text)) {
            notes[*note.batch] << note.text;
        }
        tell(note.text);
    }
    // The engine tells a start's lines at every answer until the session keeps them (tell saved it):
    // should the program end before that, the next start tells them again.
    if (!snapshot.recovery.empty() && runner_.engine()) {
        runner_.engine()->call<&EngineWorker::noticesKept>(snapshot.recovery);
    }
    const bool noted = notes != notes_;
    if (noted) {
        notes_ = std::move(notes);
    }
    if (snapshot.history != entries_) {
        setEntries(snapshot.history);
        setGroups(HistoryIndex::build(entries_));
    } else if (noted) {
        Q_EMIT groupsChanged();
    }
}

void HistoryFeature::tell(const QString& line) {
    if (startLines_.contains(line)) {
        return;
    }
    startLines_ << line;
    setStartNotice(startLines_.join(u'\n'));
    Q_EMIT sessionChanged();
}

void HistoryFeature::dismissStartNotice() {
    if (startLines_.isEmpty()) {
        return;
    }
    startLines_.clear();
    setStartNotice(std::nullopt);
    Q_EMIT sessionChanged();
}

void HistoryFeature::restoreFrom(const WorkspaceSession& saved) {
    startLines_ = saved.notices ? QStringList(saved.notices->begin(), saved.notices->end()) : QStringList();
    setStartNotice(startLines_.isEmpty() ? std::nullopt : std::optional(startLines_.join(u'\n')));
}

void HistoryFeature::saveInto(WorkspaceSession& session) const {
    session.notices = startLines_.isEmpty()
                          ? std::nullopt
                          : std::optional(std::vector<QString>(startLines_.begin(), startLines_.end()));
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
    review_.prepare([entry = std::move(entry), name = std::move(name)](EngineApi& engine) {
        return engine.call<&Plans::renamePlan>(entry, name);
    });
}

void HistoryFeature::prepareRenameFrom(const QVariant& entry, const QString& name) {
    if (entry.canConvert<JournalEntry>()) {
        prepareRename(entry.value<JournalEntry>(), name);
    }
}

} // namespace kivo

#include "moc_history_feature.cpp"
