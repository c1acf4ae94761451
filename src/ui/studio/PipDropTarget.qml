import QtQuick
import QtQuick.Templates as T
import Kivo

// STAND-IN until the drop tile is built: the tile with a small mascot; a click opens the studio.
T.AbstractButton {
    id: root

    required property KivoViewModel viewModel

    objectName: "PipDropTarget"
    implicitWidth: 48
    implicitHeight: 48
    padding: 0
    transform: [hover.zoom, hover.shift]
    Accessible.name: "Công cụ"
    onClicked: root.viewModel.pageName = "Studio"

    background: KivoGradientFill {
        radius: 16
    }
    contentItem: Item {
        KivoMascot {
            anchors.centerIn: parent
            size: 40
            mood: KivoMascot.Happy
        }
    }

    KivoInteraction {
        id: hover
    }
}
