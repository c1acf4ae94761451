/*
 * Carries changes of projects to the engine and changes of a folder's look to the folder metadata.
 * Saving, creating and trashing go through the action runner, while design saves first enter a
 * waiting list that is emptied one by one whenever the runner is idle. Folder styling and
 * detection bypass the runner and work directly with the metadata and the view's current grants.
 * The methods that take an id as text look up the stored project first and then hand it to the
 * others.
 */
#include "app/view_model/projects_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/folder_styling_texts.h"
#include "app/view_model/snapshot_view.h"
#include "core/appearance/folder_detection.h"
#include "core/stickers/sticker_design.h"
#include "platform/pictures/remembered_pictures.h"
#include "render/folder_styling.h"

#include <algorithm>

namespace kivo {

// The runner and the view are held by reference and must outlive this object. The folder metadata
// and the file viewer may be null, which each use checks for.
ProjectsFeature::ProjectsFeature(ActionRunner& runner, const SnapshotView& view,
                                 std::shared_ptr<FolderMetadata> folderMetadata, std::shared_ptr<FileViewer> fileViewer)
    : runner_(runner), view_(view), folderMetadata_(std::move(folderMetadata)), fileViewer_(std::move(fileViewer)) {
    // Queued: an action that ends may start the next one in the same turn, and that one goes first.
    connect(&runner_, &ActionRunner::busyChanged, this, &ProjectsFeature::runWaitingDesignSave, Qt::QueuedConnection);
}

void ProjectsFeature::save(Project project) {
    // The task owns its copy of the project, so it does not depend on what the caller does with
    // its own afterwards.
    runner_.perform(
        [project = std::move(project)](EngineApi& engine) { return engine.call<&Projects::saveProject>(project); });
}

void ProjectsFeature::create(QString name, QStringList aliases) {
    runner_.perform([name = std::move(name), aliases = std::move(aliases)](EngineApi& engine) {
        return engine.call<&Projects::newProject>(name, aliases);
    });
}

void ProjectsFeature::trash(Project project) {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::trash;
    // The name is copied before the project is moved into the task below; the other way round it
    // would be read from a moved-from project.
    feedback.name = project.name;
    feedback.isFolder = true;
    runner_.performFeedback(std::move(feedback), [project = std::move(project)](EngineApi& engine) {
        return engine.call<&Projects::trashProject>(project);
    });
}

void ProjectsFeature::saveDesign(Project project) {
    if (!runner_.engineRunning()) {
        return;
    }
    // A newer save takes the place of the older one in the list, not a new place at its end: with
    // A and B waiting, another save of A leaves the new A first and B second.
    const auto waiting = std::ranges::find(waitingDesignSaves_, project.id, &Project::id);
    if (waiting != waitingDesignSaves_.end()) {
        *waiting = std::move(project);
    } else {
        waitingDesignSaves_.push_back(std::move(project));
    }
    // Tried at once, because an idle runner sends no `busyChanged` that would start the save
    // later.
    runWaitingDesignSave();
}

void ProjectsFeature::runWaitingDesignSave() {
    // Asked again at each call: the signal is queued, so another action may have begun since it
    // was sent. A save that cannot start now stays in the list.
    if (runner_.busy() || !runner_.engineRunning() || waitingDesignSaves_.empty()) {
        return;
    }
    // Taken off the list before it is saved, so that a newer save of the same project made while
    // this one runs is added as a new entry. Only one is started per call; the end of its action
    // brings the next.
    const Project design = std::move(waitingDesignSaves_.front());
    waitingDesignSaves_.erase(waitingDesignSaves_.begin());
    // A project the view model no longer holds goes as it is, so that the engine's refusal is shown.
    save(StickerDesignRules::carryDesign(design, view_.project(design.id).value_or(design)));
}

QFuture<std::vector<FileRecord>> ProjectsFeature::folderPeek(Uuid projectID) {
    EngineApi* engine = runner_.engine();
    if (!engine) {
        return QtFuture::makeReadyFuture(std::vector<FileRecord>{});
    }
    // With `this` as context the continuation runs in this object's thread, and it does not run
    // once the object is gone.
    return engine->call<&Studio::folderPeek>(projectID).then(this,
                                                             [](const EngineReply<std::vector<FileRecord>>& reply) {
                                                                 return reply.value.value_or(std::vector<FileRecord>{});
                                                             });
}

// The grants are read at each call, not kept: a folder granted or removed meanwhile counts at once.

FolderStyling::Outcome ProjectsFeature::applyFolderStyle(const Project& project, bool syncTag) {
    const std::shared_ptr<FolderMetadata>& metadata = folderMetadata_;
    // Without folder metadata the default outcome is returned, so callers need no check of their
    // own.
    if (!metadata) return {};
    return FolderStyling::applyToFileManager(*metadata, RememberedPictures::decodeForDrawing, project, syncTag,
                                             view_.state().grants);
}

FolderStyling::Outcome ProjectsFeature::resetFolderIcon(const FilePath& folder, bool resetTag) {
    const std::shared_ptr<FolderMetadata>& metadata = folderMetadata_;
    if (!metadata) return {};
    return FolderStyling::resetIcon(*metadata, folder, resetTag, view_.state().grants);
}

QString ProjectsFeature::restyleWithLabel(const Project& project) {
    // The styling comes first, since its outcome decides whether icon support has to be asked for
    // at all.
    const FolderStyling::Outcome outcome = applyFolderStyle(project, true);
    const std::shared_ptr<FolderMetadata>& metadata = folderMetadata_;
    // Asked only of an icon that was not set, to say why.
    const bool iconsSupported = outcome.icon || (metadata && metadata->customIconsSupported(project.destinationFolder));
    return FolderStylingTexts::restyled(outcome, iconsSupported);
}

QString ProjectsFeature::resetWithLabel(const FilePath& folder) {
    return FolderStylingTexts::restored(resetFolderIcon(folder, true));
}

std::optional<FolderTagInfo> ProjectsFeature::folderTagInfo(const FilePath& folder) const {
    const std::shared_ptr<FolderMetadata>& metadata = folderMetadata_;
    // No metadata and no tag found look alike to a caller that only tests for a value.
    if (!metadata) return std::nullopt;
    return detectFolderTagInfo(*metadata, folder, view_.state().grants);
}

std::optional<QString> ProjectsFeature::folderColor(const FilePath& folder) const {
    const std::shared_ptr<FolderMetadata>& metadata = folderMetadata_;
    if (!metadata) return std::nullopt;
    return detectFolderColor(*metadata, folder, view_.state().grants);
}

// The menu's actions take the project as stored at the call, never a copy a view kept.

QString ProjectsFeature::restyleFolder(const QString& projectId) {
    const auto stored = view_.project(parseUuid(projectId));
    // An empty text stands for no such project; for a stored one the answer is the text of what
    // the styling did.
    return stored ? restyleWithLabel(*stored) : QString();
}

QString ProjectsFeature::resetIcon(const QString& projectId) {
    const auto stored = view_.project(parseUuid(projectId));
    return stored ? resetWithLabel(stored->destinationFolder) : QString();
}

void ProjectsFeature::takeFolderColor(const QString& projectId) {
    auto stored = view_.project(parseUuid(projectId));
    if (!stored) return;
    // Only a colour that was found is written, so a folder without one leaves the project's colour
    // as it is and starts no save. The save is a plain one and does not enter the waiting list of
    // the design saves.
    if (auto color = folderColor(stored->destinationFolder)) {
        stored->folderColor = std::move(color);
        save(std::move(*stored));
    }
}

void ProjectsFeature::showFolder(const QString& projectId) {
    const auto stored = view_.project(parseUuid(projectId));
    const std::shared_ptr<FileViewer>& viewer = fileViewer_;
    // The order of the tests matters: the viewer is called only with a stored project and an
    // existing viewer, and the error is set only when that call answers false. A missing viewer is
    // passed over silently.
    if (stored && viewer && !viewer->showFolder(stored->destinationFolder)) {
        runner_.setError(folderNotShownText() + stored->destinationFolder.path());
    }
}

void ProjectsFeature::trashById(const QString& projectId) {
    // The whole stored project is handed on, since `trash` needs its name for the feedback as well
    // as the project for the engine.
    if (auto stored = view_.project(parseUuid(projectId))) {
        trash(std::move(*stored));
    }
}

} // namespace kivo

#include "moc_projects_feature.cpp"
