import QtQuick
import Kivo

// A file's or folder's name in the room it is given: one that does not fit loses characters in its
// middle, so its start, its end and its extension stay in view, and a line break in it shows as "⏎"
// instead of cutting it (NameElision). Plain text, on at most `lines` lines. Its implicit width is the whole name's, so a layout can give it back the room it
// took away.
Item {
    id: root

    // The whole name.
    property string text
    property int lines: 1
    property alias font: label.font
    property alias color: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    // The text as shown.
    readonly property alias shownText: label.text

    implicitWidth: Math.ceil(whole.advanceWidth)
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        objectName: "label"
        width: root.width
        height: root.height
        text: NameElision.elide(root.text, font, root.width, root.lines)
        textFormat: Text.PlainText
        wrapMode: root.lines > 1 ? Text.WrapAtWordBoundaryOrAnywhere : Text.NoWrap
        maximumLineCount: Math.max(1, root.lines)
        color: KivoPalette.primary
        font: KivoFonts.plain(13)
        Accessible.ignored: true
    }
    TextMetrics {
        id: whole
        font: label.font
        text: NameElision.whole(root.text)
    }
}
