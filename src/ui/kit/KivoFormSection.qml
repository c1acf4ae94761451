import QtQuick
import QtQuick.Layouts
import Kivo

// One section of a grouped form, as the settings tabs stack them: its header text above a card that
// holds the section's rows, one below the other, each as wide as the card:
//     KivoFormSection {
//         title: "Sắp xếp"
//         KivoSwitch { Layout.fillWidth: true; text: "Mặc định chỉ xem thử" }
//     }
ColumnLayout {
    id: root

    property string title
    default property alias rows: body.data

    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Text {
        objectName: "sectionTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 14
        text: root.title
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(11, Font.DemiBold)
        wrapMode: Text.Wrap
        visible: text !== ""
    }
    Rectangle {
        Layout.fillWidth: true
        visible: body.children.length > 0
        implicitHeight: body.implicitHeight + 2 * body.anchors.margins
        radius: 12
        color: KivoPalette.card
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.07)

        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
        }
    }
}
