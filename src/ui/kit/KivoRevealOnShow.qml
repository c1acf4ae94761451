import QtQuick
import Kivo

// Scrolls `target` whole into view each time `when` becomes true, and each time `key` changes while it
// holds: for what a click makes appear or changes (why a dimmed control cannot act, what a button
// answered), which the user must not have to look for below the fold. It waits for the window's next
// frame, when the layouts have made room for what appeared. Declare it inside the view; it takes no
// place.
Item {
    id: root

    required property Item target
    property bool when: false
    property var key
    property real margin: 8
    property bool waiting: false

    visible: false
    onWhenChanged: root.waiting = root.when
    onKeyChanged: root.waiting = root.when
    Component.onCompleted: root.waiting = root.when

    Connections {
        target: root.Window.window
        enabled: root.waiting

        function onAfterAnimating() {
            root.waiting = false
            KivoScrollInto.show(root.target, root.margin)
        }
    }
    // Nothing may be drawn meanwhile; asking for a frame makes sure one comes.
    onWaitingChanged: {
        if (root.waiting && root.Window.window)
            root.Window.window.requestUpdate()
    }
}
