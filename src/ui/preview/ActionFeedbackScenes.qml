pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The action-feedback card's scenes held still in their three poses, one row per record. The state
// picks one scene: "trash", "rename", "move" or "undo"; without one every row is shown.
Rectangle {
    id: root

    // A made-up photo thumbnail, drawn here and grabbed, for the trashed file that had one.
    property var photo: null

    readonly property var records: [
        { scene: "trash", id: "trash-photo", kind: "trash", name: "Ảnh bìa mùa hè.jpg", isFolder: false },
        { scene: "trash", id: "trash-folder", kind: "trash", name: "Dự án cũ 2023", isFolder: true },
        { scene: "rename", id: "rename", kind: "rename", name: "2024-06-12_Acme_Bao-gia_v2_ban-cuoi-cung-da-duyet.pdf", isFolder: false },
        { scene: "move", id: "move", kind: "move", name: "3 tệp", isFolder: false },
        { scene: "undo", id: "undo", kind: "undo", name: "Khôi phục tệp", isFolder: false }
    ]

    implicitWidth: rows.implicitWidth + 48
    implicitHeight: rows.implicitHeight + 48
    color: KivoPalette.canvas

    states: [
        State { name: "trash" },
        State { name: "rename" },
        State { name: "move" },
        State { name: "undo" }
    ]

    Rectangle {
        id: photoArt
        x: -200
        width: 64
        height: 80
        gradient: Gradient {
            GradientStop { position: 0; color: "#7cc6ff" }
            GradientStop { position: 0.62; color: "#ffd27a" }
            GradientStop { position: 0.63; color: "#4fa86a" }
            GradientStop { position: 1; color: "#2e7d4f" }
        }
        Rectangle {
            x: 36
            y: 12
            width: 16
            height: 16
            radius: 8
            color: "#fff3b0"
        }
    }
    // Grabbing needs the window the scene is shown in.
    Timer {
        interval: 1
        running: true
        onTriggered: photoArt.grabToImage(result => root.photo = result.image)
    }

    Column {
        id: rows
        x: 24
        y: 24
        spacing: 22

        Repeater {
            model: root.records
            delegate: Row {
                id: row
                required property var modelData
                spacing: 22
                visible: root.state === "" || root.state === modelData.scene

                Repeater {
                    model: 3
                    delegate: Column {
                        id: cell
                        required property int index
                        spacing: 8
                        Text {
                            text: row.modelData.kind + " · pha " + cell.index
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.rounded(11, Font.DemiBold)
                        }
                        KivoActionAnimation {
                            playing: false
                            phase: cell.index
                            feedback: ({
                                id: row.modelData.id,
                                kind: row.modelData.kind,
                                name: row.modelData.name,
                                isFolder: row.modelData.isFolder,
                                image: row.modelData.id === "trash-photo" ? root.photo : null
                            })
                        }
                    }
                }
            }
        }
    }
}
