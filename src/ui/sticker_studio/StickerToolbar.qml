pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Kivo

// The selected sticker's pill: its tilt (readout, slider, back to 0°), its size, and buttons that
// duplicate it, lift it to the top and delete it. The sliders write only when the user moves them:
// a slider holds its value inside its range, so a sticker tilted 60° by another command keeps its 60°
// (and its readout) until the tilt slider is moved.
Item {
    id: root

    required property StickerCanvas canvas
    // The card whose commands animate the canvas.
    required property StickerCanvasCard card
    // The selected sticker (StickerCanvas.selectedSticker).
    required property stickerValue sticker

    objectName: "selectedStickerPillBar"
    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 16

    component PillSlider: T.Slider {
        id: slider

        implicitHeight: 18
        snapMode: T.Slider.SnapAlways
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: KivoPalette.withAlpha(KivoPalette.primary, 0.12)

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: KivoPalette.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 14
            height: 14
            radius: 7
            color: "white"
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.18)
        }
    }
    component IconButton: T.AbstractButton {
        id: button

        property string symbol
        property color tint

        implicitWidth: 22
        implicitHeight: 22
        Accessible.name: text
        opacity: down ? 0.6 : 1
        contentItem: Item {
            KivoSymbol {
                anchors.centerIn: parent
                name: button.symbol
                color: button.tint
                size: KivoFonts.captionSize + 2
            }
        }
        KivoToolTip {
            text: button.text
        }

        KivoFocusRing {
            shown: parent.visualFocus
        }
    }
    component Divider: Rectangle {
        implicitWidth: 1
        implicitHeight: 20
        color: KivoPalette.withAlpha(KivoPalette.primary, 0.12)
    }

    KivoShadow {
        anchors.fill: parent
        radius: Math.round(height / 2)
        blur: 8
        offsetY: 3
        strength: 0.08
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: KivoPalette.card
    }
    // The 1.5-point line inside the capsule's edge.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 0.75
        radius: height / 2
        color: "transparent"
        border.width: 1.5
        border.color: KivoPalette.withAlpha(KivoPalette.mint, 0.35)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Text {
                objectName: "rotationReadout"
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                horizontalAlignment: Text.AlignHCenter
                text: root.canvas.rotationReadout(root.sticker.rotation)
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.monospaced(KivoFonts.caption2Size, Font.Bold)
            }
            PillSlider {
                objectName: "rotationSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 70
                from: -45
                to: 45
                stepSize: 1
                value: root.sticker.rotation
                Accessible.name: "Nghiêng"
                onMoved: root.canvas.setRotation(root.sticker.id, value)
            }
            T.AbstractButton {
                id: resetButton
                objectName: "resetRotation"
                anchors.verticalCenter: parent.verticalCenter
                text: "0°"
                leftPadding: 6
                rightPadding: 6
                topPadding: 3
                bottomPadding: 3
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: text
                background: Rectangle {
                    radius: height / 2
                    color: KivoPalette.withAlpha(KivoPalette.primary, resetButton.down ? 0.12 : 0.06)
                }
                contentItem: Text {
                    text: resetButton.text
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.caption2(Font.Bold)
                }
                onClicked: root.card.resetRotation(root.sticker.id)

                KivoFocusRing {
                    shown: parent.visualFocus
                }
            }
        }
        Divider {
            anchors.verticalCenter: parent.verticalCenter
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.up.left.and.arrow.down.right"
                color: KivoPalette.secondary
                size: KivoFonts.caption2Size
            }
            PillSlider {
                objectName: "scaleSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                from: 0.6
                to: 2.2
                stepSize: 0.05
                value: root.sticker.scale
                Accessible.name: "Kích thước"
                onMoved: root.canvas.setScale(root.sticker.id, value)
            }
        }
        Divider {
            anchors.verticalCenter: parent.verticalCenter
        }
        IconButton {
            objectName: "duplicateSticker"
            anchors.verticalCenter: parent.verticalCenter
            text: "Nhân đôi sticker này"
            symbol: "plus.square.on.square"
            tint: KivoPalette.accent
            onClicked: root.card.duplicateSticker(root.sticker.id)
        }
        IconButton {
            objectName: "bringToFront"
            anchors.verticalCenter: parent.verticalCenter
            text: "Đưa lên lớp trên cùng"
            symbol: "square.2.layers.3d.top.filled"
            tint: KivoPalette.secondary
            onClicked: root.card.bringToFront(root.sticker.id)
        }
        IconButton {
            objectName: "deleteSticker"
            anchors.verticalCenter: parent.verticalCenter
            text: "Xóa sticker này"
            symbol: "trash"
            tint: KivoPalette.red
            onClicked: root.card.deleteSticker(root.sticker.id)
        }
    }
}
