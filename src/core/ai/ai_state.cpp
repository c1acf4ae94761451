#include "core/ai/ai_state.h"

namespace kivo {

bool AIState::valid() const {
    return schemaVersion == 1 && configuration.valid() && requestsToday >= 0 && records.size() <= maximumRecords;
}

bool AIState::failInterruptedRequests() {
    bool changed = false;
    for (AIRecord& record : records) {
        if (record.status == AIRecordStatus::started) {
            record.status = AIRecordStatus::failed;
            record.note = QStringLiteral("Interrupted request. No automatic retry; its reserved usage is retained.");
            changed = true;
        }
    }
    return changed;
}

} // namespace kivo
