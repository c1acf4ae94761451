#pragma once

#include "core/ai/ai_state.h"
#include "core/models/app_state.h"
#include "core/models/file_record.h"
#include "core/operations/journal_entry.h"
#include "core/operations/recovery_note.h"
#include "core/studio/project_name_suggestion.h"
#include "core/studio/studio_state.h"
#include "core/studio/zip_cleanup_ledger.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kivo {

// Everything the interface shows, as one consistent value: the view model copies it whole.
struct Snapshot {
    AppState state;
    // Shared, not copied: the engine keeps the same list until the files or the projects change.
    QList<Classification> files;
    std::vector<JournalEntry> history; // the journal's entries, unchanged, in journal order
    QStringList messages;
    QStringList issues;
    // What the scan's reconciliation finished or recovered on its own, and journal records it could not
    // read: told once, where the user looks first. Empty after any other call.
    std::vector<RecoveryNote> recovery;
    StudioState studio;
    std::vector<FileRecord> inventory;
    std::optional<Uuid> inventoryProject;
    std::vector<JournalEntry> handoffs;
    std::vector<ProjectNameSuggestion> nameSuggestions;
    AIState ai;
    bool aiHasKey = false;
    // Only whether a key for this run is held; the key itself never leaves the engine.
    bool aiSessionKey = false;
    std::optional<QString> aiStorageIssue;
    std::optional<QString> zipCleanupStatus;
    std::vector<ZipCleanupEvent> zipCleanupEvents;
    bool canUndoTrash = false;
    // Why nothing can be written to the data folder now (a full disk, a read-only volume): the engine
    // shows its data and changes nothing until it can write again. None while it can.
    std::optional<QString> readOnly;
};

} // namespace kivo
