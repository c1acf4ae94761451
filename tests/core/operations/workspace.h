#pragma once

#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/operations/operation_executor.h"
#include "support/crash_child.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace kivo::testing {

// A watched folder "Inbox" and a project home "Projects" holding one job with only its "Working"
// folder, and the journal in a data folder beside them. Files are written an hour ago, so the
// validator's stability interval never refuses them.
struct Workspace {
    TempDir dir;
    FilePath inbox = dir / "Inbox";
    FilePath home = dir / "Projects";
    FilePath job = home.appending("Job");
    FilePath journalPath = dir / "Data/journal.json";
    FilePath journalLogPath = dir / "Data/journal.json.log"; // the journal's changes since its last checkpoint
    AccessScope scope{{inbox}, {home}};

    Workspace() {
        makeFolder(inbox);
        makeFolder(job.appending("Working"));
    }

    FilePath file(const QString& name, const QByteArray& bytes = "bytes") const {
        const FilePath path = inbox.appending(name);
        writeFile(path, bytes);
        setModificationTime(path, static_cast<double>(std::time(nullptr) - 3600));
        return path;
    }

    OperationExecutor executor() const { return OperationExecutor(OperationJournal(journalPath)); }

    // A move planned now, expecting the source as it is at this moment.
    static PlannedOperation move(const Uuid& batch, const FilePath& source, const FilePath& destination,
                                 OperationType type = OperationType::move) {
        return PlannedOperation{newUuid(), batch, source, destination, Metadata::identity(source), type, std::nullopt};
    }
};

} // namespace kivo::testing
