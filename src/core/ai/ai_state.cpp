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

bool AIState::follow(const std::vector<PlannedOperation>& operations, const QSet<Uuid>& completed) {
    bool changed = false;
    for (const PlannedOperation& operation : operations) {
        if (!completed.contains(operation.id) || !operation.expected) {
            continue;
        }
        for (AIRecord& record : records) {
            if (record.file.url != operation.source || record.file.identity != *operation.expected) {
                continue;
            }
            record.file.url = operation.destination;
            record.file.sourceFolder = operation.destination.parent();
            if (operation.type == OperationType::rename) {
                record.status = AIRecordStatus::dismissed;
                record.note = QStringLiteral("Renamed through the reviewed plan. Undo is available in History.");
            }
            changed = true;
        }
    }
    return changed;
}

} // namespace kivo
