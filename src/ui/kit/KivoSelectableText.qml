import QtQuick
import Kivo

// Text the user can select and copy but not change: paths, notices, messages. Always plain text,
// wrapped at the width it is given. With `maximumLineCount` above 0 it shows at most that many lines
// and cuts the rest off (a selectable text cannot end in an ellipsis). A name (`elidesName`) is cut
// in its middle instead, so its end and extension show, with a line break in it as "⏎"
// (NameElision), and shown as it is while the user selects in it, so that what is copied is the
// name itself.
Item {
    id: root

    property string text
    property bool elidesName: false
    property alias font: edit.font
    property alias color: edit.color
    property alias horizontalAlignment: edit.horizontalAlignment
    property alias wrapMode: edit.wrapMode
    property alias selectedText: edit.selectedText
    property int maximumLineCount: 0
    // The editor itself, for selecting from code.
    readonly property alias editor: edit

    implicitWidth: elidesName ? Math.ceil(whole.advanceWidth) + 1 : edit.implicitWidth
    implicitHeight: maximumLineCount > 0 ? Math.min(edit.contentHeight, Math.ceil(maximumLineCount * metrics.height))
                                         : edit.contentHeight
    clip: maximumLineCount > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    TextEdit {
        id: edit
        objectName: "editor"
        width: root.width
        text: root.elidesName && !activeFocus
              ? NameElision.elide(root.text, font, root.width, Math.max(1, root.maximumLineCount)) : root.text
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        color: KivoPalette.primary
        selectionColor: KivoPalette.withAlpha(KivoPalette.accent, 0.3)
        selectedTextColor: KivoPalette.primary
        font: KivoFonts.plain(13)
        Accessible.ignored: true
    }

    FontMetrics {
        id: metrics
        font: edit.font
    }
    TextMetrics {
        id: whole
        font: edit.font
        text: root.elidesName ? NameElision.whole(root.text) : ""
    }
}
