pragma ComponentBehavior: Bound

import QtQuick
import Kivo
import Kivo.preview

// Preview "Sticker faces": every kind of sticker as the studio's 340-point canvas draws it, each on
// a patch of the default folder blue so that the white rims show; the lower rows at scale 2.
Rectangle {
    id: root

    readonly property real unit: 340 / 512
    readonly property var heart: PreviewPictures.heart()
    readonly property var landscape: PreviewPictures.landscape()

    function item(fields, scale) {
        return PreviewPictures.sticker(Object.assign({ scale: scale, hasWhiteBorder: true }, fields))
    }

    readonly property var faces: [
        { label: "emoji", fields: { emoji: "😂" } },
        { label: "emoji, no border", fields: { emoji: "🐱", hasWhiteBorder: false } },
        { label: "badge", fields: { badgeText: "HOT 🔥", badgeColor: "pink" } },
        { label: "badge, no colour, no border", fields: { badgeText: "DONE", hasWhiteBorder: false } },
        { label: "picture", fields: { customImageData: root.heart } },
        { label: "picture, no border", fields: { customImageData: root.heart, hasWhiteBorder: false } },
        { label: "label", fields: { stickerKind: "dymo", badgeText: "draft" } },
        { label: "label, none", fields: { stickerKind: "dymo", badgeColor: "#E63946" } },
        { label: "label, empty", fields: { stickerKind: "dymo", badgeText: "" } },
        { label: "washi caution", fields: { stickerKind: "washi", washiPattern: "caution" } },
        { label: "washi floral", fields: { stickerKind: "washi", washiPattern: "floral" } },
        { label: "washi rainbow", fields: { stickerKind: "washi", washiPattern: "rainbow" } },
        { label: "washi dots", fields: { stickerKind: "washi", washiPattern: "dots", badgeText: "A" } },
        { label: "washi kraft", fields: { stickerKind: "washi", washiPattern: "kraft", badgeText: "KRAFT" } },
        { label: "washi grid", fields: { stickerKind: "washi" } },
        { label: "polaroid paperclip", fields: { stickerKind: "polaroid", customImageData: root.landscape, polaroidCaption: "Đà Lạt 2024" } },
        { label: "polaroid pin", fields: { stickerKind: "polaroid", polaroidClip: "pin", polaroidCaption: "Dự án" } },
        { label: "polaroid tape", fields: { stickerKind: "polaroid", polaroidClip: "tape", customImageData: root.landscape } },
        { label: "polaroid staple", fields: { stickerKind: "polaroid", polaroidClip: "staple" } },
        { label: "buddy kivo", fields: { stickerKind: "buddy" } },
        { label: "buddy kivo_sleepy", fields: { stickerKind: "buddy", buddyID: "kivo_sleepy", hasWhiteBorder: false } },
        { label: "buddy cat", fields: { stickerKind: "buddy", buddyID: "cat", emoji: "🐱" } },
        { label: "bot_alien", fields: { stickerKind: "buddy", buddyID: "bot_alien" } },
        { label: "bot_cat", fields: { stickerKind: "buddy", buddyID: "bot_cat" } }
    ]

    implicitWidth: 960
    implicitHeight: grid.implicitHeight + 40
    color: "#F4F3F8"

    component FaceCell: Rectangle {
        id: cell

        required property var face
        required property real stickerScale

        radius: 10
        color: "#3B87F0"

        StickerFace {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -8
            sticker: root.item(cell.face.fields, cell.stickerScale)
            unit: root.unit
        }
        Text {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 6
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: cell.face.label + (cell.stickerScale === 1 ? "" : " ×2")
            textFormat: Text.PlainText
            color: "white"
            font: KivoFonts.plain(9)
        }
    }

    Column {
        id: grid
        x: 20
        y: 20
        spacing: 10

        Grid {
            columns: 8
            spacing: 10

            Repeater {
                model: root.faces

                FaceCell {
                    required property var modelData
                    width: 106
                    height: 118
                    face: modelData
                    stickerScale: 1
                }
            }
        }
        Grid {
            columns: 4
            spacing: 10

            Repeater {
                model: root.faces

                FaceCell {
                    required property var modelData
                    width: 222
                    height: 190
                    face: modelData
                    stickerScale: 2
                }
            }
        }
    }
}
