#pragma once

#include "core/ai/ai_project_context.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/access_scope.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// The first half of preparing a request: the file checked, the offered projects and the context
// decided. The preview is made between this and the second half, off the engine thread, so the
// second half checks the file again against the same folders and the settings' revision noted here.
struct AIPreparation {
    FileRecord file;
    // The folders the file was checked against.
    AccessScope scope;
    // The online-AI settings' revision when the preparation began.
    Uuid configurationRevision;
    std::vector<AIProjectContext> projects;
    std::optional<Uuid> knownProject;
    QString context;
};

} // namespace kivo
