#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <array>
#include <optional>
#include <vector>

namespace kivo {

// A folder creation makes a folder a move needs; a folder removal takes away, as part of an undo, a
// folder that the undone batch created (its `reverses`), once the undo has emptied it. Folder
// operations are the executor's own: never part of a plan the user reviews.
enum class OperationType { move, rename, undo, createDirectory, removeDirectory };

enum class OperationStatus { planned, started, completed, failed, undone };

// One planned file change. `expected` is the identity the source must still have when it runs
// (absent only for folder operations); `reverses` names the completed operation an undo reverses, or
// the folder creation a folder removal takes back. A folder operation names the parent folder as
// `source` and the folder it creates or removes as `destination`.
struct PlannedOperation {
    Uuid id;
    Uuid batchID;
    FilePath source;
    FilePath destination;
    std::optional<FileIdentity> expected;
    OperationType type = OperationType::move;
    std::optional<Uuid> reverses;

    bool operator==(const PlannedOperation&) const = default;

    static auto jsonFields() {
        using P = PlannedOperation;
        using json::field;
        return std::tuple{field("id", &P::id),
                          field("batchID", &P::batchID),
                          field("source", &P::source),
                          field("destination", &P::destination),
                          field("expected", &P::expected),
                          field("type", &P::type),
                          field("reverses", &P::reverses)};
    }
};

// A batch the user reviews and runs together; planners give it the id of its operations' batch.
struct OperationPlan {
    Uuid id;
    Instant createdAt;
    std::vector<PlannedOperation> operations;

    // Created now.
    static OperationPlan make(Uuid id, std::vector<PlannedOperation> operations) {
        return OperationPlan{id, Instant::now(), std::move(operations)};
    }

    bool operator==(const OperationPlan&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &OperationPlan::id), field("createdAt", &OperationPlan::createdAt),
                          field("operations", &OperationPlan::operations)};
    }
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::OperationType> {
    static constexpr std::array values{std::pair{kivo::OperationType::move, "move"},
                                       std::pair{kivo::OperationType::rename, "rename"},
                                       std::pair{kivo::OperationType::undo, "undo"},
                                       std::pair{kivo::OperationType::createDirectory, "createDirectory"},
                                       std::pair{kivo::OperationType::removeDirectory, "removeDirectory"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::OperationStatus> {
    static constexpr std::array values{
        std::pair{kivo::OperationStatus::planned, "planned"}, std::pair{kivo::OperationStatus::started, "started"},
        std::pair{kivo::OperationStatus::completed, "completed"}, std::pair{kivo::OperationStatus::failed, "failed"},
        std::pair{kivo::OperationStatus::undone, "undone"}};
};
