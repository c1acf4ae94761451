import QtQuick
import Kivo

// Preview "Card swap": the default stack at its own size, and the side panel's smaller stack.
Rectangle {
    implicitWidth: 800
    implicitHeight: 440
    color: KivoPalette.canvas

    Row {
        anchors.centerIn: parent
        spacing: 40

        CardSwapView {
            auto: false
        }
        CardSwapView {
            anchors.verticalCenter: parent.verticalCenter
            auto: false
            cardWidth: 155
            cardHeight: 200
        }
    }
}
