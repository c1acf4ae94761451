import QtQuick
import Kivo

// Preview 8, "Studio": the studio page over the sample with the first project's files loaded and
// three engine messages. The states show the preview panel and the batch rename tool: "details"
// (the full path), "ready" and "issue" (the inline rename form with a reviewed plan, clean or with
// an issue), "empty" (no file previewed, the last trash offered for undo) and "rename" (the batch
// rename tool over Export with two files ticked).
StudioView {
    id: root

    readonly property string exportFile: pageState.rootPath + "/Export/LUMEN-Logo-Post2.png"

    function show(scene) {
        PreviewFixtures.showStudioScene(viewModel, scene === "empty" ? "undo" : scene)
        if (scene === "details") {
            pageState.toggleDetails()
        } else if (scene === "ready" || scene === "issue") {
            pageState.openFile(exportFile)
            pageState.renameJob = "LUMEN"
            pageState.renamePurpose = "Social"
            pageState.renameDetail = "Post"
            pageState.autoNumber = true
            pageState.startNumber = 3
            pageState.toggleAdvanced()
        } else if (scene === "empty") {
            pageState.previewID = ""
        } else if (scene === "rename") {
            viewModel.studioSectionName = "Batch Rename"
            pageState.selectFolder("Export")
            pageState.autoNumber = true
            pageState.selected = [exportFile, pageState.rootPath + "/Export/LUMEN-Logo-Post1.png"]
        }
    }

    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()
    states: [
        State { name: "details" },
        State { name: "ready" },
        State { name: "issue" },
        State { name: "empty" },
        State { name: "rename" }
    ]
    onStateChanged: show(state)
}
