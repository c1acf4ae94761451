#pragma once

#include "app/pages/history/history_page_state.h"
#include "app/pages/history/history_rules.h"
#include "app/pages/shared/followed.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/published_property.h"

#include <QObject>
#include <QString>

namespace kivo {

// The entries one batch of the history page lists, keyed by operation id: the first `limit` of the
// batch `batchId` while it is `open`, none while it is closed, brought up to date by key whenever the
// page's history changes. Each batch of the page makes its own over the page's state.
class HistoryBatchEntries : public QObject {
    Q_OBJECT

    KIVO_WRITABLE_THEN(QString, batchId, setBatchId, update());
    KIVO_WRITABLE_THEN(int, limit, setLimit, update(), HistoryRules::pageSize);
    KIVO_WRITABLE_THEN(bool, open, setOpen, update());
    Q_PROPERTY(kivo::HistoryPageState* history READ history WRITE setHistory NOTIFY historyChanged)
    // Rows of HistoryRules::entryRow.
    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)

public:
    explicit HistoryBatchEntries(QObject* parent = nullptr);

    HistoryPageState* history() const { return history_; }
    void setHistory(HistoryPageState* history);
    KeyedListModel* rows() { return &rows_; }

    Q_SIGNAL void historyChanged();

private:
    void update();

    Followed<HistoryPageState> history_{this};
    KeyedListModel rows_;
};

} // namespace kivo
