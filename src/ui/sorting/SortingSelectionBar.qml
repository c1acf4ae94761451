import QtQuick
import QtQuick.Layouts
import Kivo

// Under the page while moves are staged: how many, and the way to their review.
Rectangle {
    id: root

    property int count: 0
    // The shelf's tile that comes right after the review button in the Tab order, both ways;
    // null: the shelf keeps its own place in the window's order.
    property Item tabNext: null
    readonly property alias reviewButton: reviewButton
    // The shelf's place in the window's Tab order: the tile's own place in the item tree is before
    // the bar, so without it Shift+Tab from the control after the review button skipped the shelf.
    readonly property alias shelfPlace: shelfPlace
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
        }
    }
    // Reached by Tab from the review button or by Shift+Tab from the control after it, and
    // handing the focus on to the tile; the shelf sends Tab and Shift+Tab on from here.
    Item {
        id: shelfPlace
        objectName: "shelfPlace"
        activeFocusOnTab: root.tabNext !== null && root.tabNext.visible && root.tabNext.enabled
        Accessible.ignored: true
        onActiveFocusChanged: {
            if (activeFocus)
                root.tabNext.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
