// What the engine tells and brings back after a start whose journal was not left whole: the notice
// of bytes it could not read, and the batches it lost whose moves the saved session still knows.

#include "core/engine/plans.h"

#include "core/base/json_codec.h"
#include "core/operations/recovery_texts.h"
#include "core/persistence/local_store.h"
#include "core/studio/workspace_session.h"
#include "core/text/date_text.h"

namespace kivo {

std::optional<QString> Plans::takeJournalNotice() {
    if (!executor_.takeJournalNotice()) {
        return std::nullopt;
    }
    const OperationJournal& journal = executor_.journal();
    const std::vector<JournalEntry>& entries = journal.document().entries;
    std::optional<QString> lastKept;
    if (!entries.empty()) {
        lastKept = DateText::brief(entries.back().timestamp, services_.timeZone);
    }
    return RecoveryTexts::unreadJournal(journal.setAside()->path(), lastKept);
}

std::vector<RecoveryNote> Plans::recoverSavedPlans(const AccessScope& scope) {
    std::vector<RecoveryNote> notes;
    if (std::exchange(savedPlansLookedAt_, true)) {
        return notes;
    }
    // The view model saves the session beside the journal, each plan until its run answers, and may be
    // saving it right now: it is only read here, never tidied. A session that cannot be read gives
    // nothing back; the view model says so itself.
    WorkspaceSession saved;
    try {
        const std::optional<QByteArray> bytes =
            store_io::read(journalPath().parent().appending(QStringLiteral("workspace.json")));
        if (!bytes) {
            return notes;
        }
        saved = json::decodeDocument<WorkspaceSession>(*bytes);
    } catch (const std::exception&) {
        return notes;
    }
    for (const std::optional<OperationPlan>& plan : {saved.pendingSort, saved.pendingInline, saved.pendingReview}) {
        if (!plan) {
            continue;
        }
        const std::vector<Uuid> recovered = executor_.recoverFromDisk(*plan, scope);
        if (recovered.empty()) {
            continue;
        }
        QStringList names;
        for (const Uuid& id : recovered) {
            names << executor_.journal().entry(id)->operation.destination.name();
        }
        notes.push_back(RecoveryNote{plan->id, RecoveryTexts::recoveredBatch(names)});
    }
    return notes;
}

} // namespace kivo
