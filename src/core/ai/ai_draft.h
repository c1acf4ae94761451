#pragma once

#include "core/ai/ai_project_context.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// A request prepared and waiting for the user's confirmation: everything that would leave the
// machine, shown before anything does. Lives in memory only; a draft is never stored.
struct AIDraft {
    AIDraft(FileRecord file, QByteArray jpeg, std::vector<AIProjectContext> projects, std::optional<Uuid> knownProject,
            QString context, Uuid configurationRevision)
        : id(newUuid()), file(std::move(file)), jpeg(std::move(jpeg)), projects(std::move(projects)),
          knownProject(std::move(knownProject)), context(std::move(context)),
          configurationRevision(configurationRevision) {}

    // New for every draft, so that two drafts of the same file are never taken for each other.
    Uuid id;
    // The file as scanned.
    FileRecord file;
    // The preview to send, at most 1,048,576 bytes.
    QByteArray jpeg;
    // The projects offered to the model.
    std::vector<AIProjectContext> projects;
    // The project whose folder already holds the file.
    std::optional<Uuid> knownProject;
    // The JSON context text that describes the file and the offered projects.
    QString context;
    // The online-AI settings' revision the draft was made under: a draft made under other settings is
    // not sent.
    Uuid configurationRevision;
    // The failed record this request is the one more attempt of: it makes way for the new record
    // when the request is sent, and not before, so a draft never sent leaves the failed card as it was.
    std::optional<Uuid> retrying;

    bool operator==(const AIDraft&) const = default;
};

} // namespace kivo
