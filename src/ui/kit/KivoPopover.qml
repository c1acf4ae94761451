import QtQuick
import QtQuick.Templates as T
import Kivo

// A popover pointing at the item it is declared in (or whatever item is made its `parent`): centred
// under that item, above it when the window has no room below, always inside the window. It holds
// what is declared in it, padded by `padding`; set its `width` or let the content decide. Escape
// or a press outside the item and the popover closes it. A page that keeps the open state in a flag
// binds `visible` to the flag and clears the flag in onClosed:
//     KivoPopover {
//         width: 280; padding: 20
//         visible: page.showsFilters
//         onClosed: page.showsFilters = false
//         ColumnLayout { … }
//     }
T.Popup {
    id: root

    // The distance from the item.
    property real gap: 6
    // Where the popover sits; worked out each time it opens.
    property bool placedAbove: false

    function place() {
        if (!parent || !parent.Window.window)
            return
        const top = parent.mapToItem(null, 0, 0).y
        const below = parent.Window.height - top - parent.height - gap - margins
        const above = top - gap - margins
        placedAbove = below < height && above > below
    }

    x: parent ? (parent.width - width) / 2 : 0
    y: !parent ? 0 : placedAbove ? -height - gap : parent.height + gap
    margins: 8
    padding: 16
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    // Templates leave the size to the style.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    onAboutToShow: place()

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 16
            blur: 14
            offsetY: 6
            strength: 0.06
        }
        Rectangle {
            objectName: "popoverBackground"
            anchors.fill: parent
            radius: 16
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.1)
        }
    }

    enter: Transition {
        enabled: !Platform.reduceMotion
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.popoverMs; easing.type: Easing.OutQuad }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: Motion.popoverMs; easing.type: Easing.OutQuad }
    }
    exit: Transition {
        enabled: !Platform.reduceMotion
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.popoverMs; easing.type: Easing.InQuad }
    }
}
