import QtQuick
import Kivo

// The mascot's 2D look: the classic companion's picture for the mood, floating gently over its
// ground shadow, leaning and growing a little under the pointer. Only mascots of 45 points or more
// float, and only while on show (in a window on show, the mascot and all it lies in visible) in the
// window the user is working in, with motion allowed, so small, hidden or set-aside ones cost
// nothing: a hidden one that moved would still have its window drawn again, and a window left on
// screen while the user works in another would be drawn a dozen times a second for nobody.
Item {
    id: root

    property int mood: KivoMascot.Welcoming
    property real size: 100
    property bool castsShadows: true

    // Set by the pointer; views and tests may set it too.
    property bool hovering: false
    // Whether the mascot's window counts as the one worked in whenever it is on show: the desktop
    // mascot's never takes the focus, so it is never the active window.
    property bool activeWhileShown: false
    readonly property bool sceneActive: Window.window !== null && Window.window.visible
                                        && Window.visibility !== Window.Minimized
                                        && Window.visibility !== Window.Hidden
                                        && (Window.active || activeWhileShown)
    readonly property bool floatsNow: !Platform.reduceMotion && sceneActive && visible && size >= 45
    readonly property bool floating: floatClock.running
    // What outlines this look: the picture, without its shadows.
    readonly property Item outline: picture
    readonly property string picture: ["KivoAlien", "KivoAlienHappy", "KivoAlienCurious", "KivoAlienRest"][mood]
                                      ?? "KivoAlien"

    // The float as drawn: 0 at rest, up to the grid's last step below 1 at the top, on a grid fine
    // enough that no point of the picture moves by more than half a pixel from one step to the next
    // (its rise and its lean at a corner each move it by 0.045 of the size over the whole float; the
    // shadow's ends by less). The float crosses a few pixels in 2.4 s, so the window is drawn only when
    // the picture moves by a step, and nothing wakes between steps. The number of steps is a power of
    // two and the phase is rounded down, so that the steps of a smaller mascot are steps of a larger
    // one too: mascots that float together (in one rhythm, see MascotFloat) step on the same
    // frames.
    readonly property int floatSteps: Math.pow(2, Math.ceil(Math.log2(Math.max(1, 2 * 0.09 * size * pixelRatio))))
    readonly property real drawnPhase: floatClock.phase
    // 0 away from the pointer, 1 under it, moved by the hover spring.
    property real hoverAmount: hovering ? 1 : 0

    readonly property real shadowScale: 1 - 0.18 * drawnPhase
    readonly property real restTilt: mood === KivoMascot.Curious ? 5 : -2 + 4 * drawnPhase
    readonly property real tilt: Platform.reduceMotion ? 0 : restTilt + (-7 - restTilt) * hoverAmount
    readonly property real restScale: mood === KivoMascot.Sleepy ? 0.94 : 1
    readonly property real imageScale: Platform.reduceMotion ? restScale : restScale + (1.05 - restScale) * hoverAmount
    readonly property real lift: -0.045 * size * drawnPhase

    readonly property real inset: 0.04 * size
    readonly property real pixelRatio: Math.max(1, Screen.devicePixelRatio)
    readonly property int pictureSide: Math.max(1, Math.round((size - 2 * inset) * pixelRatio))

    width: size
    height: size
    Accessible.ignored: true

    Behavior on hoverAmount {
        enabled: !Platform.reduceMotion
        KivoSpring { spring: Motion.mascotHover }
    }

    MascotFloat {
        id: floatClock
        running: root.floatsNow
        duration: root.mood === KivoMascot.Sleepy ? 3200 : 2400
        steps: root.floatSteps
    }

    Rectangle {
        objectName: "groundShadow"
        visible: root.castsShadows
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - height - 0.04 * root.size
        width: 0.52 * root.size
        height: 0.065 * root.size
        radius: height / 2
        color: KivoPalette.violet
        opacity: 0.12
        scale: root.shadowScale
    }

    // The picture's own soft shadow, cast below it and following its lean, growth and lift.
    Image {
        id: pictureShadow
        objectName: "pictureShadow"
        visible: root.castsShadows
        anchors.centerIn: picture
        width: implicitWidth / root.pixelRatio
        height: implicitHeight / root.pixelRatio
        source: "image://mascotshadow/%1/%2/%3/%4".arg(root.picture).arg(root.pictureSide)
                    .arg(5 * root.pixelRatio).arg(KivoPalette.violet.toString().slice(1))
        opacity: 0.08
        smooth: true
        // The provider keeps the blurred pictures; the view's own cache would hold them past the end.
        cache: false
        transform: [
            Rotation { origin.x: pictureShadow.width / 2; origin.y: pictureShadow.height / 2; angle: root.tilt },
            Scale {
                origin.x: pictureShadow.width / 2
                origin.y: pictureShadow.height / 2
                xScale: root.imageScale
                yScale: root.imageScale
            },
            Translate { y: root.lift + 4 }
        ]
    }

    Image {
        id: picture
        objectName: "picture"
        x: root.inset
        y: root.inset
        width: root.size - 2 * root.inset
        height: width
        source: "qrc:/Kivo/assets/%1.svg".arg(root.picture)
        sourceSize.width: root.pictureSide
        sourceSize.height: root.pictureSide
        fillMode: Image.PreserveAspectFit
        smooth: true
        cache: false
        transform: [
            Rotation { origin.x: picture.width / 2; origin.y: picture.height / 2; angle: root.tilt },
            Scale {
                origin.x: picture.width / 2
                origin.y: picture.height / 2
                xScale: root.imageScale
                yScale: root.imageScale
            },
            Translate { y: root.lift }
        ]
    }

    HoverHandler {
        onHoveredChanged: root.hovering = hovered
    }
}
