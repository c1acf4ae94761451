/*
 * Forwards the tools' reads and edits to the view model followed at that moment, testing for one
 * on each call.
 */
#include "app/pages/studio/studio_document.h"

#include "app/view_model/kivo_view_model.h"

namespace kivo {

bool StudioDocument::present() const {
    return model_.get() != nullptr;
}

const StudioState& StudioDocument::state() const {
    // Static because a reference to it is returned and must outlive the call.
    static const StudioState none;
    return model_ ? model_->studio() : none;
}

void StudioDocument::save(StudioState document) const {
    if (model_) model_->saveStudio(std::move(document));
}

void StudioDocument::refuse(const QString& reason) const {
    if (model_) model_->setError(reason);
}

void StudioDocument::openReference(FileRecord file) const {
    if (model_) model_->openReference(std::move(file));
}

const std::vector<FileRecord>* StudioDocument::listedFiles(const std::optional<Uuid>& project) const {
    // Null means not listed; a listed project without files gives an empty vector instead.
    if (!model_ || !project || model_->inventoryProject() != project) return nullptr;
    return &model_->inventory();
}

} // namespace kivo
