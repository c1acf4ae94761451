#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"

#include <vector>

// The polaroid tab's search for the picture a project changed last: every image file below the
// project's folder with the time its content was last written. Plain file-system reads, safe to run
// on any thread.
namespace kivo {

struct ImageCandidate {
    FilePath file;
    Instant modified;

    bool operator==(const ImageCandidate&) const = default;
};

namespace NewestImageSearch {

// Whether a file name ends in one of the picture extensions the search counts (png, jpg, jpeg,
// webp, heic, tiff, psd), in any case.
bool hasImageExtension(const QString& name);

} // namespace NewestImageSearch

// Every regular image file in the tree below `root`, newest first; of two with the same time, the one
// the walk met first. The walk lists each folder in code-point order of its names, so that order is
// the same on every file system. It never follows a symbolic link, skips hidden names and does not
// enter hidden folders, skips names that are not UTF-8, and enters no folder that is already on the
// way down to it (a bind mount can show a folder inside itself). A root that cannot be opened, or an
// entry that cannot be read, gives nothing and the walk goes on.
std::vector<ImageCandidate> newestImageCandidates(const FilePath& root);

} // namespace kivo
