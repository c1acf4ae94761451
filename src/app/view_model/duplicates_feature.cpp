/*
 * Runs duplicate searches so that only the latest one can publish, and sends chosen copies to the
 * Trash. Each search takes a fresh token and its own cancellation flag: the flag asks the engine
 * to stop, while the token decides whether a reply may still change what is shown. Trashing goes
 * through a runner action instead and edits the groups already shown, without a new search.
 */
#include "app/view_model/duplicates_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/duplicate_groups.h"
#include "platform/thumbnails/kivo_feedback_images.h"

namespace kivo {

namespace {

const QString noDuplicates = QStringLiteral("Không có tệp trùng nội dung.");
const QString duplicateGroupsSuffix = QStringLiteral(" nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa.");
const QString duplicateSearchStopped = QStringLiteral("Đã dừng so sánh.");
const QString duplicateTrashed = QStringLiteral("Đã đưa bản thừa vào Thùng rác. Bản giữ vẫn còn nguyên.");

} // namespace

DuplicatesFeature::DuplicatesFeature(ActionRunner& runner) : runner_(runner) {}

void DuplicatesFeature::find(Uuid projectID, std::optional<FilePath> folder) {
    if (task_) {
        task_->cancel();
    }
    const Uuid token = newUuid();
    token_ = token;
    setBusy(true);
    setGroups({});
    setNotice(std::nullopt);
    setRemoved(0);
    EngineApi* engine = runner_.engine();
    // The token is already new here, so an older search's reply cannot publish either.
    if (!engine) {
        setBusy(false);
        return;
    }
    const auto search = std::make_shared<CancellationFlag>();
    task_ = search;
    engine->duplicates(projectID, folder, search)
        .then(this, [this, token, search](const EngineReply<std::vector<FileGroup>>& reply) {
            // A newer search or a clearing stop owns the results now, the running flag included.
            if (token != token_) {
                return;
            }
            if (reply.ok()) {
                // A search can succeed although its stop was requested; its result is then dropped
                // and only the busy state ends.
                if (!search->cancelled()) {
                    setGroups(*reply.value);
                    setNotice(reply.value->empty() ? noDuplicates
                                                   : QString::number(reply.value->size()) + duplicateGroupsSuffix);
                }
            } else {
                setNotice(reply.cancelled ? duplicateSearchStopped : reply.error);
            }
            setBusy(false);
        });
}

void DuplicatesFeature::cancel(bool clear) {
    if (task_) {
        task_->cancel();
    }
    // Without `clear` the token stays, so the search's reply can still set the notice and end the
    // busy state.
    if (!clear) {
        return;
    }
    // The old reply will now be ignored, so the busy state has to be ended here.
    token_ = newUuid();
    setGroups({});
    setBusy(false);
    setNotice(std::nullopt);
    setRemoved(0);
}

void DuplicatesFeature::trash(FileRecord remove, FileRecord keep) {
    if (!runner_.beginAction()) {
        return;
    }
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    feedback.name = remove.filename();
    // Taken now: once the file is in the Trash its thumbnail may never be asked for again.
    feedback.image = KivoFeedbackImages::image(remove.fingerprint());
    runner_.whenAnswered(
        runner_.engine()->call<&Projects::trashDuplicate>(remove, keep),
        [this, feedback, gone = remove.id()](const Snapshot& snapshot) {
            runner_.apply(snapshot);
            runner_.showFeedback(feedback);
            // Starts from the groups shown when the reply arrives. A pair that loses one file
            // disappears as a group, yet the removal still counts.
            setGroups(DuplicateGroups::without(groups_, gone));
            setRemoved(removed_ + 1);
            setNotice(duplicateTrashed);
            runner_.endAction();
        },
        runner_.endWithError());
}

} // namespace kivo

#include "moc_duplicates_feature.cpp"
