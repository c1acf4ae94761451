import QtQuick
import Kivo
import Kivo.preview

// Preview 8, "Studio": the studio page over the sample with the first project's files loaded and
// three engine messages. States: "selected" (two files ticked), "filters" (the filter popover open),
// "group" (two files ticked and the group popover open), "sessions" and "versions" (those tools),
// "duplicates" (two groups, the brief's keeper chosen), "groups" (one card already in its own folder,
// one with its button), "groups-empty" (a project whose files have not arrived), "forgotten", and for
// the preview panel and the batch rename tool "details" (the full path), "ready" and "issue" (the
// inline rename form with a reviewed plan, clean or with an issue), "empty" (no file previewed, the
// last trash offered for undo), "rename" (the batch rename tool over Export with two files ticked),
// "references" (the collection chosen), "delivery" (both groups open; taller, to reach them),
// "handoff" (its confirmation) and "rules".
StudioView {
    id: view

    // Ticks the first two files of the timeline's grid.
    function selectTwo() {
        const rows = (findChild(view, "timelineGrid") as StudioFileGrid).gridState.rows
        view.page.files.selected = [rows.get(0).id, rows.get(1).id]
    }

    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    readonly property string exportFile: view.page.rootPath + "/Export/LUMEN-Logo-Post2.png"

    function show(scene) {
        if (scene !== "details" && scene !== "ready" && scene !== "issue" && scene !== "empty" && scene !== "rename")
            return
        PreviewFixtures.showStudioScene(viewModel, scene === "empty" ? "undo" : scene)
        if (scene === "details") {
            view.page.inspector.toggleDetails()
        } else if (scene === "ready" || scene === "issue") {
            view.page.files.openFile(exportFile)
            view.page.naming.renameJob = "LUMEN"
            view.page.naming.renamePurpose = "Social"
            view.page.naming.renameDetail = "Post"
            view.page.naming.autoNumber = true
            view.page.naming.startNumber = 3
            view.page.inspector.toggleAdvanced()
        } else if (scene === "empty") {
            view.page.inspector.previewID = ""
        } else if (scene === "rename") {
            viewModel.studioSectionName = "Batch Rename"
            view.page.selectFolder("Export")
            view.page.naming.autoNumber = true
            view.page.files.selected = [exportFile, view.page.rootPath + "/Export/LUMEN-Logo-Post1.png"]
        }
    }

    // The sample's second project, whose files are never loaded here.
    readonly property var secondProject: viewModel.projectList.get(1)

    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()

    states: [
        State { name: "selected" },
        State { name: "filters" },
        State { name: "group" },
        State { name: "sessions" },
        State { name: "versions" },
        State {
            name: "duplicates"
            PropertyChanges {
                target: view.viewModel
                studioSectionName: "Duplicates"
            }
            StateChangeScript {
                script: view.page.files.keep("7d793037a0760186-0", view.page.rootPath + "/Brief.pdf")
            }
        },
        State {
            name: "groups"
            PropertyChanges {
                target: view.viewModel
                studioSectionName: "Subjob Groups"
            }
        },
        State {
            name: "groups-empty"
            PropertyChanges {
                target: view.viewModel
                studioSectionName: "Subjob Groups"
            }
            StateChangeScript {
                script: view.page.selectProjectById(view.secondProject.id)
            }
        },
        State {
            name: "forgotten"
            PropertyChanges {
                target: view.viewModel
                studioSectionName: "Forgotten"
            }
        },
        State { name: "details" },
        State { name: "ready" },
        State { name: "issue" },
        State { name: "empty" },
        State { name: "rename" },
        State { name: "references" },
        State { name: "delivery" },
        State { name: "handoff" },
        State { name: "rules" }
    ]
    onStateChanged: show(state)

    // The state is set before the window first shows; the page is brought into it once shown and
    // laid out, as a user would.
    Timer {
        interval: 150
        running: view.state !== ""
        onTriggered: {
            if (view.state === "selected" || view.state === "group")
                view.selectTwo()
            if (view.state === "group")
                groupTimer.start()
            if (view.state === "filters")
                view.page.files.showsFilters = true
            if (view.state === "sessions")
                view.viewModel.studioSectionName = "Sessions"
            if (view.state === "versions")
                view.viewModel.studioSectionName = "Versions"
            if (view.state === "references") {
                view.viewModel.studioSectionName = "References"
                const first = view.page.collections.collections.get(0)
                view.page.collections.collectionID = first.id
            }
            if (view.state === "delivery") {
                view.viewModel.studioSectionName = "Delivery"
                findChild(view, "history").expanded = true
                findChild(view, "exportFolders").expanded = true
            }
            if (view.state === "handoff") {
                view.viewModel.studioSectionName = "Delivery"
                view.page.handoff.reviewHandoff()
            }
            if (view.state === "rules")
                view.viewModel.studioSectionName = "Rules"
        }
    }
    // The group popover opens at its button once the selection bar has shown it.
    Timer {
        id: groupTimer
        interval: 150
        onTriggered: view.page.files.openGroupPopover()
    }
}
