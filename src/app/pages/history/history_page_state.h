#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <optional>
#include <utility>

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
    // Why the undo last asked for on this page was not staged (the tray holds the user's choices), said
    // where it was asked for: under the header's button ("newest") or the batch's (its id). Empty for
    // none; it goes once the tray no longer holds anything.
    Q_PROPERTY(QString undoRefusal READ undoRefusal NOTIFY undoRefusalChanged)
    Q_PROPERTY(QString undoRefusedAt READ undoRefusedAt NOTIFY undoRefusalChanged)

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

    // "Hoàn tác lượt gần nhất…" and a batch's "Hoàn tác lượt này…": the batch's undo, staged in the
    // sorting page's tray, which comes into view; while the tray holds the user's choices the page
    // stays and says why beside the button instead.
    Q_INVOKABLE void undoNewest();
    Q_INVOKABLE void undoBatch(const QString& batchID);
    // The way on from a refusal: the sorting page, where the tray is.
    Q_INVOKABLE void openTray();
    QString undoRefusal() const { return refusal_ ? refusal_->second : QString(); }
    QString undoRefusedAt() const { return refusal_ ? refusal_->first : QString(); }

Q_SIGNALS:
    void viewModelChanged();
    void batchLimitChanged();
    // The batches or the journal changed; the open batches read their entries again.
    void historyChanged();
    void undoRefusalChanged();

private:
    void update();
    // The rows of the listed batches, brought up to date by key.
    void listBatches();
    // Stages the undo of `batchID` or, refused, says why at `at`.
    void undo(const QString& batchID, const QString& at);
    void setRefusal(std::optional<std::pair<QString, QString>> refusal);

    Followed<KivoViewModel> model_{this};
    // The view model's history and tray, followed with it.
    Followed<HistoryFeature> history_{this};
    Followed<QuickMoveFeature> tray_{this};
    // Where the last undo was refused, and why.
    std::optional<std::pair<QString, QString>> refusal_;
    KeyedListModel batches_;
    int batchLimit_;
    int revision_ = 0;
};

} // namespace kivo
