import QtQuick
import Kivo

// One cell of the projects grid: the project's folder with its title and the files that peek out of
// its folder, loaded by the tile itself. Size, placement and menus belong to the page.
JobFolderView {
    id: root

    required viewModel
    // A row of KivoViewModel.projectList.
    required property var project

    readonly property alias peek: peek

    projectId: project.id
    name: project.name
    status: project.status
    folderColor: project.folderColor
    folderSymbol: project.folderSymbol
    artwork: project.artwork
    artworkFull: project.artworkFull
    showsTitle: true
    previewFiles: peek.files

    ProjectPeekLoader {
        id: peek
        viewModel: root.viewModel
        projectId: root.project.id
    }
}
