#pragma once

// STAND-IN, to be replaced: the private staging area's clean-up proposal belongs to the engine's
// side operations, which are not in the tree yet. The view model only holds it and hands it back, so
// the fields below are the proposal's shape and nothing more. When the engine's record lands, include
// its header wherever this one is included and delete this file.

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace kivo {

// One private stage the clean-up may remove, with the identity it had when it was inspected.
struct AppTempCandidate {
    FilePath directory;
    std::int64_t files = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const AppTempCandidate&) const = default;
};

struct AppStorageUsage {
    std::uint64_t recordsBytes = 0;
    std::uint64_t temporaryBytes = 0;
    std::uint64_t reclaimableBytes = 0;
    std::int64_t retainedFolders = 0;
    bool complete = true;
    QStringList issues;

    bool operator==(const AppStorageUsage&) const = default;
};

struct AppTempCleanupPlan {
    Uuid id;
    Instant created;
    std::vector<AppTempCandidate> candidates;
    AppStorageUsage usage;

    bool operator==(const AppTempCleanupPlan&) const = default;
};

} // namespace kivo
