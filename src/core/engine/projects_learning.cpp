#include "core/engine/projects.h"

#include "core/base/errors.h"
#include "core/classification/learning.h"
#include "core/engine/engine_worker.h"

namespace kivo {

Snapshot Projects::feedback(const FileRecord& file, const Uuid& projectID, Category category,
                            const std::optional<Uuid>& rejected) {
    const bool open = std::ranges::any_of(engine_.state().projects, [&](const Project& project) {
        return project.id == projectID && project.status != ProjectStatus::archived;
    });
    if (!open) {
        throw KivoError(QStringLiteral("Mở lại dự án lưu trữ trước khi gán tệp."));
    }
    const Instant now = services_.clock();
    AppState copy = engine_.state();
    Learning::record(copy.learning, file.filename(), projectID, rejected, now);
    const QString fingerprint = file.fingerprint();
    copy.assignments.insert_or_assign(fingerprint, Assignment{fingerprint, projectID, category});
    std::ranges::find(copy.projects, projectID, &Project::id)->lastActivity = now;
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::leaveAlone(const FileRecord& file) {
    AppState copy = engine_.state();
    copy.ignored.insert(file.fingerprint());
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::ignoreCluster(const QString& token) {
    AppState copy = engine_.state();
    copy.ignoredClusters.insert(token);
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::restoreIgnored() {
    AppState copy = engine_.state();
    copy.ignored.clear();
    copy.ignoredClusters.clear();
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::resetLearning() {
    AppState copy = engine_.state();
    copy.learning = LearningData();
    copy.assignments.clear();
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::reverseFeedback(const Uuid& feedbackID) {
    AppState copy = engine_.state();
    Learning::reverse(copy.learning, feedbackID);
    // Every explicit placement goes, not only the reversed one: an assignment may rest on evidence
    // that no longer stands.
    copy.assignments.clear();
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

} // namespace kivo
