/*
 * Applies the user's explicit decisions about files, clusters and learning to the state document.
 * Each method edits a copy of state_, hands it to commit and answers with a snapshot, so a step
 * that throws before commit leaves state_ as it was. Assignments and ignored files are keyed by
 * the file's fingerprint, ignored clusters by their token.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/classification/learning.h"

namespace kivo {

Snapshot EngineWorker::feedback(const FileRecord& file, const Uuid& projectID, Category category,
                                const std::optional<Uuid>& rejected) {
    const bool open = std::ranges::any_of(state_.projects, [&](const Project& project) {
        return project.id == projectID && project.status != ProjectStatus::archived;
    });
    if (!open) {
        throw KivoError(QStringLiteral("Reopen the archived project explicitly before assigning a file."));
    }
    const Instant now = services_.clock();
    AppState copy = state_;
    Learning::record(copy.learning, file.filename(), projectID, rejected, now);
    const QString fingerprint = file.fingerprint();
    // A second choice for the same fingerprint replaces the first, so a file has at most one
    // assignment.
    copy.assignments.insert_or_assign(fingerprint, Assignment{fingerprint, projectID, category});
    // The result is dereferenced unchecked, which holds because the check at the top found this id
    // in the same list.
    std::ranges::find(copy.projects, projectID, &Project::id)->lastActivity = now;
    commit(std::move(copy));
    return snapshot();
}

Snapshot EngineWorker::leaveAlone(const FileRecord& file) {
    AppState copy = state_;
    copy.ignored.insert(file.fingerprint());
    commit(std::move(copy));
    return snapshot();
}

Snapshot EngineWorker::ignoreCluster(const QString& token) {
    AppState copy = state_;
    copy.ignoredClusters.insert(token);
    commit(std::move(copy));
    return snapshot();
}

Snapshot EngineWorker::restoreIgnored() {
    AppState copy = state_;
    copy.ignored.clear();
    copy.ignoredClusters.clear();
    commit(std::move(copy));
    return snapshot();
}

// Files and clusters the user ignored stay ignored; restoreIgnored clears those.
Snapshot EngineWorker::resetLearning() {
    AppState copy = state_;
    copy.learning = LearningData();
    copy.assignments.clear();
    commit(std::move(copy));
    return snapshot();
}

Snapshot EngineWorker::reverseFeedback(const Uuid& feedbackID) {
    AppState copy = state_;
    Learning::reverse(copy.learning, feedbackID);
    // Every explicit placement goes, not only the reversed one: an assignment may rest on evidence
    // that no longer stands.
    copy.assignments.clear();
    commit(std::move(copy));
    return snapshot();
}

} // namespace kivo
