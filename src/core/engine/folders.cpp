#include "core/engine/folders.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/file_scanner.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace kivo {

Folders::Folders(const EngineServices& services, EngineWorker& engine) : services_(services), engine_(engine) {}

Snapshot Folders::scan() {
    engine_.service<Studio>().releaseInventory();

    AccessSession session(engine_.state().grants);
    // Read-only, the scan only reads: the journals stay unsettled, private staging is not swept, and
    // new project folders are found again by the scan that can save them.
    const bool writable = engine_.writable();
    QStringList issues;
    if (writable) {
        refreshGrants(session);
    }

    // What the start settled or brought back on its own is told where the user looks first (the sorting
    // page's notice, the batch in History), not among the issues.
    // Each is kept until the view model's session keeps it (OwedNotices), so every scan tells them.
    QStringList messages;
    Plans& plans = engine_.service<Plans>();
    if (writable) {
        std::vector<RecoveryNote> settled;
        messages = plans.reconcile(session.scope, &settled);
        for (RecoveryNote& note : settled) {
            plans.owedNotices().owe(std::move(note));
        }
        plans.recoverSavedPlans(session.scope);
        QStringList handedOff;
        messages += engine_.service<Handoff>().reconcile(handedOff);
        for (QString& notice : handedOff) {
            plans.owedNotices().owe(RecoveryNote{std::nullopt, std::move(notice)});
        }
    }

    ScanResult scanned = FileScanner().scan(session.scope.watched);
    list(std::move(scanned.files));

    AppState copy = engine_.state();
    if (writable && registerProjectFolders(session.scope, copy)) {
        // The files are only looked at here: a state that cannot be saved keeps the scan's answer.
        try {
            engine_.commit(std::move(copy));
        } catch (const std::exception& error) {
            issues << errorText(error);
        }
    }

    issues += session.errors;
    issues += scanned.errors;
    issues += scanned.danglingLinks;
    issues += engine_.service<NameSuggestions>().collect(session.scope);
    if (writable) {
        messages += engine_.maintainTemporaryStorage();
    }
    Snapshot snapshot = engine_.snapshot(std::move(messages), std::move(issues));
    snapshot.recovery = plans.owedNotices().all();
    return snapshot;
}

bool Folders::registerProjectFolders(const AccessScope& scope, AppState& copy) {
    bool changed = false;
    for (const FilePath& home : scope.homes) {
        // What cannot be read below the home is named by the home, which the scan then reports.
        try {
            FolderReader reader(home);
            FolderEntry entry;
            while (reader.next(entry)) {
                if (entry.hidden()) {
                    continue;
                }
                // Only real folders become projects: files, links (never followed) and anything else
                // are skipped. Linux has no bundle folders, so no folder counts as a package.
                struct stat info {};
                const std::string name(entry.bytes);
                if (::fstatat(reader.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                    throwSystemError();
                }
                if (!S_ISDIR(info.st_mode)) {
                    continue;
                }
                const FilePath child = home.appending(entry.name());
                auto existing = std::find_if(copy.projects.begin(), copy.projects.end(), [&](const Project& project) {
                    return project.destinationFolder == child;
                });
                if (existing != copy.projects.end()) {
                    if (!existing->folderColor) {
                        if (auto colour = services_.detectFolderColor(child)) {
                            existing->folderColor = colour;
                            changed = true;
                        }
                    }
                    continue;
                }
                Project project = Project::make(child.name(), child);
                project.createdAt = services_.clock();
                project.folderColor = services_.detectFolderColor(child);
                copy.projects.push_back(std::move(project));
                changed = true;
            }
        } catch (const SystemError& error) {
            throw error.naming(home.name());
        }
    }
    return changed;
}

Snapshot Folders::addGrant(const FolderGrant& grant) {
    AppState copy = engine_.state();
    auto& grants = copy.grants;
    std::erase_if(grants, [&](const FolderGrant& other) {
        const bool otherHome =
            grant.role == FolderGrant::Role::projectHome && other.role == FolderGrant::Role::projectHome;
        const bool sameFolder = other.displayPath == grant.displayPath && other.role == grant.role;
        return other.id == grant.id || otherHome || sameFolder;
    });
    grants.push_back(grant);
    engine_.commit(std::move(copy));
    return scan();
}

Snapshot Folders::removeGrant(const Uuid& grantID) {
    AppState copy = engine_.state();
    std::erase_if(copy.grants, [&](const FolderGrant& grant) { return grant.id == grantID; });
    engine_.commit(std::move(copy));
    return scan();
}

Snapshot Folders::updateSettings(Settings settings) {
    if (!settings.thresholds.valid()) {
        throw KivoError(QStringLiteral("Probably must be below Ready, and thresholds must be between 1 and 100."));
    }
    ZipCleanup::RuleChange zipChange = engine_.service<ZipCleanup>().changeRule(settings.zipCleanupRule);
    settings.zipCleanupRule = zipChange.rule;
    AppState copy = engine_.state();
    copy.settings = std::move(settings);
    // A new ZIP rule moves files to the Trash on its own: it takes effect only once it is saved.
    if (zipChange.ledger) {
        engine_.commit(std::move(copy));
    } else {
        engine_.commitOrKeep(std::move(copy));
    }
    // The ledger on disk may already be the new one, but it is adopted with its status only once the
    // settings that name its rule are saved too.
    engine_.service<ZipCleanup>().adopt(std::move(zipChange));
    return engine_.snapshot();
}

Classification Folders::dropped(const FilePath& url) {
    AccessSession session(engine_.state().grants);
    const FilePath folder = url.parent();
    if (std::ranges::find(session.scope.watched, folder) == session.scope.watched.end() ||
        url.name().startsWith(u'.')) {
        throw KivoError(
            QStringLiteral("Drop a visible file from an approved watched folder. Add its folder in Settings first."));
    }
    PathSafety::noSymbolicComponents(url);
    FileRecord record = namingFailures(url.name(), [&] { return Metadata::record(url, folder); });
    forgetClassifications();
    std::erase_if(files_, [&](const FileRecord& file) { return file.url == url; });
    files_.push_back(std::move(record));
    for (const Classification& classification : classifications()) {
        if (classification.file.url == url) {
            return classification;
        }
    }
    throw KivoError(QStringLiteral("This file is ignored. Restore ignored files in Settings first."));
}

void Folders::forgetFile(const FilePath& path) {
    forget([&](const FilePath& file) { return file == path; });
    engine_.service<Studio>().forget([&](const FilePath& file) { return file == path; });
    engine_.service<NameSuggestions>().forget([&](const FilePath& file) { return file == path; });
}

void Folders::forget(const std::function<bool(const FilePath&)>& gone) {
    forgetClassifications();
    std::erase_if(files_, [&](const FileRecord& file) { return gone(file.url); });
}

Snapshot Folders::refreshForAI() {
    AccessSession session(engine_.state().grants);
    // Every minute: also where a read-only engine finds that it can write again.
    const bool writable = engine_.writable();
    if (writable) {
        refreshGrants(session);
    }
    ScanResult scanned = FileScanner().scan(session.scope.watched);
    // An unchanged folder keeps its classifications: this refresh runs every minute.
    if (!lists(scanned.files)) {
        list(std::move(scanned.files));
    }
    QStringList issues = session.errors;
    issues += scanned.errors;
    issues += scanned.danglingLinks;
    issues += engine_.service<NameSuggestions>().collect(session.scope);
    QStringList messages = writable ? engine_.maintainTemporaryStorage() : QStringList();
    return engine_.snapshot(std::move(messages), std::move(issues));
}

void Folders::refreshGrants(AccessSession& session) {
    AppState copy = engine_.state();
    bool changed = false;
    for (const FolderGrant& refreshed : session.refreshed) {
        auto stored = std::find_if(copy.grants.begin(), copy.grants.end(),
                                   [&](const FolderGrant& grant) { return grant.id == refreshed.id; });
        if (stored == copy.grants.end() ||
            (stored->bookmark == refreshed.bookmark && stored->displayPath == refreshed.displayPath &&
             stored->role == refreshed.role)) {
            continue;
        }
        if (refreshed.role == FolderGrant::Role::projectHome && refreshed.displayPath != stored->displayPath) {
            // The home now lives elsewhere: its projects' folders move with it (nothing on disk moves).
            const FilePath oldHome = FilePath::absolute(stored->displayPath);
            const FilePath newHome = FilePath::absolute(refreshed.displayPath);
            for (Project& project : copy.projects) {
                if (!PathSafety::contains(project.destinationFolder, oldHome)) {
                    continue;
                }
                const QStringList tail = project.destinationFolder.components().mid(oldHome.components().size());
                const FilePath rebased = tail.isEmpty() ? newHome : newHome.appending(tail.join(u'/'));
                PathSafety::noSymbolicComponents(rebased);
                project.destinationFolder = rebased;
            }
        }
        *stored = refreshed;
        changed = true;
    }
    if (changed) {
        engine_.commit(std::move(copy));
    }
}

} // namespace kivo
