import QtQuick
import Kivo

// One part of the page's naming rule in a text field: "job", "purpose" or "detail". Typing writes
// the part through the page (which restarts the running number); the field shows the part as the
// rule reads it, trimmed, except while the user is typing it, so a space typed between two words
// is not taken away before the next word comes.
KivoTextField {
    id: root

    required property StudioNaming naming
    required property string part

    readonly property string shown: part === "job" ? naming.draftJob
                                                   : part === "purpose" ? naming.draftPurpose : naming.draftDetail

    objectName: part + "Field"
    Component.onCompleted: text = shown
    onShownChanged: {
        if (text.trim() !== shown)
            text = shown
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            text = shown
    }
    onTextEdited: naming.draftField(part, text)
}
