/*
 * Keeps one batch's rows in step with the shared page state: a new history, its historyChanged, or
 * a new batch id, limit or open flag ends in update(), which asks for the rows again.
 */
#include "app/pages/history/history_batch_entries.h"

namespace kivo {

HistoryBatchEntries::HistoryBatchEntries(QObject* parent) : QObject(parent), rows_(HistoryRules::entryRoles, this) {}

void HistoryBatchEntries::setHistory(HistoryPageState* history) {
    const bool changed = history_.change(history, [this](HistoryPageState* followed) {
        connect(followed, &HistoryPageState::historyChanged, this, &HistoryBatchEntries::update);
    });
    if (changed) {
        // The rows are refilled before the signal, so a listener already finds those of the new
        // history.
        update();
        Q_EMIT historyChanged();
    }
}

void HistoryBatchEntries::update() {
    rows_.update(open_ && history_ ? history_->entries(batchId_, limit_) : QList<QVariantMap>());
}

} // namespace kivo

#include "moc_history_batch_entries.cpp"
