#include "app/view_model/kivo_view_model.h"

#include "core/base/errors.h"

#include <QFuture>

namespace kivo {

namespace {

const QString reviewOpen = QStringLiteral("Đang có lượt duyệt tệp. Hoàn tất hoặc bỏ lượt đó để dọn ZIP.");
// The engine's own form for a pass that failed.
const QString passFailedPrefix = QStringLiteral("Dọn ZIP: ");

} // namespace

// Follows the rule of the applied settings: a new rule (or one switched off and on again, which gets a
// new id) restarts the loop, the same rule leaves its timing alone, no rule stops it.
void KivoViewModel::updateZipCleanupLoop() {
    const std::optional<Uuid> ruleID =
        state_.settings.zipCleanupRule ? std::optional(state_.settings.zipCleanupRule->id) : std::nullopt;
    if (ruleID == zipCleanupLoopRuleID_) {
        return;
    }
    zipCleanupTimer_.stop();
    // A pass still under way belongs to the old loop and schedules nothing when it ends.
    ++zipCleanupLoop_;
    zipCleanupLoopRuleID_ = ruleID;
    if (!ruleID || !worker_) {
        return;
    }
    // The first pass runs at once, but after the action whose snapshot brought the rule has finished:
    // it would find that action still busy otherwise.
    zipCleanupTimer_.start(0);
}

// One pass, then the wait for the next, which starts only when the pass has ended.
void KivoViewModel::runZipCleanupLoopPass() {
    checkZipCleanup().then(this, [this, loop = zipCleanupLoop_] {
        if (loop == zipCleanupLoop_) {
            zipCleanupTimer_.start(loopPeriods_.zipCleanup);
        }
    });
}

QFuture<void> KivoViewModel::checkZipCleanup() {
    if (busy_ || zipCleanupBusy_ || aiBusy_ || !state_.settings.zipCleanupRule || !worker_) {
        return QtFuture::makeReadyFuture();
    }
    // Moving archives to the Trash under a review could take a file the review is about.
    if (plan_ || quickMovePlan_ || inlineRenamePlan_ || restoredReview_) {
        setZipCleanupStatus(reviewOpen);
        return QtFuture::makeReadyFuture();
    }
    setZipCleanupBusy(true);
    return worker_->call<&ZipCleanup::checkAutomaticZipCleanup>().then(
        this, [this](const EngineReply<Snapshot>& reply) {
            if (reply.ok()) {
                reportingFailure(
                    [&] {
                        // The pass answers with no issues of its own; what the pages showed before stays shown.
                        QStringList issues = issues_ + reply.value->issues;
                        apply(*reply.value);
                        issues.sort();
                        issues.removeDuplicates();
                        setIssues(std::move(issues));
                    },
                    [this](const QString& text) { setZipCleanupStatus(passFailedPrefix + text); });
            } else {
                setZipCleanupStatus(passFailedPrefix + reply.error);
            }
            setZipCleanupBusy(false);
        });
}

} // namespace kivo
