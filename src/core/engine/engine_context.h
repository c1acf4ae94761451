#pragma once

#include "core/base/uuid.h"
#include "core/engine/access_session.h"
#include "core/engine/snapshot.h"
#include "core/models/app_state.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace kivo {

// What a service of the engine reads of the rest of it: the state document, the answer every call
// gives, and the few steps of other services it builds on. The engine is the one implementation.
class EngineContext {
public:
    virtual const AppState& state() const = 0;
    // The current state of everything, carrying the given texts.
    virtual Snapshot snapshot(QStringList messages = {}, QStringList issues = {}) = 0;
    // The watched files that might still need advice, newest first, without those whose name the user
    // deferred.
    virtual std::vector<FileRecord> automaticAICandidates() = 0;
    // The project when it exists and a project home the session opened holds its folder.
    virtual std::optional<Project> reachableProject(const Uuid& projectID, const AccessScope& scope) const = 0;
    // The documents classification reads changed: files are classified again when next asked for.
    virtual void forgetClassifications() = 0;
    // Refreshes the session's grants and stores those that moved, with the projects under a moved home.
    virtual void refreshGrants(AccessSession& session) = 0;
    // Moves a file the caller has checked to the desktop's Trash and takes it out of every list.
    virtual void trashAndForget(const FilePath& file) = 0;
    // Files `file` into a project as the user chose it, and learns from it.
    virtual Snapshot feedback(const FileRecord& file, const Uuid& projectID, Category category,
                              const std::optional<Uuid>& rejected) = 0;

protected:
    ~EngineContext() = default;
};

} // namespace kivo
