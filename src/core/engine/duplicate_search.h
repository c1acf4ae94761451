#pragma once

#include "core/engine/access_session.h"
#include "core/models/file_record.h"
#include "core/studio/duplicate_finder.h"
#include "core/studio/file_group.h"

#include <memory>
#include <utility>
#include <vector>

namespace kivo {

// A duplicate search gathered on the engine thread, ready to run anywhere: it owns the folder's
// records and keeps the folders' access open until it is dropped, and shares nothing with the engine,
// so the engine can serve other calls while a pool hashes the files.
class DuplicateSearch {
public:
    DuplicateSearch(std::unique_ptr<AccessSession> session, std::vector<FileRecord> records)
        : session_(std::move(session)), records_(std::move(records)) {}

    const std::vector<FileRecord>& records() const { return records_; }

    // The duplicate sets of the records; any thread may call it. Throws the finder's errors or
    // Cancelled.
    std::vector<FileGroup> run(const DuplicateFinder::Cancellation& cancellation = {},
                               const DuplicateFinder::JobRunner& runner = {}) const {
        return DuplicateFinder::groups(records_, cancellation, runner);
    }

private:
    std::unique_ptr<AccessSession> session_;
    std::vector<FileRecord> records_;
};

} // namespace kivo
