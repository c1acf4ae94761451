#include "app/view_model/projects_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "core/appearance/folder_detection.h"
#include "core/stickers/sticker_design.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"

#include <algorithm>

namespace kivo {

ProjectsFeature::ProjectsFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {
    // Queued: an action that ends may start the next one in the same turn, and that one goes first.
    connect(&owner_, &KivoViewModel::busyChanged, this, &ProjectsFeature::runWaitingDesignSave, Qt::QueuedConnection);
}

void ProjectsFeature::save(Project project) {
    owner_.perform(
        [project = std::move(project)](EngineApi& engine) { return engine.call<&Projects::saveProject>(project); });
}

void ProjectsFeature::create(QString name, QStringList aliases) {
    owner_.perform([name = std::move(name), aliases = std::move(aliases)](EngineApi& engine) {
        return engine.call<&Projects::newProject>(name, aliases);
    });
}

void ProjectsFeature::trash(Project project) {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    feedback.name = project.name;
    feedback.isFolder = true;
    owner_.performFeedback(std::move(feedback), [project = std::move(project)](EngineApi& engine) {
        return engine.call<&Projects::trashProject>(project);
    });
}

void ProjectsFeature::saveDesign(Project project) {
    if (!owner_.engineRunning()) {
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

void ProjectsFeature::runWaitingDesignSave() {
    if (owner_.busy() || !owner_.engineRunning() || waitingDesignSaves_.empty()) {
        return;
    }
    const Project design = std::move(waitingDesignSaves_.front());
    waitingDesignSaves_.erase(waitingDesignSaves_.begin());
    // A project the view model no longer holds goes as it is, so that the engine's refusal is shown.
    save(StickerDesignRules::carryDesign(design, owner_.project(design.id).value_or(design)));
}

QFuture<std::vector<FileRecord>> ProjectsFeature::folderPeek(Uuid projectID) {
    EngineApi* engine = owner_.runningEngine();
    if (!engine) {
        return QtFuture::makeReadyFuture(std::vector<FileRecord>{});
    }
    return engine->call<&Studio::folderPeek>(projectID).then(this,
                                                             [](const EngineReply<std::vector<FileRecord>>& reply) {
                                                                 return reply.value.value_or(std::vector<FileRecord>{});
                                                             });
}

// The grants are read at each call, not kept: a folder granted or removed meanwhile counts at once.

bool ProjectsFeature::applyFolderStyle(const Project& project, bool syncTag) {
    const std::shared_ptr<FolderMetadata>& metadata = owner_.folderMetadata();
    return metadata && FolderStyling::applyToFileManager(*metadata, ThumbnailReader::decodeForDrawing, project, syncTag,
                                                         owner_.state().grants);
}

bool ProjectsFeature::resetFolderIcon(const FilePath& folder, bool resetTag) {
    const std::shared_ptr<FolderMetadata>& metadata = owner_.folderMetadata();
    return metadata && FolderStyling::resetIcon(*metadata, folder, resetTag, owner_.state().grants);
}

std::optional<FolderTagInfo> ProjectsFeature::folderTagInfo(const FilePath& folder) const {
    const std::shared_ptr<FolderMetadata>& metadata = owner_.folderMetadata();
    if (!metadata) return std::nullopt;
    return detectFolderTagInfo(*metadata, folder, owner_.state().grants);
}

std::optional<QString> ProjectsFeature::folderColor(const FilePath& folder) const {
    const std::shared_ptr<FolderMetadata>& metadata = owner_.folderMetadata();
    if (!metadata) return std::nullopt;
    return detectFolderColor(*metadata, folder, owner_.state().grants);
}

// The menu's actions take the project as stored at the call, never a copy a view kept.

void ProjectsFeature::restyleFolder(const QString& projectId) {
    if (const auto stored = owner_.project(parseUuid(projectId))) {
        applyFolderStyle(*stored, true);
    }
}

void ProjectsFeature::resetIcon(const QString& projectId) {
    if (const auto stored = owner_.project(parseUuid(projectId))) {
        resetFolderIcon(stored->destinationFolder, true);
    }
}

void ProjectsFeature::takeFolderColor(const QString& projectId) {
    auto stored = owner_.project(parseUuid(projectId));
    if (!stored) return;
    if (auto color = folderColor(stored->destinationFolder)) {
        stored->folderColor = std::move(color);
        save(std::move(*stored));
    }
}

void ProjectsFeature::showFolder(const QString& projectId) {
    const auto stored = owner_.project(parseUuid(projectId));
    const std::shared_ptr<FileViewer>& viewer = owner_.fileViewer();
    if (stored && viewer && !viewer->showFolder(stored->destinationFolder)) {
        owner_.setError(folderNotShownText() + stored->destinationFolder.path());
    }
}

void ProjectsFeature::trashById(const QString& projectId) {
    if (auto stored = owner_.project(parseUuid(projectId))) {
        trash(std::move(*stored));
    }
}

} // namespace kivo

#include "moc_projects_feature.cpp"
