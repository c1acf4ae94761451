pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The grid of one emoji set, five to a row: a click lays that emoji on the folder.
GridLayout {
    id: root

    required property StickerEmoji emoji
    required property var emojis

    objectName: "emojiGrid"
    columns: 5
    columnSpacing: 8
    rowSpacing: 8

    Item {
        Layout.columnSpan: 5
        Layout.preferredHeight: 4 - root.rowSpacing
    }

    Repeater {
        model: root.emojis

        T.AbstractButton {
            id: cell

            required property string modelData

            objectName: "emoji_" + modelData
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            Layout.minimumWidth: 10
            implicitHeight: 52
            padding: 0
            text: modelData
            Accessible.name: modelData
            onClicked: root.emoji.addEmojiSticker(modelData)

            background: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: 52
                    height: 52
                    radius: 12
                    color: KivoPalette.withAlpha(KivoPalette.primary, 0.04)
                    border.width: 1
                    border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)
                }
            }
            // The colour emoji face alone: a sans in front of it would draw black glyphs.
            contentItem: Text {
                text: cell.modelData
                textFormat: Text.PlainText
                font: KivoFonts.emoji(30)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            KivoFocusRing {
                shown: parent.visualFocus
            }
        }
    }

    Item {
        Layout.columnSpan: 5
        Layout.preferredHeight: 4 - root.rowSpacing
    }
}
