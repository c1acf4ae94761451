import QtQuick
import Kivo

// Preview 8, "Studio": the studio page over the sample with the first project's files loaded and
// three engine messages. States: "selected" (two files ticked), "filters" (the filter popover open),
// "group" (two files ticked and the group popover open), "sessions" and "versions" (those tools),
// "references" (the collection chosen), "delivery" (both groups open; taller, to reach them), "handoff" (its confirmation)
// and "rules".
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

    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()

    states: [
        State { name: "selected" },
        State { name: "filters" },
        State { name: "group" },
        State { name: "sessions" },
        State { name: "versions" },
        State { name: "references" },
        State { name: "delivery" },
        State { name: "handoff" },
        State { name: "rules" }
    ]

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
