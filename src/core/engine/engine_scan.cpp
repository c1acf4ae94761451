/*
 * Runs the full scan and the changes to grants and settings around it. scan() opens the granted
 * folders, stores moved grants, reconciles earlier operations, reads the watched folders into
 * files_ and registers new project folders, gathering texts for the snapshot on the way. addGrant
 * and removeGrant commit their change and then scan; updateSettings commits without scanning.
 * State is edited on a copy and passed to commit, while a change to files_ stays in memory and
 * must drop the cached classifications with it.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/metadata/file_scanner.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace kivo {

Snapshot EngineWorker::scan() {
    studio_->releaseInventory();

    // Lives until the method returns, so the folders stay open for every step below.
    AccessSession session(state_.grants);
    refreshGrants(session);

    // Both reconciliations come before the folders are read, so files_ reflects any change they
    // make.
    QStringList messages = executor_->reconcile(session.scope);
    messages += handoff_->reconcile();

    ScanResult scanned = FileScanner().scan(session.scope.watched);
    files_ = std::move(scanned.files);
    cachedClassifications_.reset();

    // Copied only now because refreshGrants may have committed: an older copy would write the
    // former grants and project folders back.
    AppState copy = state_;
    if (registerProjectFolders(session.scope, copy)) {
        commit(std::move(copy));
    }

    // Startup issues are handed over once. A scan that throws before this line leaves them for the
    // next one.
    QStringList issues = std::exchange(startupIssues_, {});
    issues += session.errors;
    issues += scanned.errors;
    // Comes after the commit, when state_ already holds the projects this scan registered.
    issues += names_->collect(session.scope);
    messages += maintainTemporaryStorage();
    return snapshot(std::move(messages), std::move(issues));
}

// Looks at the direct children of each home and edits only the caller's copy; the result says
// whether there is anything to commit. An exception leaves the copy uncommitted, including
// projects already added to it.
bool EngineWorker::registerProjectFolders(const AccessScope& scope, AppState& copy) {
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
                // fstatat needs a terminated string, and the bytes are used as read from the
                // folder, without decoding. The name is resolved against the open folder, not
                // against the home's path.
                const std::string name(entry.bytes);
                if (::fstatat(reader.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                    throwSystemError();
                }
                if (!S_ISDIR(info.st_mode)) {
                    continue;
                }
                const FilePath child = home.appending(entry.name());
                // Matched by folder whatever the status, so the folder of an archived project is
                // not registered a second time.
                auto existing = std::find_if(copy.projects.begin(), copy.projects.end(), [&](const Project& project) {
                    return project.destinationFolder == child;
                });
                if (existing != copy.projects.end()) {
                    // A colour is looked up only while none is stored; one already there is kept.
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

Snapshot EngineWorker::addGrant(const FolderGrant& grant) {
    AppState copy = state_;
    auto& grants = copy.grants;
    // The new grant replaces one with the same id, one for the same folder and role, and, if it is
    // a project home, the former home. Adding home /b thus removes home /a, while a watched folder
    // /b stays, since its role differs.
    std::erase_if(grants, [&](const FolderGrant& other) {
        const bool otherHome =
            grant.role == FolderGrant::Role::projectHome && other.role == FolderGrant::Role::projectHome;
        const bool sameFolder = other.displayPath == grant.displayPath && other.role == grant.role;
        return other.id == grant.id || otherHome || sameFolder;
    });
    grants.push_back(grant);
    // Committed first because scan() opens the grants in state_. If the scan then throws, the new
    // grant remains.
    commit(std::move(copy));
    return scan();
}

// Projects under a removed home stay in the state; the scan that follows rebuilds files_ from the
// folders still granted.
Snapshot EngineWorker::removeGrant(const Uuid& grantID) {
    AppState copy = state_;
    std::erase_if(copy.grants, [&](const FolderGrant& grant) { return grant.id == grantID; });
    commit(std::move(copy));
    return scan();
}

Snapshot EngineWorker::updateSettings(Settings settings) {
    if (!settings.thresholds.valid()) {
        throw KivoError(QStringLiteral("Probably must be below Ready, and thresholds must be between 1 and 100."));
    }
    ZipCleanup::RuleChange zipChange = zip_->changeRule(settings.zipCleanupRule);
    // The rule stored is the one changeRule returned, which need not equal the one passed in.
    settings.zipCleanupRule = zipChange.rule;
    AppState copy = state_;
    copy.settings = std::move(settings);
    commit(std::move(copy));
    // The ledger on disk may already be the new one, but it is adopted with its status only once the
    // settings that name its rule are saved too.
    zip_->adopt(std::move(zipChange));
    return snapshot();
}

Classification EngineWorker::dropped(const FilePath& url) {
    AccessSession session(state_.grants);
    const FilePath folder = url.parent();
    if (std::ranges::find(session.scope.watched, folder) == session.scope.watched.end() ||
        url.name().startsWith(u'.')) {
        throw KivoError(
            QStringLiteral("Drop a visible file from an approved watched folder. Add its folder in Settings first."));
    }
    PathSafety::noSymbolicComponents(url);
    FileRecord record = namingFailures(url.name(), [&] { return Metadata::record(url, folder); });
    std::erase_if(files_, [&](const FileRecord& file) { return file.url == url; });
    files_.push_back(std::move(record));
    // Without this, the lookup below could answer from classifications made before the file was
    // added.
    cachedClassifications_.reset();
    for (const Classification& classification : classifications()) {
        if (classification.file.url == url) {
            return classification;
        }
    }
    throw KivoError(QStringLiteral("This file is ignored. Restore ignored files in Settings first."));
}

// Gathers the changes of all grants in one copy and commits once. If a moved project folder is
// refused on the way, nothing of the refresh is stored.
void EngineWorker::refreshGrants(AccessSession& session) {
    AppState copy = state_;
    bool changed = false;
    for (const FolderGrant& refreshed : session.refreshed) {
        auto stored = std::find_if(copy.grants.begin(), copy.grants.end(),
                                   [&](const FolderGrant& grant) { return grant.id == refreshed.id; });
        // Skips a grant no longer in the state and one whose three compared fields are unchanged,
        // so an ordinary refresh commits nothing.
        if (stored == copy.grants.end() ||
            (stored->bookmark == refreshed.bookmark && stored->displayPath == refreshed.displayPath &&
             stored->role == refreshed.role)) {
            continue;
        }
        if (refreshed.role == FolderGrant::Role::projectHome && refreshed.displayPath != stored->displayPath) {
            // The home now lives elsewhere: its projects' folders move with it (nothing on disk moves).
            const FilePath oldHome = FilePath::absolute(stored->displayPath);
            // Must run before the stored grant is overwritten below, which still holds the old
            // path.
            const FilePath newHome = FilePath::absolute(refreshed.displayPath);
            for (Project& project : copy.projects) {
                if (!PathSafety::contains(project.destinationFolder, oldHome)) {
                    continue;
                }
                // The part below the old home is put under the new one: with /u/Work moved to
                // /m/Work, /u/Work/A/B becomes /m/Work/A/B. A project whose folder is the home
                // itself has an empty tail and takes the new home's path.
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
        commit(std::move(copy));
    }
}

} // namespace kivo
