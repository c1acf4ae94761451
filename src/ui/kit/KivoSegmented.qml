pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// A segmented picker: one segment per entry of `entries` ({ value, title }), the one whose value
// equals `value` raised. Like KivoMenuButton it never changes `value` itself: a click, or Left and
// Right while it has the focus, reports the entry's value through `activated` and the caller stores
// it:
//     KivoSegmented {
//         entries: [{ value: false, title: "Huy hiệu túi" }, { value: true, title: "Folder trọn vẹn" }]
//         value: editor.artworkFull
//         onActivated: value => editor.artworkFull = value
//     }
// The segments share the width evenly; a long title is cut with an ellipsis.
FocusScope {
    id: root

    property var entries: []
    property var value
    readonly property int currentIndex: indexOf(value)

    signal activated(var value)

    function indexOf(value: var): int {
        const all = root.entries
        for (let i = 0; all && i < all.length; ++i) {
            if (all[i] && all[i].value === value)
                return i
        }
        return -1
    }
    function pick(index: int) {
        const all = root.entries
        if (all && index >= 0 && index < all.length)
            root.activated(all[index].value)
    }

    implicitWidth: 240
    implicitHeight: 26
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.PageTabList

    Keys.onLeftPressed: root.pick(Math.max(0, root.currentIndex - 1))
    Keys.onRightPressed: root.pick(Math.min(root.entries.length - 1, root.currentIndex + 1))

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)

        // The scope takes the focus from the keyboard only: its segments never take it.
        KivoFocusRing {
            shown: root.activeFocus
            shapeRadius: parent.radius
        }
    }
    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            model: root.entries

            delegate: KivoPressButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: index === root.currentIndex

                objectName: "segment" + index
                width: (root.width - 4) / Math.max(1, root.entries.length)
                height: root.height - 4
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: String(modelData.title)
                Accessible.selected: selected
                onClicked: root.activated(modelData.value)

                background: Rectangle {
                    radius: 5.5
                    color: segment.selected ? "white" : "transparent"
                    border.width: segment.selected ? 0.5 : 0
                    border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.12)
                }
                contentItem: Text {
                    text: String(segment.modelData.title)
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: KivoPalette.primary
                    font: KivoFonts.rounded(11, segment.selected ? Font.DemiBold : Font.Medium)
                }
            }
        }
    }
}
