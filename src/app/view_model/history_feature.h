#pragma once

// The journal as the history page, the menu and the popover read it (`viewModel.history`): its entries
// and their batches, the batches the undo commands offer, and the actions that open a review from it:
// a batch's undo in the sorting page's tray, a finished rename renamed again in the plan sheet.

#include "app/view_model/published_property.h"
#include "core/engine/snapshot.h"
#include "core/operations/history_index.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

namespace kivo {

class ReviewFeature;

class HistoryFeature : public QObject {
    Q_OBJECT

    // The journal as the engine said last, and its batches (HistoryIndex), replaced together and only
    // when the journal changed.
    KIVO_PUBLISHED(std::vector<JournalEntry>, entries, setEntries);
    KIVO_PUBLISHED(std::vector<HistoryBatch>, groups, setGroups);
    // Batch ids as text, empty for none: the menu command's and the popover's choices (ShellChoices).
    Q_PROPERTY(QString latestMoveBatch READ latestMoveBatch NOTIFY undoChoicesChanged)
    Q_PROPERTY(QString popoverUndoBatch READ popoverUndoBatch NOTIFY undoChoicesChanged)

public:
    // Opens its renames in `review`.
    explicit HistoryFeature(ReviewFeature& review);

    // Heard before the view model's state, so that views that read the journal when the state changes
    // read the new one.
    static constexpr bool followsBeforeState = true;

    // Takes the journal of a snapshot, and its recovery notes about a batch; regrouping it only pays
    // when it changed.
    void follow(const Snapshot& snapshot);

    // What a start settled or recovered on its own for a batch (the folders it removed for an undo cut
    // short, a batch it brought back from the disk), by batch, for as long as the program runs: the
    // batch's row tells it. Changes with `groups`.
    const std::map<Uuid, QStringList>& notes() const { return notes_; }

    QString latestMoveBatch() const;
    QString popoverUndoBatch() const;
    Q_SIGNAL void undoChoicesChanged();

    // The batch the sorting page's tray offers to undo, which the popover offers first.
    void offerTrayUndo(std::optional<Uuid> batchID);
    // The undo of a batch (id text; nothing for a text that is no id), asked of the tray.
    Q_INVOKABLE void prepareUndoBatch(const QString& batchID);
    // The tray stages the undo of `batchID`.
    Q_SIGNAL void undoAsked(kivo::Uuid batchID);
    // A finished rename named again, as a plan for review.
    void prepareRename(JournalEntry entry, QString name);
    // prepareRename for views: the JournalEntry as a history entry row carries it, and the new name.
    Q_INVOKABLE void prepareRenameFrom(const QVariant& entry, const QString& name);

private:
    ReviewFeature& review_;
    std::optional<Uuid> trayUndoBatch_;
    std::map<Uuid, QStringList> notes_;
};

} // namespace kivo
