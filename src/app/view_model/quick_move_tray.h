#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/operations/plan.h"

#include <QString>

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
OperationPlan addMove(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now);

// A whole plan (the clean-up or an undo) joins the tray. A plan of moves keeps the moves the user placed
// by hand and adds its own only for the other files; any other plan replaces the tray.
OperationPlan addPlan(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now);

// Whether `name` may replace the file name of `move`: a valid name with exactly the source's
// extension, letter case included.
bool acceptsName(const PlannedOperation& move, const QString& name);

// The tray with one move's destination given a new file name in the same folder.
OperationPlan renamed(const OperationPlan& tray, const Uuid& operationID, const QString& name, Instant now);

// The plan, same id, without the operations of that id.
OperationPlan without(const OperationPlan& plan, const Uuid& operationID, Instant now);

} // namespace kivo::QuickMoveTray
