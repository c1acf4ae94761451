pragma ComponentBehavior: Bound
import QtQuick
import Kivo
import Kivo.preview

// Project folders as the projects page shows them, over the sample: a named colour with its symbol,
// a colour of its own with a picture and the title, and a picture alone. State "hovered": the pointer
// over every folder.
Rectangle {
    id: root

    readonly property KivoViewModel viewModel: PreviewFixtures.model()
    readonly property var files: PreviewFixtures.fileRows()

    implicitWidth: 3 * 200 + 4 * 28
    implicitHeight: 230
    color: KivoPalette.canvas

    Row {
        anchors.centerIn: parent
        spacing: 28

        Repeater {
            id: tiles
            model: 3

            delegate: JobFolderView {
                required property int index
                readonly property var project: root.viewModel.projectList.get(index)

                width: 200
                height: 166
                viewModel: root.viewModel
                projectId: project.id
                name: project.name
                status: project.status
                folderColor: project.folderColor
                folderSymbol: project.folderSymbol
                artwork: project.artwork
                artworkFull: project.artworkFull
                showsTitle: index > 0
                previewFiles: root.files.slice(index, index + 3)
                hovered: root.state === "hovered"
            }
        }
    }

    states: State {
        name: "hovered"
    }
}
