#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One private stage proposed for removal, as it was when inspected.
struct AppTempCandidate {
    FilePath directory;
    std::vector<FileRecord> files; // every entry of the stage
    std::uint64_t device = 0;      // the stage folder's file-system number
    std::uint64_t inode = 0;
    // The archive its marker names; empty for a stage whose marker was never written.
    QString archiveName;

    const QString& id() const { return directory.path(); }
    bool operator==(const AppTempCandidate&) const = default;
};

// One entry of "Handoffs" that no clean-up may take, with what it holds and why it stays.
struct AppTempRetained {
    enum class Reason {
        // An unsettled handoff entry still refers to the stage: reconciliation needs it.
        awaitingReconciliation,
        // The stage's archive is no longer the one the staging area recorded.
        changedArchive,
        // The stage holds something the staging area did not write (a file, a marker not its own).
        foreignFiles,
        // Not a stage at all: a file or a link.
        notAStage,
        // It could not be read or judged (see the usage's issues).
        unreadable,
    };

    FilePath entry;
    // The sizes of what it holds; none when they were not measured (too many entries, unreadable).
    std::optional<std::uint64_t> bytes;
    Reason reason = Reason::foreignFiles;
    // The first ZIP file it holds, by name; empty when none.
    QString archiveName;

    const QString& id() const { return entry.path(); }
    bool operator==(const AppTempRetained&) const = default;
};

// What the data folder and its private staging take up, as the storage settings show it.
struct AppStorageUsage {
    std::uint64_t recordsBytes = 0;     // the program's own documents
    std::uint64_t temporaryBytes = 0;   // everything listed in "Handoffs" and its stages
    std::uint64_t reclaimableBytes = 0; // the proposed stages
    // Every entry of "Handoffs" not proposed: those the plan lists as retained, and the stages not yet
    // old enough for the caller.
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
    std::vector<AppTempRetained> retained;    // in listing order
    AppStorageUsage usage;

    bool operator==(const AppTempCleanupPlan&) const = default;
};

} // namespace kivo
