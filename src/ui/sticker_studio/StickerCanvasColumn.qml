pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kivo

// The left column of the sticker studio: the folder card with the design's stickers in the middle,
// and under it the selected sticker's toolbar, or while nothing is selected a hint of what a press
// on a sticker does. Toolbar and hint swap with a fade and a slight scale.
Item {
    id: root

    required property StickerCanvas canvas
    // The folder's look, which the card shows under the stickers.
    required property StickerCover cover
    // The folder card, through which the tabs' and the header's commands animate.
    readonly property alias card: folderCard

    readonly property bool hasSelection: canvas.hasSelectedSticker
    // The toolbar keeps the last selected sticker while it fades out.
    property stickerValue barSticker

    function keepBarSticker() {
        if (hasSelection)
            barSticker = canvas.selectedSticker
    }

    objectName: "canvasArea"
    implicitWidth: folderCard.implicitWidth + 2 * 10 + 40
    implicitHeight: folderCard.implicitHeight + 16 + under.implicitHeight + 2 * 10 + 40
    Component.onCompleted: keepBarSticker()

    Connections {
        target: root.canvas
        function onSelectedStickerChanged() {
            root.keepBarSticker()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: KivoPalette.withAlpha(KivoPalette.primary, 0.02)
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.05)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 16

        Item {
            Layout.fillHeight: true
        }
        StickerCanvasCard {
            id: folderCard
            Layout.alignment: Qt.AlignHCenter
            canvas: root.canvas
            cover: root.cover
        }
        Item {
            id: under
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: root.hasSelection ? bar.implicitWidth : hint.implicitWidth
            implicitHeight: Math.max(bar.implicitHeight, hint.implicitHeight)


            StickerToolbar {
                id: bar
                anchors.centerIn: parent
                width: implicitWidth
                height: implicitHeight
                canvas: root.canvas
                card: folderCard
                sticker: root.barSticker
                visible: opacity > 0
                enabled: root.hasSelection
                opacity: root.hasSelection ? 1 : 0
                scale: root.hasSelection ? 1 : 0.95

                Behavior on opacity {
                    enabled: !Platform.reduceMotion
                    NumberAnimation { duration: Motion.springDuration(Motion.sticker) }
                }
                Behavior on scale {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.sticker }
                }
            }
            Item {
                id: hint
                objectName: "canvasHint"
                anchors.centerIn: parent
                implicitWidth: hintRow.implicitWidth + 32
                implicitHeight: hintRow.implicitHeight + 16
                width: implicitWidth
                height: implicitHeight
                visible: opacity > 0
                opacity: root.hasSelection ? 0 : 1
                scale: root.hasSelection ? 0.95 : 1

                Behavior on opacity {
                    enabled: !Platform.reduceMotion
                    NumberAnimation { duration: Motion.springDuration(Motion.sticker) }
                }
                Behavior on scale {
                    enabled: !Platform.reduceMotion
                    KivoSpring { spring: Motion.sticker }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: KivoPalette.card
                    border.width: 1
                    border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.07)
                }
                Row {
                    id: hintRow
                    anchors.centerIn: parent
                    spacing: 6

                    KivoSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "hand.tap.fill"
                        color: KivoPalette.secondary
                        size: KivoFonts.caption2Size
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Bấm vào sticker để kéo di chuyển tự do, xoay nghiêng hoặc phóng to."
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.caption()
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
