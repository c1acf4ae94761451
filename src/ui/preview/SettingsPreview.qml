import QtQuick
import Kivo

// Preview 7: the settings page over the sample. States: one per group (personal, folders, sorting,
// ai, data) and debug (the data group with diagnostics on and the learned data opened). The ai group
// shows its own sample: a session key, a pause, today's use and a notice.
SettingsView {
    id: root

    implicitWidth: 620
    implicitHeight: 660
    viewModel: PreviewFixtures.model()

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    // Once the data group is made: its learned data opened.
    function openLearnedData() {
        const disclosure = find(root, "learnedDataDisclosure")
        if (disclosure)
            disclosure.expanded = true
    }

    // After the data group has been made anew for the debug sample.
    Timer {
        id: opening
        interval: 0
        onTriggered: root.openLearnedData()
    }

    states: [
        State {
            name: "personal"
            PropertyChanges { root.tab: "personal" }
        },
        State {
            name: "folders"
            PropertyChanges { root.tab: "folders" }
        },
        State {
            name: "sorting"
            PropertyChanges { root.tab: "sorting" }
        },
        State {
            name: "ai"
            PropertyChanges {
                root.viewModel: PreviewFixtures.aiSettingsScene()
                root.tab: "ai"
            }
        },
        State {
            name: "data"
            PropertyChanges { root.tab: "data" }
        },
        State {
            name: "debug"
            PropertyChanges {
                root.viewModel: PreviewFixtures.debugModel()
                root.tab: "data"
            }
            StateChangeScript { script: opening.start() }
        }
    ]
}
