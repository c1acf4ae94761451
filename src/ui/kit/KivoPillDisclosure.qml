import QtQuick
import QtQuick.Layouts
import Kivo

// A disclosure group with the capsule header of the pages: tap the header to show or hide the
// content below it. The header shows `title`, or instead whatever `header` makes.
ColumnLayout {
    id: root

    property string title
    property bool expanded: false
    // Shown in place of the title when given; the header's symbol and press stay the same.
    property alias header: headerSlot.data
    property color color: KivoPalette.accent
    default property alias content: body.data

    spacing: 0

    KivoPressButton {
        id: header
        Layout.fillWidth: true
        Accessible.name: root.title
        Accessible.description: root.expanded ? "Đang mở" : "Đang thu gọn"
        onClicked: root.expanded = !root.expanded

        contentItem: capsule

        Rectangle {
            id: capsule

            implicitWidth: row.implicitWidth + 32
            implicitHeight: Math.max(46, row.implicitHeight + 22)
            radius: height / 2
            color: KivoPalette.withAlpha(root.color, root.expanded ? 0.2 : 0.1)
            border.width: 1
            border.color: KivoPalette.withAlpha(root.color, root.expanded ? 0.55 : 0.2)

            RowLayout {
                id: row
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10

                Item {
                    id: headerSlot
                    objectName: "headerSlot"
                    Layout.fillWidth: true
                    implicitWidth: childrenRect.width
                    implicitHeight: childrenRect.height
                    visible: children.length > 0
                }
                Text {
                    Layout.fillWidth: true
                    visible: headerSlot.children.length === 0
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: KivoPalette.ink
                    font: KivoFonts.rounded(13, Font.DemiBold)
                }
                KivoSymbol {
                    Layout.leftMargin: 4
                    name: root.expanded ? "minus.circle.fill" : "plus.circle.fill"
                    color: KivoPalette.ink
                    size: 19
                }
            }
        }
    }

    Item {
        id: reveal
        objectName: "reveal"

        // The group opens and closes with the disclosure spring: its height, a fade, and a slide of
        // the content from 6 points lower. Under reduced motion it simply appears, without the slide.
        property real openHeight: root.expanded ? body.implicitHeight + 12 : 0

        Layout.fillWidth: true
        Layout.preferredHeight: openHeight
        visible: opacity > 0
        opacity: root.expanded ? 1 : 0
        clip: true

        Behavior on openHeight {
            enabled: !Platform.reduceMotion
            KivoSpring { spring: Motion.disclosure }
        }
        Behavior on opacity {
            enabled: !Platform.reduceMotion
            KivoSpring { spring: Motion.disclosure }
        }

        Item {
            id: body

            property real slide: root.expanded || Platform.reduceMotion ? 0 : 6

            y: 12 + slide
            width: parent.width
            implicitHeight: childrenRect.height

            Behavior on slide {
                enabled: !Platform.reduceMotion
                KivoSpring { spring: Motion.disclosure }
            }
        }
    }
}
