import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The search field of the lists: magnifier, text and, once there is text, a clear button.
Rectangle {
    id: root

    property alias text: field.text
    property string placeholder

    implicitWidth: 240
    implicitHeight: 40
    height: 40
    radius: 14
    color: "white"
    border.width: 1
    border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.15)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13
        spacing: 9

        KivoSymbol {
            name: "magnifyingglass"
            color: KivoPalette.accent
            size: 14
        }
        T.TextField {
            id: field
            objectName: "field"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Templates leave the size to the style.
            implicitWidth: 120
            implicitHeight: contentHeight
            color: KivoPalette.primary
            selectionColor: KivoPalette.withAlpha(KivoPalette.accent, 0.3)
            selectedTextColor: KivoPalette.primary
            font: KivoFonts.plain(13)
            selectByMouse: true
            verticalAlignment: TextInput.AlignVCenter
            background: null

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                text: root.placeholder
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: field.font
                elide: Text.ElideRight
                visible: field.length === 0 && field.preeditText === ""
            }
        }
        T.AbstractButton {
            objectName: "clearButton"
            visible: field.length > 0
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            padding: 0
            background: null
            focusPolicy: Qt.NoFocus
            Accessible.name: "Xóa tìm kiếm"
            onClicked: field.clear()

            contentItem: KivoSymbol {
                name: "xmark.circle.fill"
                color: KivoPalette.secondary
                size: 14
            }

            KivoFocusRing {
                shown: parent.visualFocus
            }
        }
    }
}
