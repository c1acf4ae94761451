pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// The studio's square card: the project's folder in its colour and material, every sticker of the
// design over it in list order, the later on top. A tap where no sticker is clears the selection. The
// card does not clip: a sticker moved past its edge is drawn there and still takes a press. The
// commands that change stickers in a way worth showing go through here, so that they animate.
Item {
    id: root

    required property StickerCanvas canvas
    // The folder's look, drawn under the stickers.
    required property StickerCover cover

    // While a command runs: the sticker whose tilt springs back, and whether new stickers grow in.
    property string springingId: ""
    property string snappingId: ""
    property bool animateArrivals: false
    property var arrivalSpring: Motion.sticker

    // A command that adds stickers, run with them growing in on `spring`.
    function arrive(spring: var, command: var) {
        arrivalSpring = spring
        animateArrivals = true
        command()
        animateArrivals = false
        arrivalSpring = Motion.sticker
    }
    // A tab's add-command, `add` run with the sticker it adds growing in on the tabs' spring.
    function addFromTab(add: var) {
        arrive(Motion.stickerAdd, add)
    }
    // Stickers added before the event loop turns again grow in on the tabs' spring, as if added by a
    // press: the polaroid of the newest picture comes in just after its search's busy flag falls.
    function arriveSoon() {
        arrivalSpring = Motion.stickerAdd
        animateArrivals = true
        arrivalsEnd.restart()
    }
    // The cue ends once the delivery that lowered the flag has added its sticker.
    Timer {
        id: arrivalsEnd
        interval: 0
        onTriggered: {
            root.animateArrivals = false
            root.arrivalSpring = Motion.sticker
        }
    }
    // The buddies tab's snap, `command` run with the selected sticker springing to the perch.
    function snap(command: var) {
        snappingId = canvas.selectedStickerId
        command()
        snappingId = ""
    }

    function duplicateSticker(id: string) {
        arrive(Motion.sticker, () => canvas.duplicateSticker(id))
    }
    function bringToFront(id: string) {
        canvas.bringToFront(id)
    }
    function resetRotation(id: string) {
        springingId = id
        canvas.resetRotation(id)
        springingId = ""
    }
    function deleteSticker(id: string) {
        leave(id, Motion.stickerQuick)
        canvas.deleteSticker(id)
    }
    // The header's random design, `command`, its stickers growing in on their own spring.
    function randomize(command: var) {
        arrive(Motion.stickerRandom, command)
    }
    // The header's clear, `command`: every sticker shrinks away at once.
    function clear(command: var) {
        leave("", Motion.stickerClear)
        command()
    }
    // Leaves a shrinking face where the sticker `id` stands (every sticker for an empty id).
    function leave(id: string, spring: var) {
        if (Platform.reduceMotion)
            return
        for (let i = 0; i < stickers.count; ++i) {
            const placed = stickers.itemAt(i) as PlacedSticker
            if (placed && (id === "" || placed.stickerId === id) && placed.placeable) {
                leaving.createObject(root, {
                    sticker: placed.sticker, x: placed.x, y: placed.y, z: placed.z,
                    width: placed.width, height: placed.height, rotation: placed.rotation, spring: spring
                })
            }
        }
    }

    objectName: "stickerCanvasCard"
    implicitWidth: canvas.canvasDisplaySize
    implicitHeight: canvas.canvasDisplaySize

    KivoShadow {
        anchors.fill: parent
        radius: 24
        blur: 14
        offsetY: 6
        strength: 0.06
    }
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: KivoPalette.card
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.primary, 0.06)
    }
    StudioFolderItem {
        id: folder
        objectName: "studioFolder"
        x: -bleed
        y: -bleed
        width: root.width + 2 * bleed
        height: root.height + 2 * bleed
        folderColor: root.cover.folderColor
        skin: root.cover.folderSkin
        customSkinData: root.cover.customSkinData
    }
    TapHandler {
        objectName: "folderTap"
        onTapped: root.canvas.clearSelection()
    }
    Repeater {
        id: stickers
        model: root.canvas.stickers

        PlacedSticker {
            canvas: root.canvas
            card: root
            springingId: root.springingId
            snappingId: root.snappingId
            animateArrivals: root.animateArrivals
            arrivalSpring: root.arrivalSpring
        }
    }

    // A deleted sticker's face shrinking away, made for the moment it takes.
    Component {
        id: leaving

        Item {
            id: ghost

            property stickerValue sticker
            property var spring: Motion.stickerQuick

            Component.onCompleted: away.start()

            StickerFace {
                anchors.centerIn: parent
                sticker: ghost.sticker
                unit: root.canvas.canvasUnit
            }
            ParallelAnimation {
                id: away
                KivoSpring {
                    target: ghost
                    property: "scale"
                    to: 0.6
                    spring: ghost.spring
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: ghost
                    property: "opacity"
                    to: 0
                    duration: Motion.springDuration(ghost.spring)
                }
                onFinished: ghost.destroy()
            }
        }
    }
}
