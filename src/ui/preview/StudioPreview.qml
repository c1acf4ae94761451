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
    id: page

    // Ticks the first two files of the timeline's grid.
    function selectTwo() {
        const rows = (findChild(page, "timelineGrid") as StudioFileGrid).gridModel.rows
        page.pageState.selected = [rows.get(0).id, rows.get(1).id]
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

    readonly property string exportFile: pageState.rootPath + "/Export/LUMEN-Logo-Post2.png"

    function show(scene) {
        if (scene !== "details" && scene !== "ready" && scene !== "issue" && scene !== "empty" && scene !== "rename")
            return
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
                target: page.viewModel
                studioSectionName: "Duplicates"
            }
            StateChangeScript {
                script: page.pageState.keepers = { "7d793037a0760186-0": page.pageState.rootPath + "/Brief.pdf" }
            }
        },
        State {
            name: "groups"
            PropertyChanges {
                target: page.viewModel
                studioSectionName: "Subjob Groups"
            }
        },
        State {
            name: "groups-empty"
            PropertyChanges {
                target: page.viewModel
                studioSectionName: "Subjob Groups"
            }
            StateChangeScript {
                script: page.pageState.selectProjectById(page.secondProject.id)
            }
        },
        State {
            name: "forgotten"
            PropertyChanges {
                target: page.viewModel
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
        running: page.state !== ""
        onTriggered: {
            if (page.state === "selected" || page.state === "group")
                page.selectTwo()
            if (page.state === "group")
                groupTimer.start()
            if (page.state === "filters")
                page.pageState.showsFilters = true
            if (page.state === "sessions")
                page.viewModel.studioSectionName = "Sessions"
            if (page.state === "versions")
                page.viewModel.studioSectionName = "Versions"
            if (page.state === "references") {
                page.viewModel.studioSectionName = "References"
                page.pageState.collectionID = page.pageState.collections[0].id
            }
            if (page.state === "delivery") {
                page.viewModel.studioSectionName = "Delivery"
                findChild(page, "history").expanded = true
                findChild(page, "exportFolders").expanded = true
            }
            if (page.state === "handoff") {
                page.viewModel.studioSectionName = "Delivery"
                page.pageState.reviewHandoff()
            }
            if (page.state === "rules")
                page.viewModel.studioSectionName = "Rules"
        }
    }
    // The group popover opens at its button once the selection bar has shown it.
    Timer {
        id: groupTimer
        interval: 150
        onTriggered: page.pageState.openGroupPopover()
    }
}
