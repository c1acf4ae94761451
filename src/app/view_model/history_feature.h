#pragma once

// The journal as the history page, the menu and the popover read it (`viewModel.history`): its entries
// and their batches, the batches the undo commands offer, and the actions that open a review from it:
// a batch's undo in the sorting page's tray, a finished rename renamed again in the plan sheet; and what
// a start found of the runs the program did not see to their end, which the sorting page and the studio
// tell until the user puts it away.

#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/engine/snapshot.h"
#include "core/operations/history_index.h"
#include "core/studio/notice_line.h"
#include "core/studio/workspace_session.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

namespace kivo {

class ActionRunner;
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
    // What the starts since the user last put it away told of runs cut short, batches brought back and
    // a journal not read whole, a line each in the order told. Saved with the session, so that a line
    // the user has not seen yet outlives the program's end.
    KIVO_NOTICE(startNotice, setStartNotice);

public:
    // Opens its renames in `review`; tells the engine, through `runner`, which of its start's lines
    // the session now keeps.
    HistoryFeature(ActionRunner& runner, ReviewFeature& review);

    // Heard before the view model's state, so that views that read the journal when the state changes
    // read the new one.
    static constexpr bool followsBeforeState = true;

    // Takes the journal of a snapshot, and its recovery notes: about a batch, and as lines of the
    // start's notice; regrouping it only pays when it changed.
    void follow(const Snapshot& snapshot);

    // Adds a line to the start's notice, unless it already holds it.
    void tell(const QString& line) { tell(NoticeLine{line, std::nullopt, std::nullopt, std::nullopt}); }
    void tell(NoticeLine line);
    // The lines whose offer lapsed (NoticeLines::settled): their rest no longer waits where it was left,
    // by `restWaits`, or their batch can no longer be undone, by the journal (once one was heard).
    void settle(const std::function<bool(const Uuid&)>& restWaits);
    // The user has read the start's notice: it goes, from the session too.
    Q_INVOKABLE void dismissStartNotice();
    // The part of the UI session this feature keeps: the start's notice not yet put away.
    void restoreFrom(const WorkspaceSession& saved);
    void saveInto(WorkspaceSession& session) const;
    // Something the session keeps changed.
    Q_SIGNAL void sessionChanged();

    // What a start settled or recovered on its own for a batch (the folders it removed for an undo cut
    // short, a batch it brought back from the disk), by batch, for as long as the program runs: the
    // batch's row tells it. Changes with `groups`.
    // A note that offers the batch's undo no longer does once the batch cannot be undone.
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
    void showLines();
    // Whether the journal as heard last can still undo `batch`.
    bool undoable(const Uuid& batch) const;
    // notes_ from the notes heard, as the journal stands.
    std::map<Uuid, QStringList> shownNotes() const;

    ActionRunner& runner_;
    ReviewFeature& review_;
    std::vector<NoticeLine> lines_;
    bool heard_ = false;
    std::map<Uuid, QStringList> heardNotes_;
    std::optional<Uuid> trayUndoBatch_;
    std::map<Uuid, QStringList> notes_;
};

} // namespace kivo
