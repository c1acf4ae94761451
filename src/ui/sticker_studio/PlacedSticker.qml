pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Kivo

// One sticker of the design on the studio's card: its face with 8 points of room, all of which takes
// the press, the dashed mint outline while it is selected, turned by its tilt about its middle and
// standing x·u, y·u points from the card's centre. A press selects it and a drag moves it; the drag
// comes before whatever the face would do with a click of its own (the live avatar's jump), since
// Qt cannot give both to one press. A sticker whose numbers are not finite is not placed.
Item {
    id: root

    // The sticker of a row of StickerCanvas.stickers, and its place in the stack.
    required property stickerValue sticker
    required property int index
    required property StickerCanvas canvas
    // The card the sticker is placed on, which the drag measures along.
    required property Item card
    // Set by the card while a command runs: the sticker whose tilt springs back, the sticker that
    // springs to the tab perch, and whether a new sticker grows in and on which spring.
    property string springingId: ""
    property string snappingId: ""
    property bool animateArrivals: false
    property var arrivalSpring: Motion.sticker
    // The spring of the last move of this sticker, kept until the next one so that a move under way
    // keeps its timing when the card's cue ends.
    property var motionSpring: Motion.stickerQuick

    onSpringingIdChanged: {
        if (springingId === stickerId)
            motionSpring = Motion.stickerQuick
    }
    onSnappingIdChanged: {
        if (snappingId === stickerId)
            motionSpring = Motion.stickerSnap
    }

    readonly property string stickerId: sticker.id
    readonly property real unit: canvas.canvasUnit
    readonly property bool placeable: isFinite(sticker.x) && isFinite(sticker.y) && isFinite(sticker.rotation)
                                      && isFinite(sticker.scale)
    readonly property bool selected: canvas.selectedStickerId === stickerId
    readonly property real padding: 8

    objectName: "placedSticker"
    visible: placeable
    enabled: placeable
    // Later stickers lie over earlier ones and take the press first.
    z: index
    width: face.width + 2 * padding
    height: face.height + 2 * padding
    x: placeable ? card.width / 2 + sticker.x * unit - width / 2 : 0
    y: placeable ? card.height / 2 + sticker.y * unit - height / 2 : 0
    rotation: placeable ? sticker.rotation : 0
    Accessible.role: Accessible.Graphic
    Accessible.name: sticker.emoji || sticker.badgeText

    Behavior on rotation {
        enabled: (root.springingId === root.stickerId || root.snappingId === root.stickerId)
                 && !Platform.reduceMotion
        KivoSpring {
            spring: root.motionSpring
        }
    }
    Behavior on x {
        enabled: root.snappingId === root.stickerId && !Platform.reduceMotion
        KivoSpring {
            spring: root.motionSpring
        }
    }
    Behavior on y {
        enabled: root.snappingId === root.stickerId && !Platform.reduceMotion
        KivoSpring {
            spring: root.motionSpring
        }
    }

    // A sticker added by a command grows in.
    ParallelAnimation {
        id: arrival
        KivoSpring {
            id: growing
            target: root
            property: "scale"
            from: 0.6
            to: 1
            spring: Motion.sticker
        }
        NumberAnimation {
            id: fading
            target: root
            property: "opacity"
            from: 0
            to: 1
            duration: Motion.springDuration(Motion.sticker)
        }
    }
    Component.onCompleted: {
        if (animateArrivals && !Platform.reduceMotion) {
            // Taken once: the card's cue ends while the sticker is still growing.
            growing.spring = arrivalSpring
            fading.duration = Motion.springDuration(arrivalSpring)
            arrival.start()
        }
    }

    StickerFace {
        id: face
        anchors.centerIn: parent
        sticker: root.sticker
        unit: root.unit
    }

    Shape {
        id: outline
        objectName: "selectionOutline"
        anchors.fill: parent
        visible: root.selected

        // Drawn inside the edge: the path runs half the line's width in.
        readonly property real inset: 1
        readonly property real radius: 12 - inset

        ShapePath {
            strokeColor: KivoPalette.mint
            strokeWidth: 2
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            // 5 points drawn, 4 apart, counted in line widths.
            dashPattern: [2.5, 2]
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            startX: outline.inset + outline.radius
            startY: outline.inset

            PathLine { x: outline.width - outline.inset - outline.radius; y: outline.inset }
            PathArc { x: outline.width - outline.inset; y: outline.inset + outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.width - outline.inset; y: outline.height - outline.inset - outline.radius }
            PathArc { x: outline.width - outline.inset - outline.radius; y: outline.height - outline.inset; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.inset + outline.radius; y: outline.height - outline.inset }
            PathArc { x: outline.inset; y: outline.height - outline.inset - outline.radius; radiusX: outline.radius; radiusY: outline.radius }
            PathLine { x: outline.inset; y: outline.inset + outline.radius }
            PathArc { x: outline.inset + outline.radius; y: outline.inset; radiusX: outline.radius; radiusY: outline.radius }
        }
    }

    // Over the face, so the press is the drag's before any handler of the face sees it. No threshold:
    // the press itself is the drag's first change.
    MouseArea {
        id: dragArea
        objectName: "stickerDragArea"
        anchors.fill: parent
        preventStealing: true

        // Where the press began, in the card's points: the translation runs along the card's axes,
        // whatever the sticker's tilt.
        property point pressPoint

        function translation(mouse: var): point {
            const at = mapToItem(root.card, mouse.x, mouse.y)
            return Qt.point(at.x - pressPoint.x, at.y - pressPoint.y)
        }

        onPressed: mouse => {
            pressPoint = mapToItem(root.card, mouse.x, mouse.y)
            root.canvas.dragChanged(root.stickerId, 0, 0)
        }
        onPositionChanged: mouse => {
            const moved = translation(mouse)
            root.canvas.dragChanged(root.stickerId, moved.x, moved.y)
        }
        onReleased: root.canvas.dragEnded(root.stickerId)
        onCanceled: root.canvas.dragEnded(root.stickerId)
    }
}
