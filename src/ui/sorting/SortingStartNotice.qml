import QtQuick
import QtQuick.Layouts
import Kivo

// Above the deck, where the user lands: what the last start found of runs cut short and of what it
// brought back, until the user puts it away.
CalmSurface {
    id: root

    required property HistoryFeature history

    objectName: "startNoticeRow"
    tone: CalmTone.Sky
    padding: 10
    visible: root.history.startNotice.shown

    contentItem: RowLayout {
        spacing: 12

        KivoSymbol {
            Layout.alignment: Qt.AlignTop
            name: "exclamationmark.circle"
            color: KivoPalette.violet
            size: 14
        }
        SortingNoticeBox {
            objectName: "startNoticeBox"
            Layout.fillWidth: true
            text: root.history.startNotice.text
        }
        KivoSoftButton {
            objectName: "dismissStartNotice"
            Layout.alignment: Qt.AlignTop
            text: "Đã hiểu"
            onClicked: root.history.dismissStartNotice()
        }
    }
}
