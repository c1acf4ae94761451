import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the companion page is built: its title and the mascot.
StandInPage {
    required property KivoViewModel viewModel

    objectName: "CompanionMascotPageView"
    title: "Linh vật"

    KivoMascot {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 30
        mood: KivoMascot.Happy
        size: 150
    }
}
