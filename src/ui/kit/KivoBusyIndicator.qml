import QtQuick
import QtQuick.Templates as T
import Kivo

// A small circular progress indicator: a turning arc while running, nothing otherwise. Under
// reduced motion the arc stands still, and so does it wherever nobody can see it turn: in a window
// that is hidden or minimised, or in a part of a page that is not shown. A turning arc nobody sees
// would keep the interface's animation clock waking sixty times a second.
T.BusyIndicator {
    id: root

    property real size: 18
    readonly property bool turning: running && visible && Window.visibility !== Window.Hidden
                                    && Window.visibility !== Window.Minimized && !Platform.reduceMotion

    implicitWidth: size + leftPadding + rightPadding
    implicitHeight: size + topPadding + bottomPadding
    padding: 6
    visible: running
    Accessible.name: "Đang xử lý"

    contentItem: Item {
        implicitWidth: root.size
        implicitHeight: root.size

        // The arc is painted once into a picture that turns as a whole. A picture is cut off by the
        // areas around it like any other item; a drawn shape is not, in the software renderer the
        // program uses where OpenGL runs on the processor: the arcs of indicators laid out below a
        // grid's edge or scrolled past a page's top were drawn over the window there, and stayed
        // on it, on every page, once they stopped.
        Canvas {
            readonly property color tint: KivoPalette.withAlpha(KivoPalette.accent, 0.85)

            anchors.fill: parent
            antialiasing: true
            onTintChanged: requestPaint()
            onCanvasSizeChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.strokeStyle = tint
                context.lineWidth = 2.2
                context.lineCap = "round"
                context.beginPath()
                // Three quarters of a circle, from the top round clockwise.
                context.arc(width / 2, height / 2, Math.max(0, root.size / 2 - 1.5), -Math.PI / 2, Math.PI, false)
                context.stroke()
            }

            // A plain animation, not an Animator: an Animator is run by its window's drawing, and the
            // interface's animation clock ticks for it until the window has drawn it to its end;
            // in a window that is never drawn, that is forever.
            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: root.turning
            }
        }
    }
}
