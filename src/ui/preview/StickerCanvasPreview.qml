pragma ComponentBehavior: Bound

import QtQuick
import Kivo
import Kivo.preview

// The studio's canvas column over a studio of its own. States: "" and "empty" (no sticker, the hint),
// "selected" (a tilted sticker selected: the toolbar and the dashed outline), "outside" (a sticker
// moved past the card's edge), "materials" (the fourteen materials as small cards on mint).
Rectangle {
    id: root

    readonly property var landscape: PreviewPictures.landscape()
    readonly property var skins: ["classic", "kraft", "acrylic", "carton", "hologram", "leather", "denim", "wood",
        "galaxy", "marble", "metal", "jelly", "linen", "custom"]

    function layOut() {
        studio.cover.folderColor = "mint"
        if (state === "selected") {
            studio.canvas.setStickerRows([
                { id: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E01", emoji: "🔥", x: -70, y: 40, rotation: -12, scale: 1.1 },
                { id: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E02", stickerKind: "dymo", badgeText: "ATLAS", x: 40, y: 10, rotation: 18, scale: 1 },
                { id: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E03", badgeText: "DONE ✓", badgeColor: "green", x: 60, y: 100, rotation: 0, scale: 1 }
            ])
            studio.canvas.selectSticker("8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E02")
        } else if (state === "outside") {
            studio.canvas.setStickerRows([
                { id: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E04", emoji: "⭐", x: 0, y: 0, rotation: 8, scale: 1 },
                { id: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E05", emoji: "🚀", x: 290, y: -250, rotation: -20, scale: 1.3 }
            ])
        } else {
            studio.canvas.setStickerRows([])
        }
    }

    implicitWidth: state === "materials" ? 760 : 460
    implicitHeight: state === "materials" ? 560 : 520
    color: KivoPalette.canvas
    onStateChanged: layOut()
    Component.onCompleted: layOut()

    states: [
        State { name: "empty" },
        State { name: "selected" },
        State { name: "outside" },
        State { name: "materials" }
    ]

    StickerStudio {
        id: studio
    }

    StickerCanvasColumn {
        anchors.fill: parent
        anchors.margins: 20
        visible: root.state !== "materials"
        canvas: studio.canvas
        cover: studio.cover
    }

    Grid {
        anchors.centerIn: parent
        visible: root.state === "materials"
        columns: 5
        spacing: 14

        Repeater {
            model: root.skins

            Column {
                id: cell

                required property string modelData

                spacing: 4

                Rectangle {
                    width: 130
                    height: 130
                    radius: 14
                    color: KivoPalette.card

                    StudioFolderItem {
                        x: 10 - bleed
                        y: 10 - bleed
                        width: 110 + 2 * bleed
                        height: 110 + 2 * bleed
                        folderColor: "mint"
                        skin: cell.modelData
                        customSkinData: root.landscape
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: cell.modelData
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.caption()
                }
            }
        }
    }
}
