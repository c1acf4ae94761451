import QtQuick
import QtTest
import Kivo
import "waits.js" as Waits

TestCase {
    name: "Buttons"
    when: windowShown
    visible: true
    width: 400
    height: 200

    Component {
        id: primaryComponent
        KivoPrimaryButton { x: 100; y: 60; text: "Sắp xếp" }
    }
    Component {
        id: softComponent
        KivoSoftButton { x: 100; y: 60; text: "Để sau" }
    }
    Component {
        id: pillComponent
        KivoAdaptivePill { x: 100; y: 60; text: "Ghép" }
    }
    Component {
        id: trashComponent
        KivoTrashPill { x: 100; y: 60; text: "Xóa" }
    }

    function cleanup() {
        Platform.reduceMotion = false
        mouseMove(this, 1, 1)
    }

    function test_disabled_primary_is_a_gray_capsule_at_45_percent() {
        const button = createTemporaryObject(primaryComponent, this, { enabled: false })
        compare(button.opacity, 0.45)
        compare(button.capsule.color, KivoPalette.gray)
        compare(button.textColor, Qt.color("white"))
        button.enabled = true
        compare(button.opacity, 1)
        compare(button.capsule.color, KivoPalette.accent)
    }

    function test_disabled_soft_and_trash_keep_their_colours_at_40_percent() {
        for (const component of [softComponent, trashComponent]) {
            const button = createTemporaryObject(component, this, { enabled: false })
            const fill = button.capsule.color
            compare(button.opacity, 0.4)
            button.enabled = true
            compare(button.capsule.color, fill)
        }
    }

    function test_capsule_heights() {
        const primary = createTemporaryObject(primaryComponent, this)
        verify(primary.height >= 44)
        verify(primary.capsule.height < 44, "the primary capsule hugs its label")
        const pill = createTemporaryObject(pillComponent, this)
        compare(pill.capsule.height, 44)
        const compact = createTemporaryObject(pillComponent, this, { compact: true })
        compare(compact.capsule.height, 32)
    }

    function test_primary_grows_on_hover_unless_motion_is_reduced() {
        const button = createTemporaryObject(primaryComponent, this)
        const zoom = button.transform[0]
        const shift = button.transform[1]
        mouseMove(button, button.width / 2, button.height / 2)
        tryCompare(zoom, "xScale", 1.025)
        tryCompare(shift, "y", -1)
        mouseMove(this, 1, 1)
        tryCompare(zoom, "xScale", 1)
        tryCompare(shift, "y", 0)

        // The pointer is over the button again, and its hover effect stays at rest: its scale and lift
        // have nothing to move towards.
        Platform.reduceMotion = true
        const hover = Waits.hoverEffect(button)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => hover.hovered)
        verify(!hover.active)
        compare(zoom.xScale, 1)
        compare(shift.y, 0)
    }

    function test_disabled_button_does_not_grow() {
        const button = createTemporaryObject(primaryComponent, this, { enabled: false })
        const hover = Waits.hoverEffect(button)
        // The move is delivered before mouseMove returns; the hover effect of a disabled button stays at
        // rest, so its scale has nothing to move towards.
        mouseMove(button, button.width / 2, button.height / 2)
        verify(!hover.active)
        compare(button.transform[0].xScale, 1)
    }

    function test_pressed_scale_unless_motion_is_reduced() {
        const button = createTemporaryObject(pillComponent, this)
        mousePress(button)
        tryCompare(button.capsule, "scale", 0.98)
        mouseRelease(button)
        tryCompare(button.capsule, "scale", 1)

        Platform.reduceMotion = true
        const trash = createTemporaryObject(trashComponent, this)
        mousePress(trash)
        compare(trash.capsule.scale, 1)
        mouseRelease(trash)
    }

    function test_tinted_pill_darkens_while_pressed() {
        const pill = createTemporaryObject(pillComponent, this)
        fuzzyCompare(pill.capsule.color.a, 0.07, 0.01)
        mousePress(pill)
        fuzzyCompare(pill.capsule.color.a, 0.16, 0.01)
        mouseRelease(pill)
        const filled = createTemporaryObject(pillComponent, this, { primary: true })
        mousePress(filled)
        compare(filled.capsule.color, KivoPalette.accent)
        mouseRelease(filled)
    }
}
