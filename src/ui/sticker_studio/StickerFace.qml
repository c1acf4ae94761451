pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// One sticker's face on the studio's canvas, as large as the drawing itself (what the canvas pads,
// hits and outlines); rim, shadows and a polaroid's clip spill over its edges. The live avatar is
// shown as itself, always in its default mood, over a soft round shadow.
Item {
    id: root

    // The `sticker` of a row of StickerCanvas.stickers.
    required property stickerValue sticker
    // The canvas unit: its side ÷ 512 points.
    required property real unit

    implicitWidth: painting.contentWidth
    implicitHeight: painting.contentHeight
    Accessible.role: Accessible.Graphic

    StickerFaceItem {
        id: painting
        objectName: "stickerPainting"
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        sticker: root.sticker
        unit: root.unit
        visible: kind !== "avatar"
    }

    // The avatar animates for as long as it exists: made only for an avatar buddy.
    Repeater {
        model: painting.kind === "avatar" ? 1 : 0

        Item {
            anchors.centerIn: root
            width: painting.contentWidth
            height: painting.contentHeight

            KivoShadow {
                anchors.fill: parent
                radius: Math.round(width / 2)
                blur: Math.max(1, Math.round(6 * root.unit))
                offsetY: 3 * root.unit
                strength: 0.18
            }
            BotAvatar {
                objectName: "stickerAvatar"
                anchors.centerIn: parent
                type: painting.avatarType
                size: painting.contentWidth
                color: BotColors.parse(painting.avatarColor)
            }
        }
    }
}
