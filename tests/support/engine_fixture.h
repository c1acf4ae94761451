#pragma once

#include "core/base/errors.h"
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/models/project.h"
#include "support/temp_dir.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo::testing {

// A grant for the folder (created when missing), as the folder chooser makes it.
inline FolderGrant grantFor(const FilePath& folder, FolderGrant::Role role) {
    makeFolder(folder);
    return FolderGrant{newUuid(), FolderBookmark::create(folder), folder.path(), role};
}

// The description of whatever `call` throws, or the empty text when it returns: lets one table hold
// accepted and refused calls, whichever layer refuses them.
template <class Call>
QString failure(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

// An engine on a temporary data folder with a watched inbox and a project home, and a clock the test
// sets. Tests fill `services` (Trash, file viewer) before they start the engine.
class EngineFixture : public ::testing::Test {
protected:
    TempDir dir;
    FilePath data = dir / "Data";
    FilePath inbox = dir / "Inbox";
    FilePath home = dir / "Projects";
    Instant now = Instant::fromUnixSeconds(1'800'000'000);
    // Called on every clock reading; lets a test act at a chosen moment inside an engine call.
    std::function<void()> onClock;
    EngineServices services;
    std::unique_ptr<EngineWorker> engine;

    // A new engine on the same data folder, as after a restart of the application.
    void start() {
        engine.reset();
        services.clock = [this] {
            if (onClock) onClock();
            return now;
        };
        engine = std::make_unique<EngineWorker>(data, services);
    }

    // A first start: the engine, then the inbox and the project home granted (each grant scans).
    void startWithFolders() {
        start();
        engine->service<Folders>().addGrant(grantFor(inbox, FolderGrant::Role::watch));
        engine->service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
    }

    // A file whose content is its name, written `age` seconds before the test's clock.
    void fileAt(const FilePath& path, double age) {
        writeFile(path, path.name().toUtf8());
        setModificationTime(path, (now - age).unixSeconds());
    }

    Project stored(const QString& name) const {
        return *std::ranges::find(engine->state().projects, name, &Project::name);
    }
};

} // namespace kivo::testing
