import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN: the frame of a page that is not built yet — the page look, its header and whatever the
// stand-in lists below it. Each page replaces it when it is built.
KivoPage {
    id: root

    property string title
    default property alias content: body.data

    padding: 28

    ColumnLayout {
        anchors.fill: parent
        spacing: 22

        KivoPageHeader {
            objectName: "pageHeader"
            Layout.fillWidth: true
            title: root.title
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 10
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
