#include "core/engine/access_session.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/folder_bookmark.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace kivo {

namespace {

// On Linux a folder is reachable by its file permissions alone; there is no per-folder access to
// start or end. The session still keeps the list of folders it opened, so that a platform which
// does grant access per folder ends it in exactly one place.
bool startAccess(const FilePath&) {
    return true;
}

void endAccess(const FilePath&) {}

QString reconnectText(const FolderGrant& grant) {
    return QStringLiteral("Permission revoked or folder unavailable. Reconnect ") + grant.displayPath + u'.';
}

} // namespace

AccessSession::AccessSession(const std::vector<FolderGrant>& grants) {
    for (const FolderGrant& grant : grants) {
        open(grant);
    }
}

AccessSession::~AccessSession() {
    for (const FilePath& folder : started_) {
        endAccess(folder);
    }
}

void AccessSession::open(const FolderGrant& grant) {
    const qsizetype failedBefore = errors.size();
    openChecked(grant);
    if (errors.size() > failedBefore) {
        // Kept where the user granted it, so that a refused operation can say which folder it needs.
        if (const std::optional<FilePath> folder = FilePath::fromPath(grant.displayPath)) {
            scope.unreachable.push_back(*folder);
        }
    }
}

void AccessSession::openChecked(const FolderGrant& grant) {
    // A record that no longer names the folder it was made for (moved, deleted, replaced by another
    // folder or file of the same name) is never followed anywhere else: the user reconnects it.
    std::optional<FolderBookmark::Resolved> resolved;
    try {
        resolved = FolderBookmark::resolve(grant.bookmark);
    } catch (const std::exception& error) {
        // One grant's failure is its own: the session goes on with the others.
        errors.append(errorText(error, grant.displayPath));
        return;
    }
    if (!resolved || !startAccess(resolved->folder)) {
        errors.append(reconnectText(grant));
        return;
    }
    const FilePath& folder = resolved->folder;
    started_.push_back(folder);

    FolderGrant copy = grant;
    try {
        PathSafety::noSymbolicComponents(folder);
        struct stat info {};
        if (::stat(folder.nativeBytes().c_str(), &info) != 0) throwSystemError();
        if (!S_ISDIR(info.st_mode) || ::access(folder.nativeBytes().c_str(), R_OK) != 0) {
            errors.append(QStringLiteral("Folder unavailable: ") + grant.displayPath);
            return;
        }
        if (resolved->stale) {
            copy.bookmark = FolderBookmark::create(folder);
        }
    } catch (const std::exception& error) {
        errors.append(errorText(error, grant.displayPath));
        return;
    }

    copy.displayPath = folder.path();
    refreshed.push_back(copy);
    (grant.role == FolderGrant::Role::watch ? scope.watched : scope.homes).push_back(folder);
}

} // namespace kivo
