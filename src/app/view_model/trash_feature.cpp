/*
 * Sends a file to the Trash, or brings the last one back, through the action runner with a
 * feedback card filled beforehand, while canUndo is copied from the snapshots given to follow.
 */
#include "app/view_model/trash_feature.h"

#include "app/view_model/action_runner.h"
#include "platform/thumbnails/kivo_feedback_images.h"

namespace kivo {

namespace {

const QString restoredTrashName = QStringLiteral("Khôi phục tệp");

} // namespace

TrashFeature::TrashFeature(ActionRunner& runner) : runner_(runner) {}

void TrashFeature::follow(const Snapshot& snapshot) {
    setCanUndo(snapshot.canUndoTrash);
}

void TrashFeature::send(FileRecord file) {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    // The card's name and picture are read here because the lambda below moves the record away.
    feedback.name = file.filename();
    feedback.image = KivoFeedbackImages::image(file.fingerprint());
    runner_.performFeedback(std::move(feedback), [file = std::move(file)](EngineApi& engine) {
        return engine.call<&Projects::trashFile>(file);
    });
}

void TrashFeature::undoLast() {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::undo;
    // The engine picks the file to restore, so the card shows a fixed text and gets no image.
    feedback.name = restoredTrashName;
    runner_.performFeedback(std::move(feedback),
                            [](EngineApi& engine) { return engine.call<&Projects::undoLastTrash>(); });
}

} // namespace kivo

#include "moc_trash_feature.cpp"
