#pragma once

#include "core/engine/engine_worker.h"
#include "core/studio/folder_naming.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace kivo::testing {

// An engine over a watched inbox and a project home holding the project "Summer Sale", with
// dryRun off and a fixed clock.
class PlanEngineTest : public EngineFixture {
protected:
    FilePath projectFolder = home / "Summer Sale";

    void SetUp() override {
        makeFolder(projectFolder);
        startWithFolders();
        Settings settings = engine->state().settings;
        settings.dryRun = false;
        engine->service<Folders>().updateSettings(settings);
    }

    // Writes the file and dates it an hour back, so no check takes it for one still being written.
    static void put(const FilePath& path, const QByteArray& bytes) {
        writeFile(path, bytes);
        setModificationTime(path, double(QDateTime::currentSecsSinceEpoch() - 3600));
    }

    // Runs `plan` and answers its operation log at the longest it grew during the run. The run folds its
    // log into the journal when it ends; the log as it stood is what the program would have left had it
    // ended there.
    QByteArray runKeepingItsLog(const OperationPlan& plan) {
        const FilePath log = data / "journal.json.log";
        QByteArray whole;
        onClock = [&] {
            if (exists(log) && readFile(log).size() > whole.size()) whole = readFile(log);
        };
        engine->service<Plans>().run(plan);
        onClock = nullptr;
        return whole;
    }

    const Project& project() const {
        const auto& projects = engine->state().projects;
        return *std::find_if(projects.begin(), projects.end(),
                             [](const Project& p) { return p.name == QStringLiteral("Summer Sale"); });
    }

    // The waiting file's fingerprint as the last scan saw it.
    QString fingerprint(const QString& name) {
        engine->service<Folders>().scan();
        for (const Classification& item : engine->snapshot().files) {
            if (item.file.filename() == name) return item.file.fingerprint();
        }
        ADD_FAILURE() << "not scanned: " << name.toStdString();
        return {};
    }

    OperationPlan quickMove(const QString& name, std::vector<FilePath> reserved = {},
                            std::optional<QString> subfolder = std::nullopt) {
        return engine->service<Plans>().quickMovePlan(fingerprint(name), project().id, Category::working, true,
                                                      reserved, subfolder, true);
    }

    void setRule(const FilePath& folder, FolderNamingRule rule) {
        StudioState studio = engine->studio();
        if (!studio.namingRules) studio.namingRules.emplace();
        (*studio.namingRules)[FolderNaming::key(project().id, folder)] = rule;
        engine->service<Studio>().saveStudio(studio);
    }
};

} // namespace kivo::testing
