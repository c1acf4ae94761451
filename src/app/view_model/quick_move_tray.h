#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// How the sorting page's tray of pending moves changes. Every rebuilt tray is a new plan created at
// `now`, and every operation in it carries the tray's id as its batch id, so the tray runs, and is
// undone, as one batch.
namespace kivo::QuickMoveTray {

// The destinations the tray has already promised, in tray order, so the engine numbers the next
// structured name past them.
std::vector<FilePath> reservedDestinations(const std::optional<OperationPlan>& tray);

// A one-file plan dropped on a project joins the tray: an earlier move of the same file gives way to
// the new one, which goes to the end; moves of other files stay; anything that is not a move goes.
// A new move whose destination another move of the tray holds is numbered apart
// (PlanDestinations::distinct), here and in addPlan.
OperationPlan addMove(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now);

// A whole plan (the clean-up or an undo) joins the tray. A plan of moves keeps the moves the user placed
// by hand and adds its own only for the other files; any other plan replaces the tray.
OperationPlan addPlan(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now);

// Whether `name` may replace the file name of `move`: a valid name with exactly the source's
// extension, letter case included.
bool acceptsName(const PlannedOperation& move, const QString& name);

// The tray with one move's destination given a new file name in the same folder.
OperationPlan renamed(const OperationPlan& tray, const Uuid& operationID, const QString& name, Instant now);

// The plan, same id, without the operations of those ids.
OperationPlan without(const OperationPlan& plan, const QSet<Uuid>& operationIDs, Instant now);

// A check that holds its operation back only because the file was changed moments ago: it passes by
// itself once the file has been left alone long enough, and keeps no other operation from running.
bool held(const ValidationResult& check);

// A check that holds its operation back because a granted folder it touches cannot be opened (renamed
// or moved outside the program): it passes once the user grants the folder again, and keeps no other
// operation from running.
bool waitsForFolder(const ValidationResult& check);

// How many of the tray's `operations` may run now: those whose check passed, provided every operation
// has its check and every other check only holds its operation back. 0 when the tray cannot run.
int runnable(int operations, const std::vector<ValidationResult>& checks);

// What of the tray runs now, by its checks (in plan order, one per operation): the operations not held
// back (changed moments ago, or waiting for their folder), under the tray's id. The others wait in the
// tray.
OperationPlan running(const OperationPlan& tray, const std::vector<ValidationResult>& checks);

// When the file of the earliest held operation will have been left alone for `stabilityInterval`
// seconds; none when nothing is held.
std::optional<Instant> heldUntil(const std::vector<ValidationResult>& checks, double stabilityInterval);

// What is left of the tray's error line once the engine has looked at the folders again: the lines
// it still reports among its `issues`; none when it reports none of them.
std::optional<QString> stillReported(const QString& error, const QStringList& issues);

// The tray without the moves whose file is no longer among the waiting `files`: gone from its folder
// since it was chosen. Other operations stay, and so do the moves whose `checks` say they wait for
// their folder: a scan cannot see into a folder it cannot open, so their files only seem gone.
OperationPlan withoutVanished(const OperationPlan& tray, const QList<Classification>& files, Instant now,
                              const std::vector<ValidationResult>& checks = {});

// A tray that was running when the program ended (it is saved until its run answers), once the next
// start's scan has reconciled the journal: the operations the journal records as done leave it, and
// every other one stays to be checked afresh, in a new batch (PlanRemainder). None when the journal
// knows none of the tray's operations: it never ran.
struct Resumed {
    OperationPlan rest; // may hold no operation: all were done
    int done = 0;
};
std::optional<Resumed> resumed(const OperationPlan& tray, const std::vector<JournalEntry>& history, Instant now);

} // namespace kivo::QuickMoveTray
