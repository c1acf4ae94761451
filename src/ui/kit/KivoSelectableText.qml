import QtQuick
import Kivo

// Text the user can select and copy but not change: paths, notices, messages. Always plain text,
// wrapped at the width it is given. With `maximumLineCount` above 0 it shows at most that many lines
// and cuts the rest off (a selectable text cannot end in an ellipsis).
Item {
    id: root

    property alias text: edit.text
    property alias font: edit.font
    property alias color: edit.color
    property alias horizontalAlignment: edit.horizontalAlignment
    property alias wrapMode: edit.wrapMode
    property alias selectedText: edit.selectedText
    property int maximumLineCount: 0
    // The editor itself, for selecting from code.
    readonly property alias editor: edit

    implicitWidth: edit.implicitWidth
    implicitHeight: maximumLineCount > 0 ? Math.min(edit.contentHeight, Math.ceil(maximumLineCount * metrics.height))
                                         : edit.contentHeight
    clip: maximumLineCount > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    TextEdit {
        id: edit
        objectName: "editor"
        width: root.width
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
}
