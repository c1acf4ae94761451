import QtQuick
import Kivo
import Kivo.preview

// Preview 7: the settings page over the sample. States: one per group (personal, folders, sorting,
// ai, data), debug (the data group with diagnostics on and the learned data opened), folders-zip
// (the ZIP clean-up with its recent archives opened) and data-storage (the data group, whose first
// section shows the sample's storage measurement). The ai group shows its own sample: a session key,
// a pause, today's use and a notice.
SettingsView {
    id: root

    implicitWidth: 620
    implicitHeight: 660
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
    backgroundMode: PreviewFixtures.desktop.backgroundMode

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
    // Once the group is made: the disclosure named `opened` open.
    property string opened
    function openDisclosure() {
        const disclosure = find(root, root.opened)
        if (disclosure)
            disclosure.expanded = true
    }

    // After the group has been made anew.
    Timer {
        id: opening
        interval: 0
        onTriggered: root.openDisclosure()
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
                root.opened: "learnedDataDisclosure"
            }
            StateChangeScript { script: opening.start() }
        },
        State {
            name: "folders-zip"
            PropertyChanges {
                root.tab: "folders"
                root.opened: "zipEventsDisclosure"
            }
            StateChangeScript { script: opening.start() }
        },
        State {
            name: "data-storage"
            PropertyChanges { root.tab: "data" }
        }
    ]
}
