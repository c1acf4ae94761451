import QtQuick
import QtQuick.Layouts
import Kivo

// The application's name, picture and version.
Window {
    id: root

    title: "Kivo"
    width: 280
    height: 220
    minimumWidth: 280
    maximumWidth: 280
    minimumHeight: 220
    maximumHeight: 220
    color: KivoPalette.canvas

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            source: "qrc:/Kivo/assets/MenuBarIcon.svg"
            sourceSize.width: 144
            sourceSize.height: 144
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Kivo"
            textFormat: Text.PlainText
            color: KivoPalette.ink
            font: KivoFonts.rounded(22, Font.Bold)
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: Qt.application.version
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(12)
        }
    }

    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
    }
}
