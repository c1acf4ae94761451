import QtQuick
import Kivo

// Keeps what the keyboard reaches in view, in the whole window it is placed in: a control that takes
// the focus by Tab, Shift+Tab or the arrows (or a text field that takes it at all) scrolls every
// scrolling area around it into view with its focus ring (KivoScrollInto). A click gives no visual
// focus and scrolls nothing: the pointer's user chose what they see.
Item {
    id: root

    // Room kept beside the control for its focus ring, where the area has it.
    property real margin: 6
    readonly property Item focused: Window.activeFocusItem

    onFocusedChanged: root.reveal(root.focused)

    // Whether `item` has the focus from the keyboard: a control says so itself; a text field is
    // typed in however it was reached; a plain item in the Tab chain (a segmented picker) takes the
    // focus from the keys alone.
    function keyFocused(item): bool {
        if (item["visualFocus"] !== undefined)
            return item["visualFocus"] === true
        return item["cursorPosition"] !== undefined || item["activeFocusOnTab"] === true
    }

    function reveal(item) {
        if (item === null || !root.keyFocused(item))
            return
        KivoScrollInto.show(item, root.margin)
    }
}
