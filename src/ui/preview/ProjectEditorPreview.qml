import QtQuick
import Kivo
import Kivo.preview

// The project editor over the sample's projects: a named colour with its symbol; state "picture",
// a colour of its own with a picture as a badge; "full-picture", a picture filling the folder;
// "error", a failed picture import and a failed restyling of the folder.
ProjectEditorForm {
    id: root

    readonly property KivoViewModel viewModel: PreviewFixtures.model()
    // The sample project the state shows, a row of KivoViewModel.projectList.
    property var sample

    function reload() {
        root.sample = root.viewModel.projectList.get(root.state === "picture" ? 1 : root.state === "full-picture" ? 2 : 0)
        root.editor.projectId = root.sample.id
        root.editor.load()
        if (root.state === "error") {
            root.editor.importBytes("not a picture")
            // The sample has no folder metadata: the folder cannot be restyled.
            root.editor.applyToFolderNow()
        }
    }

    implicitWidth: 560
    editor: ProjectEditorState {
        viewModel: root.viewModel
    }
    stickerStudioAvailable: true

    Component.onCompleted: reload()
    onStateChanged: reload()

    states: [
        State { name: "picture" },
        State { name: "full-picture" },
        State { name: "error" }
    ]
}
