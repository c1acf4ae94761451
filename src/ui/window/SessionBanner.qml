import QtQuick
import QtQuick.Layouts
import Kivo

// A notice across the detail column that never blocks anything: below every page while the UI
// session has something to say, above it while the data folder cannot be written.
Rectangle {
    id: root

    required property string notice

    implicitHeight: row.implicitHeight + 20
    color: Qt.rgba(1, 0.8, 0, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        KivoSymbol {
            name: "exclamationmark.circle"
            color: KivoPalette.primary
            size: 12
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: root.notice
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(11)
            wrapMode: Text.Wrap
        }
    }
}
