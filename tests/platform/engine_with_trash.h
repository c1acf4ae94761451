#pragma once

#include "core/engine/engine_worker.h"
#include "core/persistence/local_store.h"
#include "platform/trash/freedesktop_trash.h"
#include "scoped_environment.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivo::testing {

// An engine whose Trash is the desktop's own, kept in a temporary home, with a watched inbox, a
// project home holding "Poster" and "Brochure", and a clock the test sets.
class EngineWithTrash : public ::testing::Test {
protected:
    TempDir dir;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (dir / "share").path().toUtf8()};
    FilePath bin = dir / "share/Trash";
    FilePath inbox = dir / "Inbox";
    FilePath home = dir / "Projects";
    Instant now = Instant::fromUnixSeconds(1'800'000'000);
    // Called on every clock reading; lets a test act at a chosen moment inside an engine call.
    std::function<void()> onClock;
    std::shared_ptr<Trash> trash = std::make_shared<FreedesktopTrash>([this] { return now; });
    std::unique_ptr<EngineWorker> engine;

    void SetUp() override {
        makeFolder(home / "Poster");
        makeFolder(home / "Brochure");
        start();
        engine->addGrant(grantFor(inbox, FolderGrant::Role::watch));
        engine->addGrant(grantFor(home, FolderGrant::Role::projectHome));
    }

    void start() {
        EngineServices services;
        services.clock = [this] {
            if (onClock) onClock();
            return now;
        };
        services.trash = trash;
        engine = std::make_unique<EngineWorker>(dir / "Data", services);
    }

    // Stops the engine, edits its state document as a person with a text editor could, and starts it.
    void restartWith(const std::function<void(AppState&)>& edit) {
        engine.reset();
        LocalStore<AppState> store(dir / "Data/state.json");
        AppState state = store.load(AppState());
        edit(state);
        store.save(state);
        start();
    }

    Project stored(const QString& name) const {
        return *std::ranges::find(engine->state().projects, name, &Project::name);
    }

    FileRecord scanned(const QString& name) {
        for (const Classification& classification : engine->snapshot().files) {
            if (classification.file.filename() == name) return classification.file;
        }
        ADD_FAILURE() << "not scanned: " << name.toStdString();
        return {};
    }
};

} // namespace kivo::testing
