#pragma once

// STAND-IN, to be deleted: the history batches and the index that builds them from the journal belong
// in core/operations (history_index.h), which is not in the tree yet. This header only gives the view
// model something to hold and one place to call, and groups nothing. When the index lands, include
// it in kivo_view_model.h instead of this file and delete this file.

#include "core/base/uuid.h"
#include "core/operations/journal_entry.h"

#include <vector>

namespace kivo {

struct HistoryBatch {
    Uuid id;
    bool canUndo = false;
};

namespace HistoryIndex {
inline std::vector<HistoryBatch> build(const std::vector<JournalEntry>&) {
    return {};
}
} // namespace HistoryIndex

} // namespace kivo
