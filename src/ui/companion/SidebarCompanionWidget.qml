import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the companion card is built: the mascot and its invitation; a click makes the
// mascot hop and opens the companion page.
CalmSurface {
    id: root

    required property KivoViewModel viewModel

    objectName: "SidebarCompanionWidget"
    radius: 18
    padding: 10
    tone: CalmTone.Violet
    transform: [hover.zoom, hover.shift]
    Accessible.role: Accessible.Button
    Accessible.name: "Bấm vào để mở phòng Linh vật"
    Accessible.onPressAction: open()

    function open() {
        hop.restart()
        root.viewModel.pageName = "Companion"
    }

    RowLayout {
        anchors.fill: parent
        spacing: 6

        KivoMascot {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            size: 64
            mood: hover.hovered ? KivoMascot.Happy : KivoMascot.Welcoming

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

    TapHandler {
        onTapped: root.open()
    }
    KivoInteraction {
        id: hover
        lift: 0
    }

    SequentialAnimation {
        id: hop
        NumberAnimation { target: lift; property: "y"; to: Platform.reduceMotion ? 0 : -8; duration: 140; easing.type: Easing.OutQuad }
        NumberAnimation { target: lift; property: "y"; to: 0; duration: 220; easing.type: Easing.OutBounce }
    }
}
