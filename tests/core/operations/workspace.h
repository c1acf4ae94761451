#pragma once

#include "core/base/sys_calls.h"
#include "core/metadata/metadata.h"
#include "core/operations/operation_executor.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>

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

// Runs `work` in a child process that ends right after its `nth` call of kind `call`, as a crash
// there would. True when the child ended at that call, false when the work finished before it.
inline bool crashesAt(sys::Call call, int nth, const std::function<void()>& work) {
    constexpr int crashed = 86;
    const pid_t child = ::fork();
    if (child == 0) {
        sys::testing::exitAfterNth(call, nth, crashed);
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != crashed)) {
        throw std::runtime_error("the child process failed");
    }
    return WEXITSTATUS(status) == crashed;
}

} // namespace kivo::testing
