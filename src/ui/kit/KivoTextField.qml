import QtQuick
import QtQuick.Templates as T
import Kivo

// A one-line text field with a rounded border: white, a faint accent outline that turns solid while
// the field has the focus, the placeholder in the secondary colour while it is empty. Everything of
// a text field stays available: `text`, `placeholderText`, `echoMode` (a key), `inputMethodHints`,
// `maximumLength`, `validator`, and `accepted` when Return is pressed.
T.TextField {
    id: root

    // Templates leave the size to the style: wide enough for the placeholder, 30 high.
    implicitWidth: Math.max(160, placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(30, contentHeight + topPadding + bottomPadding)
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    color: KivoPalette.primary
    placeholderTextColor: KivoPalette.secondary
    selectionColor: KivoPalette.withAlpha(KivoPalette.accent, 0.3)
    selectedTextColor: KivoPalette.primary
    font: KivoFonts.plain(13)
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    opacity: enabled ? 1 : 0.5
    Accessible.name: placeholderText

    background: Rectangle {
        objectName: "fieldBackground"
        radius: 8
        color: "white"
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? KivoPalette.accent : KivoPalette.withAlpha(KivoPalette.accent, 0.18)
    }

    Text {
        id: placeholder
        objectName: "placeholder"
        x: root.leftPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height
        verticalAlignment: Text.AlignVCenter
        text: root.placeholderText
        textFormat: Text.PlainText
        color: root.placeholderTextColor
        font: root.font
        elide: Text.ElideRight
        visible: root.length === 0 && root.preeditText === ""
    }
}
