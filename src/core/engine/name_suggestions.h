#pragma once

#include "core/engine/access_session.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/operations/plan.h"
#include "core/persistence/local_store.h"
#include "core/studio/project_name_suggestion.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kivo {

// Better names for unclearly named files inside project folders: the suggestions the last scan found,
// and the ones the user put off for a day ("deferred-names.json", which only this service writes).
class NameSuggestions {
public:
    NameSuggestions(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine);

    // Looks through the approved projects' folders again.
    Snapshot refreshNameSuggestions();
    // Hides the suggestion for a day.
    Snapshot deferName(const ProjectNameSuggestion& suggestion);
    // The rename the suggestion stands for, while its project is still where it was.
    OperationPlan suggestedRename(const ProjectNameSuggestion& suggestion) const;

    // Reads the approved projects' folders (a bounded number) and suggests names; answers what could
    // not be read.
    QStringList collect(const AccessScope& scope);
    // Whether the user put the file's current version off and the day is not over.
    bool deferred(const FileRecord& file, Instant now) const;
    // The unclearly named files the last look found in project folders, for online advice.
    const std::vector<FileRecord>& unclearProjectFiles() const { return unclearProjectFiles_; }
    void releaseUnclearProjectFiles() { unclearProjectFiles_.clear(); }
    // Drops the suggestions for files that are gone.
    void forget(const std::function<bool(const FilePath&)>& gone);
    void describe(Snapshot& snapshot) const;

private:
    const EngineServices& services_;
    EngineContext& engine_;
    std::unique_ptr<LocalStore<std::map<QString, Instant>>> store_;
    std::map<QString, Instant> deferred_;
    std::vector<ProjectNameSuggestion> suggestions_;
    std::vector<FileRecord> unclearProjectFiles_;
};

} // namespace kivo
