import QtQuick
import Kivo

// One colour of the companion page's stage: a circle of `hex`, ringed and a little larger when it
// is the chosen colour.
KivoPressButton {
    id: root

    required property string hex
    property bool chosen: false

    objectName: "swatch_" + hex
    Accessible.name: hex
    Accessible.checkable: true
    Accessible.checked: chosen

    // The button presses its content item; the swatch inside grows on its own.
    contentItem: holder

    Item {
        id: holder
        implicitWidth: 18
        implicitHeight: 18

        Item {
            objectName: "swatchFace"
            anchors.fill: parent
            scale: root.chosen ? 1.18 : 1

            Behavior on scale {
                enabled: !Platform.reduceMotion
                KivoSpring { spring: Motion.companionSwatch }
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: {
                    const shown = BotColors.display(root.hex)
                    return shown.valid ? shown : KivoPalette.accent
                }
                border.width: root.chosen ? 2 : 0
                border.color: "white"
            }
            Rectangle {
                objectName: "swatchRing"
                anchors.fill: parent
                anchors.margins: root.chosen ? -2 : 0
                radius: width / 2
                color: "transparent"
                border.width: root.chosen ? 2 : 0.8
                border.color: root.chosen ? KivoPalette.accent : KivoPalette.withAlpha(KivoPalette.primary, 0.12)
            }
        }
    }
}
