#pragma once

#include "app/pages/followed.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

namespace kivo {

// What the history page reads of the view model: its batches as a list keyed by batch id, brought up
// to date by key whenever the view model publishes new batches, the entries of an open batch for its
// HistoryBatchEntries, and the rules of HistoryRules in the page's terms. The page keeps its own limits and open
// batches; this object keeps nothing but the view model.
class HistoryPageState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // How many batches the page lists; it starts at HistoryRules::pageSize and grows by as many.
    Q_PROPERTY(int batchLimit READ batchLimit WRITE setBatchLimit NOTIFY batchLimitChanged)
    // Rows of HistoryRules::batchRow of the first `batchLimit` batches, newest first.
    Q_PROPERTY(kivo::KeyedListModel* batches READ batches CONSTANT)
    Q_PROPERTY(int batchCount READ batchCount NOTIFY historyChanged)
    // The id of HistoryRules::newestUndoable, empty for none.
    Q_PROPERTY(QString newestUndoable READ newestUndoable NOTIFY historyChanged)
    // The paging button of the list (HistoryRules::moreBatchesText), empty while it is not shown.
    Q_PROPERTY(QString moreBatchesText READ moreBatchesText NOTIFY historyChanged)
    // Moves on whenever the batches or the journal change, so that open batches read their entries again.
    Q_PROPERTY(int revision READ revision NOTIFY historyChanged)

public:
    explicit HistoryPageState(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    int batchLimit() const { return batchLimit_; }
    void setBatchLimit(int limit);
    KeyedListModel* batches() { return &batches_; }
    int revision() const { return revision_; }
    QString moreBatchesText() const;
    int batchCount() const;
    QString newestUndoable() const;

    // The rows (HistoryRules::entryRow) of the batch `batchID` lists with `entryLimit`; none for a batch
    // that is gone.
    QList<QVariantMap> entries(const QString& batchID, int entryLimit) const;
    // The paging button of an open batch, empty while it is not shown.
    Q_INVOKABLE QString moreEntriesText(int entryLimit, int positionCount) const;

Q_SIGNALS:
    void viewModelChanged();
    void batchLimitChanged();
    // The batches or the journal changed; the open batches read their entries again.
    void historyChanged();

private:
    void update();
    // The rows of the listed batches, brought up to date by key.
    void listBatches();

    Followed<KivoViewModel> model_{this};
    // The view model's history, followed with it.
    Followed<HistoryFeature> history_{this};
    KeyedListModel batches_;
    int batchLimit_;
    int revision_ = 0;
};

} // namespace kivo
