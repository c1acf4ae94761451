import QtQuick
import QtQuick.Layouts
import Kivo

// Under the page while moves are staged: how many, and the way to their review.
Rectangle {
    id: root

    property int count: 0
    // Where Tab goes from the review button (the shelf's tiles); null: the window's own order.
    property Item tabNext: null
    readonly property alias reviewButton: reviewButton
    signal review()

    objectName: "selectionBar"
    implicitHeight: row.implicitHeight + 20
    color: KivoPalette.canvas

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.12)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 10
        anchors.bottomMargin: 10

        KivoSymbol {
            name: "tray.full"
            color: KivoPalette.ink
            size: 13
        }
        Text {
            objectName: "selectionCount"
            text: root.count + " tệp đã chọn"
            textFormat: Text.PlainText
            color: KivoPalette.ink
            font: KivoFonts.plain(12, Font.DemiBold)
        }
        Item {
            Layout.fillWidth: true
        }
        KivoPrimaryButton {
            id: reviewButton
            objectName: "reviewButton"
            text: "Duyệt thay đổi"
            onClicked: root.review()
            Keys.onTabPressed: event => {
                const next = root.tabNext
                event.accepted = next !== null && next.visible && next.enabled
                                 && !(event.modifiers & Qt.ShiftModifier)
                if (event.accepted)
                    next.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}
