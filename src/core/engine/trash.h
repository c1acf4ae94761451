#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"

namespace kivo {

// The desktop's Trash, as the engine uses it. Items go there by rename only, so an item never leaves
// its volume and is never copied; the engine decides what may be trashed before it calls.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the file or folder into the Trash and returns where it now lies. Throws the system's error
    // (or KivoError) and leaves the item in place when it cannot be trashed by a rename.
    virtual FilePath moveToTrash(const FilePath& item) = 0;

    // Puts a trashed file back at `original`: a rename that never replaces anything, made only while
    // the trashed file still has the `expected` identity, after which the Trash forgets the item.
    // Throws, and leaves the item in the Trash, when any of that fails.
    virtual void restore(const FilePath& trashed, const FilePath& original, const FileIdentity& expected) = 0;
};

} // namespace kivo
