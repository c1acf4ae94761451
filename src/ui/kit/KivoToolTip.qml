import QtQuick
import QtQuick.Templates as T
import Kivo

// The help text of an item. Declare it inside the item it explains; it shows after the pointer has
// rested on that item for `delay` ms and goes when the pointer leaves or presses:
//     KivoToolTip { text: "Lọc thời gian và dung lượng" }
// Plain text on a small card, wrapped within 320, centred below the item (above it where the item
// asks, when what lies under the item is what the user reads next) and kept inside the window. An
// empty text shows nothing. Being a popup, it takes no place in a layout.
T.ToolTip {
    id: root

    // Whether the tip shows above its item rather than below.
    property bool above: false

    // Whether the pointer is over the item; `visible` follows it. Kept by the handler below rather
    // than read from it: the tip can be laid out before its handler exists.
    property bool hovered: false

    // A press ends the help until the pointer comes back.
    property bool dismissed: false

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (above ? -height - 6 : parent.height + 6) : 0
    margins: 6
    delay: 700
    padding: 0
    // An item taken out of its window while the pointer rested on it (a list's row let go as the
    // list scrolls) keeps no tip: there is no window to show it in.
    visible: hovered && !dismissed && text !== "" && parent !== null && parent.Window.window !== null
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    // Templates leave the size to the style.
    implicitWidth: Math.min(contentItem.implicitWidth, 320 + 18)
    implicitHeight: contentItem.implicitHeight

    contentItem: Text {
        leftPadding: 9
        rightPadding: 9
        topPadding: 6
        bottomPadding: 6
        text: root.text
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(11)
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: 7
        color: KivoPalette.card
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.12)
    }

    // Both watch the item the tip is declared in, not the tip's own content: they start in the
    // content and move over.
    HoverHandler {
        parent: root.parent
        onHoveredChanged: {
            root.dismissed = false
            root.hovered = hovered
        }
    }
    TapHandler {
        parent: root.parent
        acceptedButtons: Qt.AllButtons
        onPressedChanged: if (pressed) root.dismissed = true
    }
}
