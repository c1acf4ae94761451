#pragma once

#include "core/base/errors.h"
#include "core/base/file_path.h"
#include "core/models/file_record.h"
#include "core/operations/batch_folders.h"

#include <optional>

namespace kivo {

// The lowest layer of every change inside the user's folders: moves one file or creates one folder
// through descriptors. It never follows a link on the way to a parent folder, checks the source
// against the expected identity right before the rename, never replaces an existing name, and has
// flushed the changed folder when it returns. No state, no journal, no safety rules of its own.
// Each change may be given the folders of its batch, which it then opens once for all of the batch's
// changes; without them, it opens the folders it needs for that change alone.
//
// A move flushes the destination's folder alone, also when it leaves another folder: once that flush
// returns, the file is on stable storage under its new name. On a file system that keeps a journal of
// its own (ext4, XFS, Btrfs) a rename is one transaction, and that flush commits all of it, the
// source's entry with the destination's, where a second flush would only wait for the disk again.
// Elsewhere a crash may at worst leave the file under both names, never under neither; a run cut
// short that way is found in both places by reconciliation and left for review.
class FileOperator {
public:
    // What a move throws when the source is not the file expected (gone, or changed): it changed
    // nothing, so its caller knows that the file stayed without looking again.
    class SourceChanged : public KivoError {
    public:
        SourceChanged();
    };

    // Moves `source` to `destination`. Without `expected`, the source's identity is read first and
    // the descriptor-level check compares against that read.
    void moveWithoutReplacement(const FilePath& source, const FilePath& destination,
                                const std::optional<FileIdentity>& expected) const;
    void moveWithoutReplacement(BatchFolders& folders, const FilePath& source, const FilePath& destination,
                                const std::optional<FileIdentity>& expected) const;

    // Creates the folder with mode 0755; an existing item of any kind under that name fails (EEXIST).
    void createDirectoryWithoutReplacement(const FilePath& folder) const;
    void createDirectoryWithoutReplacement(BatchFolders& folders, const FilePath& folder) const;

    // What removeDirectoryIfEmpty found: it removed the folder, nothing was there any more, or the
    // item under that name was kept (it holds something, or is no folder).
    enum class Removal { removed, absent, kept };

    // Removes the folder only while it is empty: the system itself refuses a folder that holds
    // anything, hidden entries included, and a link under that name is never followed.
    Removal removeDirectoryIfEmpty(const FilePath& folder) const;
};

} // namespace kivo
