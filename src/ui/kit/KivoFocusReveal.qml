import QtQuick

// Keeps what the keyboard reaches in view inside `flickable`: a control that takes the focus by Tab
// (or a text field) outside the visible part scrolls it the least distance that shows it whole.
QtObject {
    required property Flickable flickable
    readonly property Item focused: flickable.Window.activeFocusItem

    onFocusedChanged: {
        const item = focused
        if (item === null || (item["visualFocus"] !== true && item["cursorPosition"] === undefined))
            return
        const content = flickable.contentItem
        let inside = false
        for (let node = item.parent; node !== null && !inside; node = node.parent)
            inside = node === content
        if (!inside)
            return
        const frame = item.mapToItem(content, 0, 0, item.width, item.height)
        let target = flickable.contentY
        if (frame.y < target)
            target = frame.y
        else if (frame.y + frame.height > target + flickable.height)
            target = Math.min(frame.y, frame.y + frame.height - flickable.height)
        flickable.contentY = Math.max(0, Math.min(Math.max(0, flickable.contentHeight - flickable.height), target))
    }
}
