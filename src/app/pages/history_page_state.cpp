/*
 * Joins the view model's history to the history page. Changed groups rebuild all batch rows
 * through update(), while a changed journal is only passed on as historyChanged. Counts, ids and
 * entries are not stored but read from the model on each call, and a missing model gives empty
 * results or 0.
 */
#include "app/pages/history_page_state.h"

#include "app/pages/history_rules.h"

#include <algorithm>

namespace kivo {

HistoryPageState::HistoryPageState(QObject* parent) : QObject(parent), batches_(HistoryRules::batchRoles, this) {}

void HistoryPageState::setViewModel(KivoViewModel* model) {
    if (model_ == model) {
        return;
    }
    // The old model's signals are cut before the pointer is replaced; otherwise its later changes
    // would still rebuild this page's rows.
    if (model_) {
        disconnect(model_, nullptr, this, nullptr);
    }
    model_ = model;
    if (model_) {
        // The view model replaces both together, and only when the journal changed.
        connect(model_, &KivoViewModel::historyGroupsChanged, this, &HistoryPageState::update);
        connect(model_, &KivoViewModel::historyChanged, this, &HistoryPageState::historyChanged);
    }
    // Runs for a null model too, which empties the list instead of leaving the former model's
    // batches in it.
    update();
    Q_EMIT viewModelChanged();
}

void HistoryPageState::update() {
    QList<QVariantMap> rows;
    if (model_) {
        for (const HistoryBatch& batch : model_->historyGroups()) {
            rows.append(HistoryRules::batchRow(batch));
        }
    }
    batches_.update(rows);
    // Emitted after the rows are replaced, so the list and the getters agree when a listener reads
    // them.
    Q_EMIT historyChanged();
}

int HistoryPageState::batchCount() const {
    return model_ ? int(model_->historyGroups().size()) : 0;
}

QString HistoryPageState::newestUndoable() const {
    const auto batch = model_ ? HistoryRules::newestUndoable(model_->historyGroups()) : std::nullopt;
    return batch ? uuidText(*batch) : QString();
}

QVariantList HistoryPageState::entries(const QString& batchID, int entryLimit) const {
    QVariantList rows;
    const auto id = parseUuid(batchID);
    // Unreadable id text ends here, and an id that no batch has ends after the search; both give
    // no rows.
    if (!model_ || !id) {
        return rows;
    }
    const std::vector<HistoryBatch>& batches = model_->historyGroups();
    const auto batch = std::find_if(batches.begin(), batches.end(), [&](const HistoryBatch& each) { return each.id == *id; });
    if (batch == batches.end()) {
        return rows;
    }
    for (const JournalEntry& entry : HistoryRules::entries(*batch, entryLimit, model_->history())) {
        rows.append(HistoryRules::entryRow(entry));
    }
    return rows;
}

QString HistoryPageState::moreBatchesText(int batchLimit) const {
    return HistoryRules::moreBatchesText(batchLimit, batchCount()).value_or(QString());
}

QString HistoryPageState::moreEntriesText(int entryLimit, int positionCount) const {
    return HistoryRules::moreEntriesText(entryLimit, positionCount).value_or(QString());
}

} // namespace kivo
