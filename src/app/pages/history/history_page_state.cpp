/*
 * Stands between the view model's history and tray and the history page. Changed groups or a new
 * batch limit rebuild the batch rows through update(), which then raises revision_ and emits
 * historyChanged; open batches answer that signal by calling entries() again. Undo requests go the
 * other way: undo() asks the tray first and either stages the batch in the history feature or
 * records a refusal with the place it was asked from. model_ guards history_ and tray_, so the
 * three have to change together in setViewModel().
 */
#include "app/pages/history/history_page_state.h"

#include "app/pages/history/history_rules.h"

#include <algorithm>

namespace kivo {

HistoryPageState::HistoryPageState(QObject* parent)
    : QObject(parent), batches_(HistoryRules::batchRoles, this), batchLimit_(HistoryRules::pageSize) {}

void HistoryPageState::setBatchLimit(int limit) {
    if (batchLimit_ != limit) {
        batchLimit_ = limit;
        // The rows are listed under the new limit before batchLimitChanged goes out. update() also
        // emits historyChanged, which moreBatchesText notifies with.
        update();
        Q_EMIT batchLimitChanged();
    }
}

void HistoryPageState::setViewModel(KivoViewModel* model) {
    if (!model_.change(model)) return;
    // The other methods test only model_ before they use history_ or tray_, so both are switched
    // here before update() reads them.
    history_.change(model ? model->history() : nullptr, [this](HistoryFeature* followed) {
        // The feature replaces both together, and only when the journal changed.
        connect(followed, &HistoryFeature::groupsChanged, this, &HistoryPageState::update);
        // Changed entries alone leave the batch rows as they are; only the open batches are told
        // to read again.
        connect(followed, &HistoryFeature::entriesChanged, this, [this] {
            ++revision_;
            Q_EMIT historyChanged();
        });
    });
    tray_.change(model ? model->quickMove() : nullptr, [this](QuickMoveFeature* followed) {
        // The reason goes with the choices it was about.
        connect(followed, &QuickMoveFeature::planChanged, this, [this] {
            // A refusal stays while the tray still refuses, and goes with the first plan change
            // after which it does not.
            if (refusal_ && !tray_->undoRefusal()) setRefusal(std::nullopt);
        });
    });
    // A refusal spoke of the former model's tray, so it does not outlive the switch.
    setRefusal(std::nullopt);
    update();
    Q_EMIT viewModelChanged();
}

void HistoryPageState::update() {
    listBatches();
    // Raised before the signal, so whoever reads revision in answer to it gets the new number.
    ++revision_;
    Q_EMIT historyChanged();
}

void HistoryPageState::listBatches() {
    QList<QVariantMap> rows;
    if (model_) {
        const std::vector<HistoryBatch>& batches = history_->groups();
        // The limit is raised to 0 before the cast, since -1 as std::size_t would be huge and list
        // every batch. Of 120 batches, a limit of 50 lists 50.
        const std::size_t listed = std::min(batches.size(), std::size_t(std::max(batchLimit_, 0)));
        const std::map<Uuid, QStringList>& notes = history_->notes();
        for (std::size_t at = 0; at < listed; ++at) {
            const auto noted = notes.find(batches[at].id);
            rows.append(HistoryRules::batchRow(
                batches[at], HistoryRules::summary(batches[at], history_->entries(), model_->state().projects),
                noted == notes.end() ? QStringList() : noted->second,
                HistoryRules::undoBlockedText(batches[at], history_->entries())));
        }
    }
    batches_.update(rows);
}

int HistoryPageState::batchCount() const {
    return model_ ? int(history_->groups().size()) : 0;
}

QString HistoryPageState::newestUndoable() const {
    const auto batch = model_ ? HistoryRules::newestUndoable(history_->groups()) : std::nullopt;
    return batch ? uuidText(*batch) : QString();
}

QList<QVariantMap> HistoryPageState::entries(const QString& batchID, int entryLimit) const {
    QList<QVariantMap> rows;
    // Text that is no id, an id no batch has, and a missing model all give an empty list, so a
    // caller needs no check of its own.
    const auto id = parseUuid(batchID);
    if (!model_ || !id) {
        return rows;
    }
    const std::vector<HistoryBatch>& batches = history_->groups();
    const auto batch =
        std::find_if(batches.begin(), batches.end(), [&](const HistoryBatch& each) { return each.id == *id; });
    if (batch == batches.end()) {
        return rows;
    }
    for (const JournalEntry& entry : HistoryRules::entries(*batch, entryLimit, history_->entries())) {
        rows.append(HistoryRules::entryRow(entry));
    }
    return rows;
}

void HistoryPageState::undoNewest() {
    // With nothing to undo the id is empty and undo() returns at once, leaving an earlier refusal
    // in place.
    undo(newestUndoable(), QStringLiteral("newest"));
}

void HistoryPageState::undoBatch(const QString& batchID) {
    undo(batchID, batchID);
}

void HistoryPageState::undo(const QString& batchID, const QString& at) {
    if (!model_ || batchID.isEmpty()) return;
    // Said where the user asked, rather than on the sorting page the undo would have led to: the user
    // may not want to leave the batch they were reading.
    if (const std::optional<QString> refused = tray_->undoRefusal()) {
        // Nothing is staged on this path; only the place and the reason are kept.
        setRefusal(std::pair(at, *refused));
        return;
    }
    setRefusal(std::nullopt);
    history_->prepareUndoBatch(batchID);
}

void HistoryPageState::openTray() {
    if (model_) model_->navigation()->setPage(Page::overview);
}

void HistoryPageState::setRefusal(std::optional<std::pair<QString, QString>> refusal) {
    // Being refused again at the same place for the same reason changes nothing and emits nothing.
    if (refusal_ == refusal) return;
    refusal_ = std::move(refusal);
    Q_EMIT undoRefusalChanged();
}

QString HistoryPageState::moreBatchesText() const {
    return HistoryRules::moreBatchesText(batchLimit_, batchCount()).value_or(QString());
}

QString HistoryPageState::moreEntriesText(int entryLimit, int positionCount) const {
    return HistoryRules::moreEntriesText(entryLimit, positionCount).value_or(QString());
}

} // namespace kivo

#include "moc_history_page_state.cpp"
