/*
 * Moves a file to the Trash through the optional Trash service and offers a single level of undo.
 * trashFile stores the file's record together with the path the Trash returned, describe derives
 * canUndoTrash from that pair, and undoLastTrash uses it to put the file back and rescan. A later
 * trashFile overwrites the pair, so only the latest one can be undone, while trashAndForget leaves
 * it alone.
 */
#include "core/engine/projects.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/engine/engine_worker.h"
#include "core/engine/trash_texts.h"
#include "core/metadata/metadata.h"
#include "core/operations/trash_policy.h"

#include <sys/stat.h>

namespace kivo {

Trash& Projects::trash() const {
    if (!services_.trash) {
        throw KivoError(QStringLiteral("The Trash is unavailable. Nothing was moved."));
    }
    return *services_.trash;
}

void Projects::describe(Snapshot& snapshot) const {
    snapshot.canUndoTrash = lastTrashedFile_.has_value();
}

void Projects::trashAndForget(const FilePath& file) {
    trash().moveToTrash(file);
    engine_.service<Folders>().forgetFile(file);
}

Snapshot Projects::trashFile(const FileRecord& file) {
    AccessSession session(engine_.state().grants);
    const FilePath trashed = namingFailures(file.filename(), [&] {
        TrashPolicy::validateFile(file, session.scope);
        return trash().moveToTrash(file.url);
    });
    // Reached only after the move succeeded; a throw above leaves the earlier undo as it was.
    lastTrashedFile_ = std::pair{file, trashed};
    engine_.service<Folders>().forgetFile(file.url);
    return engine_.snapshot({TrashTexts::fileTrashed(file.filename())});
}

Snapshot Projects::undoLastTrash() {
    if (!lastTrashedFile_) {
        throw KivoError(QStringLiteral("Không còn tệp để khôi phục."));
    }
    const auto [original, trashed] = *lastTrashedFile_;
    {
        // The inner scope ends this session before the rescan, and loadInventory opens its own.
        AccessSession session(engine_.state().grants);
        if (!session.scope.allows(original.url)) {
            throw KivoError(QStringLiteral("Cấp lại quyền thư mục gốc để khôi phục."));
        }
        PathSafety::noSymbolicComponents(original.url.parent());
        PathSafety::noSymbolicComponents(trashed);
        namingFailures(original.filename(), [&] {
            if (Metadata::identity(trashed) != original.identity) {
                throw KivoError(TrashTexts::trashedFileChanged());
            }
            struct stat taken {};
            // lstat does not follow links, so even a dangling link at the old path counts as
            // taken.
            if (::lstat(original.url.nativeBytes().c_str(), &taken) == 0) {
                throw KivoError(TrashTexts::originalNameTaken());
            }
            // Never replaces: a name taken between the check above and the rename fails the rename.
            trash().restore(trashed, original.url, original.identity);
        });
    }
    // Every throw above skips this line, so a failed restore can be tried again.
    lastTrashedFile_.reset();
    // The scan drops any loaded inventory, so which project was loaded is read before it.
    const std::optional<Uuid> loaded = engine_.service<Studio>().inventoryProject();
    Snapshot scanned = engine_.service<Folders>().scan();
    if (!loaded) {
        return scanned;
    }
    Snapshot reloaded = engine_.service<Studio>().loadInventory(*loaded);
    // loadInventory returns a new snapshot, so the scan's recovery notes would be lost if they
    // were not carried over.
    reloaded.recovery = std::move(scanned.recovery);
    return reloaded;
}

} // namespace kivo
