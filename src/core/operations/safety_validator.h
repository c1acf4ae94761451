#pragma once

#include "core/base/instant.h"
#include "core/operations/access_scope.h"
#include "core/operations/batch_folders.h"
#include "core/operations/plan.h"

#include <QString>

#include <optional>

namespace kivo {

// Decides whether one planned operation may run now: ten checks in a fixed order, stopping at the
// first that fails with its English message (KivoError). Errors of the file-system reads it makes pass
// through unchanged. It changes nothing and keeps nothing between calls; its answer holds only for the
// moment of the call. The executor asks it once for each operation of a batch, when the batch starts.
// Of what can change while the batch runs, the mover checks again at the rename what matters there (the
// source's identity, a taken name), reaching the folders through descriptors opened without links, and
// the system refuses the rest by itself (another mount, a folder that cannot be written); the source's
// identity is also asked again before a folder is made for a move (checkSourceUnchanged), so that a
// file changed in the meantime leaves no new folder behind.
struct SafetyValidator {
    // How long a file must have been left alone before it is moved or renamed.
    static constexpr double defaultStabilityInterval = 30;
    // The refusal of a file changed less than that long ago. It is the one refusal that passes by
    // itself, once the file has been left alone for long enough.
    static inline const QString possiblyActive = QStringLiteral("Possibly active — left untouched.");
    // The refusal of a file that is no longer the one planned (edited, or replaced by another of its
    // name). Checking it again as the file is now (Plans::asFilesAreNow) lifts it.
    static inline const QString sourceChanged =
        QStringLiteral("Source changed since the plan was created. File left untouched.");

    // The refusal of an operation that touches a granted folder the engine could not open: it names
    // the folder, so the user knows which one to grant again, and holds back only that operation.
    static QString folderUnreachable(const FilePath& folder);
    static bool refusesForUnreachableFolder(const QString& issue);
    // The folder such a refusal names, also on a line that names its files first; none for any other
    // text.
    static std::optional<QString> unreachableFolderIn(const QString& issue);

    double stabilityInterval = defaultStabilityInterval;

    void validate(const PlannedOperation& operation, const AccessScope& scope, Instant now = Instant::now()) const;
    // The same, reading through the batch's folders: what each folder tells is read once per batch,
    // and each path's last component once per check.
    void validate(const PlannedOperation& operation, const AccessScope& scope, BatchFolders& folders,
                  Instant now) const;

    // The identity check alone: throws what validate throws when the source is no longer the file
    // the plan expects, so that a file changed since the batch's checks is refused before anything is
    // made for it, and the batch goes on. Nothing for a folder creation.
    void checkSourceUnchanged(const PlannedOperation& operation, BatchFolders& folders) const;
};

} // namespace kivo
