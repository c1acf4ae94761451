#pragma once

// The user's projects as the projects page and the editors change them (`viewModel.projects`):
// making, saving and trashing a project, the sticker studio's design save that is never dropped, a
// project folder's look in the file manager, and a few files of a folder for its illustration. The
// projects themselves are read from the view model's state and its project list.

#include "core/appearance/folder_colors.h"
#include "core/appearance/folder_metadata.h"
#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/engine/file_viewer.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "render/folder_styling.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;

class ProjectsFeature : public QObject {
    Q_OBJECT

public:
    // Styles and reads project folders through `folderMetadata` and shows them in `fileViewer` (none
    // in design-time previews).
    ProjectsFeature(ActionRunner& runner, const SnapshotView& view, std::shared_ptr<FolderMetadata> folderMetadata,
                    std::shared_ptr<FileViewer> fileViewer);

    // Actions: each does nothing while another runs or without an engine; an engine error goes to the
    // main window's alert.
    void save(Project project);
    Q_INVOKABLE void create(QString name, QStringList aliases);
    // Sends the project's folder to the Trash, with the feedback card telling which.
    void trash(Project project);
    // The sticker studio's save, which is never dropped: while another action runs it waits (one per
    // project; a newer one replaces it) and runs as soon as that action ends. It writes only the
    // design fields (stickers, colour, material, own cover, artwork and its flag) onto the project as
    // the view model holds it when the save runs, so that nothing changed meanwhile is undone.
    void saveDesign(Project project);
    // A few files of the project's folder for its illustration. Runs beside other actions (the view
    // model's `busy` is neither read nor set); no engine or an engine error answers no files, since a
    // folder without previews needs no message.
    QFuture<std::vector<FileRecord>> folderPeek(Uuid projectID);

    // A project folder's look in the file manager: the folder styling with the view model's folder
    // metadata and the grants of its state as they are at the call. They run at once on the calling
    // thread; without folder metadata nothing is read or written, and nothing is reported done.
    FolderStyling::Outcome applyFolderStyle(const Project& project, bool syncTag);
    FolderStyling::Outcome resetFolderIcon(const FilePath& folder, bool resetTag);
    // The same at the user's request, with the label, said as the user reads it (FolderStylingTexts).
    QString restyleWithLabel(const Project& project);
    QString resetWithLabel(const FilePath& folder);
    std::optional<FolderTagInfo> folderTagInfo(const FilePath& folder) const;
    std::optional<QString> folderColor(const FilePath& folder) const;

    // The projects page's menu, by the project's id as text, each on the whole stored project; an id
    // of no stored project does nothing. The folder restyled with its label, or its own icon and no
    // label back, neither saving anything, each answering what it did for the page to say (empty for
    // no such project); the colour of its label or colour tag saved as the project's colour, when it
    // has one; its contents shown in the file manager; the project sent to the Trash.
    Q_INVOKABLE QString restyleFolder(const QString& projectId);
    Q_INVOKABLE QString resetIcon(const QString& projectId);
    Q_INVOKABLE void takeFolderColor(const QString& projectId);
    Q_INVOKABLE void showFolder(const QString& projectId);
    Q_INVOKABLE void trashById(const QString& projectId);

private:
    // Starts the first waiting design save when nothing else runs.
    void runWaitingDesignSave();

    ActionRunner& runner_;
    const SnapshotView& view_;
    std::shared_ptr<FolderMetadata> folderMetadata_;
    std::shared_ptr<FileViewer> fileViewer_;
    // Design saves that wait for the running action, in the order they were first asked for.
    std::vector<Project> waitingDesignSaves_;
};

} // namespace kivo
