#include "app/view_model/kivo_view_model.h"
#include "core/stickers/sticker_design.h"

#include <algorithm>

namespace kivo {

void KivoViewModel::saveProjectDesign(Project project) {
    if (!worker_) {
        return;
    }
    const auto waiting = std::ranges::find(waitingDesignSaves_, project.id, &Project::id);
    if (waiting != waitingDesignSaves_.end()) {
        *waiting = std::move(project);
    } else {
        waitingDesignSaves_.push_back(std::move(project));
    }
    runWaitingDesignSave();
}

void KivoViewModel::runWaitingDesignSave() {
    if (busy_ || !worker_ || waitingDesignSaves_.empty()) {
        return;
    }
    const Project design = std::move(waitingDesignSaves_.front());
    waitingDesignSaves_.erase(waitingDesignSaves_.begin());
    // A project the view model no longer holds goes as it is, so that the engine's refusal is shown.
    Project saved = StickerDesignRules::carryDesign(design, project(design.id).value_or(design));
    perform([saved = std::move(saved)](EngineApi& engine) { return engine.call<&EngineWorker::saveProject>(saved); });
}

} // namespace kivo
