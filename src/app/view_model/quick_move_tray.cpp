#include "app/view_model/quick_move_tray.h"

#include "core/models/file_record.h"
#include "core/operations/path_safety.h"

#include <algorithm>

namespace kivo::QuickMoveTray {

namespace {

bool isMove(const PlannedOperation& operation) {
    return operation.type == OperationType::move;
}

std::vector<PlannedOperation> movesOf(const std::optional<OperationPlan>& tray) {
    std::vector<PlannedOperation> moves;
    if (tray) {
        std::copy_if(tray->operations.begin(), tray->operations.end(), std::back_inserter(moves), isMove);
    }
    return moves;
}

// The operations under one batch: the tray's.
OperationPlan batch(const Uuid& id, std::vector<PlannedOperation> operations, Instant now) {
    for (PlannedOperation& operation : operations) {
        operation.batchID = id;
    }
    return OperationPlan{id, now, std::move(operations)};
}

QString extensionOf(const QString& name) {
    return splitName(name).extension.value_or(QString());
}

} // namespace

std::vector<FilePath> reservedDestinations(const std::optional<OperationPlan>& tray) {
    std::vector<FilePath> destinations;
    if (tray) {
        for (const PlannedOperation& operation : tray->operations) {
            destinations.push_back(operation.destination);
        }
    }
    return destinations;
}

OperationPlan addMove(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now) {
    std::vector<PlannedOperation> operations = movesOf(tray);
    if (!incoming.operations.empty()) {
        const FilePath& source = incoming.operations.front().source;
        std::erase_if(operations,
                      [&](const PlannedOperation& operation) { return operation.source == source; });
    }
    operations.insert(operations.end(), incoming.operations.begin(), incoming.operations.end());
    // A tray that holds an undo (or nothing) is not the user's sorting batch: the drop starts a new one.
    const bool trayIsSorting = tray && !tray->operations.empty() && isMove(tray->operations.front());
    return batch(trayIsSorting ? tray->id : incoming.id, std::move(operations), now);
}

OperationPlan addPlan(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now) {
    const bool incomingMoves = !incoming.operations.empty() && isMove(incoming.operations.front());
    const std::vector<PlannedOperation> kept =
        incomingMoves ? movesOf(tray) : std::vector<PlannedOperation>{};
    std::vector<PlannedOperation> operations = kept;
    for (const PlannedOperation& fresh : incoming.operations) {
        const bool placedByHand = std::any_of(kept.begin(), kept.end(), [&](const PlannedOperation& move) {
            return move.source.path() == fresh.source.path();
        });
        if (!placedByHand) {
            operations.push_back(fresh);
        }
    }
    return batch(kept.empty() ? incoming.id : tray->id, std::move(operations), now);
}

bool acceptsName(const PlannedOperation& move, const QString& name) {
    return PathSafety::validName(name) && extensionOf(name) == extensionOf(move.source.name());
}

OperationPlan renamed(const OperationPlan& tray, const Uuid& operationID, const QString& name, Instant now) {
    std::vector<PlannedOperation> operations = tray.operations;
    for (PlannedOperation& operation : operations) {
        if (operation.id == operationID) {
            operation = PlannedOperation{operation.id,       tray.id,
                                         operation.source,   operation.destination.parent().appending(name),
                                         operation.expected, OperationType::move,
                                         std::nullopt};
        }
    }
    return OperationPlan{tray.id, now, std::move(operations)};
}

OperationPlan without(const OperationPlan& plan, const Uuid& operationID, Instant now) {
    std::vector<PlannedOperation> operations = plan.operations;
    std::erase_if(operations, [&](const PlannedOperation& operation) { return operation.id == operationID; });
    return OperationPlan{plan.id, now, std::move(operations)};
}

} // namespace kivo::QuickMoveTray
