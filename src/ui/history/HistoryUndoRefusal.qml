import QtQuick
import QtQuick.Layouts
import Kivo

// Why the undo asked for at `place` (the page's "newest" button, or a batch's id) was not staged,
// beside the button that asked, and the way to the tray whose choices stand in its way. Shown only
// while the page holds such a refusal for that place.
RowLayout {
    id: root

    required property HistoryPageState history
    required property string place

    objectName: "undoRefusal"
    visible: history.undoRefusedAt === place && history.undoRefusal !== ""
    spacing: 10

    KivoSymbol {
        Layout.alignment: Qt.AlignVCenter
        name: "exclamationmark.circle"
        color: KivoPalette.red
        size: 13
    }
    Text {
        objectName: "undoRefusalText"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: root.history.undoRefusal
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: KivoPalette.red
        font: KivoFonts.plain(12)
    }
    KivoSoftButton {
        objectName: "openTray"
        Layout.alignment: Qt.AlignVCenter
        text: "Mở khay duyệt"
        onClicked: root.history.openTray()
    }
}
