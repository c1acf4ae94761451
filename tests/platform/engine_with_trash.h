#pragma once

#include "core/persistence/local_store.h"
#include "platform/trash/freedesktop_trash.h"
#include "scoped_environment.h"
#include "support/engine_fixture.h"

namespace kivo::testing {

// The engine with the desktop's own Trash, kept in a temporary home, and a project home holding
// "Poster" and "Brochure".
class EngineWithTrash : public EngineFixture {
protected:
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (dir / "share").path().toUtf8()};
    FilePath bin = dir / "share/Trash";

    void SetUp() override {
        makeFolder(home / "Poster");
        makeFolder(home / "Brochure");
        services.trash = std::make_shared<FreedesktopTrash>([this] { return now; });
        startWithFolders();
    }

    // Stops the engine, edits its state document as a person with a text editor could, and starts it.
    void restartWith(const std::function<void(AppState&)>& edit) {
        engine.reset();
        LocalStore<AppState> store(data / "state.json", DocumentBounds::state);
        AppState state = store.load(AppState());
        edit(state);
        store.save(state);
        start();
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
