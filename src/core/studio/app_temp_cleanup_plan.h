#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace kivo {

// One private stage proposed for removal, as it was when inspected.
struct AppTempCandidate {
    FilePath directory;
    std::vector<FileRecord> files; // every entry of the stage
    std::uint64_t device = 0;      // the stage folder's file-system number
    std::uint64_t inode = 0;

    const QString& id() const { return directory.path(); }
    bool operator==(const AppTempCandidate&) const = default;
};

// What the data folder and its private staging take up, as the storage settings show it.
struct AppStorageUsage {
    std::uint64_t recordsBytes = 0;     // the program's own documents
    std::uint64_t temporaryBytes = 0;   // everything listed in the stages
    std::uint64_t reclaimableBytes = 0; // the proposed stages
    std::int64_t retainedFolders = 0;
    // False when some part of the staging area could not be measured or judged.
    bool complete = true;
    QStringList issues;

    bool operator==(const AppStorageUsage&) const = default;
};

// One inspection's proposal, accepted for review for a limited time only.
struct AppTempCleanupPlan {
    Uuid id = newUuid();
    Instant created;
    std::vector<AppTempCandidate> candidates; // in listing order
    AppStorageUsage usage;

    bool operator==(const AppTempCleanupPlan&) const = default;
};

} // namespace kivo
