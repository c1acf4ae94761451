#pragma once

#include "core/base/file_path.h"
#include "core/models/project.h"
#include "core/operations/access_scope.h"

#include <QStringList>

#include <vector>

namespace kivo {

// Opens every granted folder for the length of one engine operation. Each grant is resolved and
// checked; those that pass land in `scope` (watched folders and project homes, in grant order) and,
// as current copies, in `refreshed`; each one that fails leaves one text in `errors`, its folder as
// granted among the scope's unreachable folders, and does not stop the others. The operation that owns the session may
// adjust the three lists; saving `refreshed` is its business too.
class AccessSession {
public:
    explicit AccessSession(const std::vector<FolderGrant>& grants);
    ~AccessSession();

    AccessSession(const AccessSession&) = delete;
    AccessSession& operator=(const AccessSession&) = delete;

    AccessScope scope;
    std::vector<FolderGrant> refreshed;
    QStringList errors;

private:
    void open(const FolderGrant& grant);
    void openChecked(const FolderGrant& grant);

    // Folders whose access was started, in grant order, including those that failed a later check.
    std::vector<FilePath> started_;
};

} // namespace kivo
