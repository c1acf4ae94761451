import QtQuick
import Kivo

// The desktop mascot: an 88-point window above the others on every workspace. It never takes the
// focus, so the first click acts at once. Its position and the pointer's press, drag and click belong
// to its controller, which also shows and hides it; a right click asks for its menu.
Window {
    id: root

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus
           | Qt.NoDropShadowWindowHint
    title: "Kivo"
    width: 88
    height: 88
    color: "transparent"

    // The controller that shows this panel, and the preferences its mascot's look follows.
    required property DesktopCompanionController controller
    required property UserDefaults defaults
    readonly property bool reduceMotion: Platform.reduceMotion
    // The item whose outline the window is cut to when nothing composites it (SilhouetteMask).
    readonly property Item outline: mascot.look ? mascot.look.outline : null
    // Whether the window is cut to that outline (SilhouetteMask): the shadows the mascot casts
    // around it would never show, and are not drawn.
    property bool shapedToOutline: false

    KivoMascot {
        id: mascot

        defaults: root.defaults
        anchors.centerIn: parent
        width: 74
        height: 74
        size: 74
        mood: KivoMascot.Welcoming
        castsShadows: !root.shapedToOutline
        activeWhileShown: true
        scale: root.controller.isPressed ? 0.9 : (root.controller.isHovering ? 1.05 : 1)
        transform: Translate {
            y: root.controller.isBouncing ? -14 : 0

            Behavior on y {
                enabled: !root.reduceMotion
                KivoSpring { spring: Motion.companionHop }
            }
        }

        Behavior on scale {
            enabled: !root.reduceMotion
            KivoSpring {
                spring: root.controller.isPressed ? Motion.companionPress : Motion.sidebarHover
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        onEntered: root.controller.isHovering = true
        onExited: root.controller.isHovering = false
        onPressed: mouse => {
            const pointer = mapToGlobal(mouse.x, mouse.y)
            if (mouse.button === Qt.RightButton)
                root.controller.requestMenu(pointer)
            else
                root.controller.pointerPressed(pointer)
        }
        onPositionChanged: mouse => {
            if (pressedButtons & Qt.LeftButton)
                root.controller.pointerMoved(mapToGlobal(mouse.x, mouse.y))
        }
        onReleased: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.controller.pointerReleased()
        }
    }
}
