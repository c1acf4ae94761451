#include "app/view_model/trash_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "platform/thumbnails/kivo_feedback_images.h"

namespace kivo {

namespace {

const QString restoredTrashName = QStringLiteral("Khôi phục tệp");

} // namespace

TrashFeature::TrashFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void TrashFeature::follow(const Snapshot& snapshot) {
    setCanUndo(snapshot.canUndoTrash);
}

void TrashFeature::send(FileRecord file) {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    feedback.name = file.filename();
    feedback.image = KivoFeedbackImages::image(file.fingerprint());
    owner_.performFeedback(std::move(feedback), [file = std::move(file)](EngineApi& engine) {
        return engine.call<&Projects::trashFile>(file);
    });
}

void TrashFeature::undoLast() {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::undo;
    feedback.name = restoredTrashName;
    owner_.performFeedback(std::move(feedback),
                           [](EngineApi& engine) { return engine.call<&Projects::undoLastTrash>(); });
}

} // namespace kivo

#include "moc_trash_feature.cpp"
