import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// STAND-IN until the companion card is built: the mascot and its invitation; a click makes the
// mascot hop and opens the companion page.
T.AbstractButton {
    id: root

    required property KivoViewModel viewModel

    objectName: "SidebarCompanionWidget"
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight
    padding: 0
    transform: [hover.zoom, hover.shift]
    Accessible.name: "Bấm vào để mở phòng Linh vật"
    onClicked: {
        hop.restart()
        root.viewModel.pageName = "Companion"
    }

    background: null
    contentItem: card

    CalmSurface {
        id: card
        radius: 18
        padding: 10
        tone: CalmTone.Violet

        RowLayout {
            anchors.fill: parent
            spacing: 6

            KivoMascot {
                id: mascot
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                size: 64
                mood: root.hovered ? KivoMascot.Happy : KivoMascot.Welcoming

                transform: Translate { id: lift }
            }
            Text {
                Layout.fillWidth: true
                text: "Bấm vào để mở phòng Linh vật"
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(11, Font.DemiBold)
                wrapMode: Text.Wrap
            }
        }
    }

    SequentialAnimation {
        id: hop
        NumberAnimation { target: lift; property: "y"; to: Platform.reduceMotion ? 0 : -8; duration: 140; easing.type: Easing.OutQuad }
        NumberAnimation { target: lift; property: "y"; to: 0; duration: 220; easing.type: Easing.OutBounce }
    }

    KivoInteraction {
        id: hover
        lift: 0
    }
}
