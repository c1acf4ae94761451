#pragma once

#include "core/engine/access_session.h"
#include "core/engine/duplicate_search.h"
#include "core/engine/engine_services.h"
#include "core/engine/snapshot.h"
#include "core/engine/trash.h"
#include "core/metadata/project_inventory.h"
#include "core/studio/file_group.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class EngineWorker;

// Projects, learning and the Trash: the user's projects and what the user taught about them, files
// and projects moved to the desktop's Trash (the last file can be brought back), and the duplicates
// in a project. None of them looks at the dry-run setting: the Trash and a new project folder act on
// the disk whatever it says.
class Projects {
public:
    Projects(const EngineServices& services, EngineWorker& engine);

    Snapshot saveProject(const Project& edited);
    Snapshot newProject(const QString& name, const QStringList& aliases);
    Snapshot trashProject(const Project& project);
    // The project when it exists and a project home the session opened holds its folder.
    std::optional<Project> reachableProject(const Uuid& projectID, const AccessScope& scope) const;

    // Files `file` into a project as the user chose it, and learns from it.
    Snapshot feedback(const FileRecord& file, const Uuid& projectID, Category category,
                      const std::optional<Uuid>& rejected);
    Snapshot leaveAlone(const FileRecord& file);
    Snapshot ignoreCluster(const QString& token);
    Snapshot restoreIgnored();
    Snapshot resetLearning();
    Snapshot reverseFeedback(const Uuid& feedbackID);

    Snapshot trashFile(const FileRecord& file);
    Snapshot undoLastTrash();
    // Moves a file the caller has checked to the desktop's Trash and takes it out of every list.
    void trashAndForget(const FilePath& file);

    // Duplicates in a project: the folder (the whole project when none) is checked and read here, and
    // the returned search does the reading of file contents wherever its caller runs it, so the engine
    // thread never waits for it; `listing` lists the folders of one depth side by side (one after the
    // other when empty). Changes no engine state and no file.
    DuplicateSearch gatherDuplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                     const ProjectInventory::FolderJobs& listing = {});
    // Both steps at once, on this thread, with the digests one after the other.
    std::vector<FileGroup> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                      const DuplicateFinder::Cancellation& cancellation = {});
    // Moves `remove` to the Trash once both copies are proven still byte-identical; `keep` is never
    // touched. Answers like trashFile, whose undo it shares.
    Snapshot trashDuplicate(const FileRecord& remove, const FileRecord& keep);

    void describe(Snapshot& snapshot) const;

private:
    Trash& trash() const;

    const EngineServices& services_;
    EngineWorker& engine_;
    std::optional<std::pair<FileRecord, FilePath>> lastTrashedFile_;
};

} // namespace kivo
