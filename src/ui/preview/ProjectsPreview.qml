import QtQuick
import Kivo
import Kivo.preview

// The projects page over seven sample projects (one archived, one drawn as its picture alone, one
// with a picture on its pocket). States: "empty", no project at all; "no-match", a search that finds
// nothing; "create", the creation row open with a name typed; "menu", a tile's menu open.
ProjectsView {
    id: root

    implicitWidth: 860
    implicitHeight: 640
    viewModel: PreviewFixtures.projectsScene("")

    onStateChanged: {
        if (state === "empty")
            root.viewModel = PreviewFixtures.projectsScene("empty")
        if (state === "no-match")
            root.search = "ZZZ không có"
        if (state === "create") {
            root.showCreate = true
            root.name = "Job 11 Standee"
        }
    }

    // The grid builds its tiles after the state is set.
    Timer {
        running: root.state === "menu"
        interval: 100
        onTriggered: root.cellAt(1).openMenu()
    }

    states: [
        State { name: "empty" },
        State { name: "no-match" },
        State { name: "create" },
        State { name: "menu" }
    ]
}
