#pragma once

#include "core/base/errors.h"
#include "core/base/file_path.h"
#include "core/models/file_record.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace kivo::ProjectInventory {

// Every regular file of a project's tree, sorted by path, each record's sourceFolder being the folder
// that directly holds it. Strict where the peek is forgiving: whatever it cannot hand over (a link, a
// socket, a tree deeper than 24 levels or larger than 10,000 entries) fails the whole listing with
// a message that says what to fix, and nothing partial is returned. Hidden files are included;
// system litter is left out.
//
// The folders of one depth are listed by `jobs`, which runs job(0) … job(count − 1), as many at once
// as it likes, returns once every one that started has ended and throws the error of the lowest
// failing index; an empty one lists them one after the other. When the tree holds several faults,
// which one is reported may differ between runs.
using FolderJobs = std::function<void(std::size_t count, const std::function<void(std::size_t)>& job)>;
std::vector<FileRecord> read(const FilePath& folder, const FolderJobs& jobs = {});

// The refusal of a tree of more than 10,000 entries. Its text is the handoff's, where a partial
// listing would do the most harm; a tool with its own words for the limit catches this one.
class TooManyEntries : public KivoError {
public:
    TooManyEntries();
};

} // namespace kivo::ProjectInventory
