#pragma once

#include "core/engine/access_session.h"
#include "core/engine/engine_services.h"
#include "core/engine/snapshot.h"
#include "core/models/app_state.h"

#include <QList>

#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class EngineWorker;

// Scan and grants: the folders the user granted, the settings, and the files waiting in the watched
// folders with their classifications (kept until a document they are read from changes).
class Folders {
public:
    Folders(const EngineServices& services, EngineWorker& engine);

    Snapshot scan();
    Snapshot addGrant(const FolderGrant& grant);
    Snapshot removeGrant(const Uuid& grantID);
    Snapshot updateSettings(Settings settings);
    // A file dropped on the tile, classified at once.
    Classification dropped(const FilePath& url);
    // The light scan the online advice runs every minute.
    Snapshot refreshForAI();

    // Refreshes the session's grants and stores those that moved, with the projects under a moved home.
    void refreshGrants(AccessSession& session);
    const QList<Classification>& classifications();
    // The documents classification reads changed: files are classified again when next asked for.
    void forgetClassifications();
    // Takes a file that left its folder out of every in-memory list, so the next snapshot no longer
    // shows it without a rescan.
    void forgetFile(const FilePath& path);
    // Takes the waiting files that are gone out of the list; nothing else follows.
    void forget(const std::function<bool(const FilePath&)>& gone);
    void describe(Snapshot& snapshot);

private:
    bool registerProjectFolders(const AccessScope& scope, AppState& copy);
    // Takes the files a scan listed, to be classified when next asked for.
    void list(std::vector<FileRecord> records);
    // Whether the files the last scan listed are `records`, in their order.
    bool lists(const std::vector<FileRecord>& records) const;

    const EngineServices& services_;
    EngineWorker& engine_;
    // The files the last scan listed, each record held once. Until they are classified, their records
    // in the listing's order; once they are, a waiting file's record is the one in its classification
    // (the list every snapshot shares) and only the ignored files keep theirs, with their place in
    // the listing. A hundred thousand waiting files would otherwise be held twice.
    std::vector<FileRecord> files_;
    std::optional<QList<Classification>> classified_;
    std::vector<std::pair<std::size_t, FileRecord>> ignored_;
};

} // namespace kivo
