import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase
    name: "KivoMascot"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: mascotComponent
        KivoMascot {
            defaults: ViewModelLab.desktop.defaults
        }
    }

    function cleanup() {
        desktop.defaults.companionType = "classic_kivo"
        desktop.defaults.use3DMascot = true
        desktop.defaults.mascotCustomColor = ""
        desktop.defaults.mascotShading = "smooth"
        Platform.reduceMotion = false
    }

    function init() {
        cleanup()
        // A test that showed a window of its own may have left none active: the mascots in the
        // test's window float only once it is the window worked in.
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.active)
    }

    function test_every_mascot_follows_the_stored_companion_and_the_3d_switch() {
        const first = createTemporaryObject(mascotComponent, testCase, { size: 80 })
        const second = createTemporaryObject(mascotComponent, testCase, { x: 120, size: 60 })
        compare(first.look.objectName, "mascotPicture")
        compare(second.look.objectName, "mascotPicture")

        desktop.defaults.companionType = "cat"
        compare(first.look.objectName, "mascotAvatar")
        compare(second.look.objectName, "mascotAvatar")
        compare(second.look.type, "cat")

        desktop.defaults.use3DMascot = false
        compare(first.look.objectName, "mascotPicture")
        compare(second.look.objectName, "mascotPicture")
    }

    function test_each_mood_shows_its_picture_data() {
        return [
            { tag: "welcoming", mood: KivoMascot.Welcoming, picture: "KivoAlien" },
            { tag: "happy", mood: KivoMascot.Happy, picture: "KivoAlienHappy" },
            { tag: "curious", mood: KivoMascot.Curious, picture: "KivoAlienCurious" },
            { tag: "sleepy", mood: KivoMascot.Sleepy, picture: "KivoAlienRest" }
        ]
    }

    function test_each_mood_shows_its_picture(data) {
        const mascot = createTemporaryObject(mascotComponent, testCase, { mood: data.mood })
        const picture = findChild(mascot.look, "picture")
        compare(String(picture.source), "qrc:/Kivo/assets/" + data.picture + ".svg")
        tryCompare(picture, "status", Image.Ready)
        verify(picture.implicitWidth > 0)
        tryCompare(findChild(mascot.look, "pictureShadow"), "status", Image.Ready)
    }

    function test_a_small_sleepy_mascot_rests_still() {
        const mascot = createTemporaryObject(mascotComponent, testCase, { mood: KivoMascot.Sleepy, size: 40 })
        const look = mascot.look
        compare(look.picture, "KivoAlienRest")
        compare(look.imageScale, 0.94)
        compare(look.tilt, -2)
        compare(look.lift, 0)
        compare(look.shadowScale, 1)
        // On show in the scene, where a larger one floats.
        tryVerify(() => look.sceneActive)
        verify(!look.floating, "below 45 points the mascot does not float")
    }

    function test_a_curious_mascot_leans_whether_floating_or_not_and_back_when_hovered() {
        const mascot = createTemporaryObject(mascotComponent, testCase, { mood: KivoMascot.Curious })
        const look = mascot.look
        tryVerify(() => look.floating)
        compare(look.tilt, 5)
        look.hovering = true
        tryCompare(look, "tilt", -7)
        tryCompare(look, "imageScale", 1.05)
        look.hovering = false
        tryCompare(look, "tilt", 5)

        const still = createTemporaryObject(mascotComponent, testCase, { mood: KivoMascot.Curious, size: 30 })
        verify(!still.look.floating)
        compare(still.look.tilt, 5)
    }

    function test_a_floating_mascot_rises_and_its_shadow_shrinks() {
        const mascot = createTemporaryObject(mascotComponent, testCase, {})
        const look = mascot.look
        tryVerify(() => look.floating)
        tryVerify(() => look.lift < -2, 20000)
        verify(look.shadowScale < 1)
        verify(look.tilt > -2)
    }

    function test_the_float_moves_the_picture_by_half_a_pixel_at_most_per_step() {
        const mascot = createTemporaryObject(mascotComponent, testCase, { size: 76 })
        const look = mascot.look
        tryVerify(() => look.floating)
        const fullRise = 0.045 * 76 * look.pixelRatio
        // The rise and the lean at a corner move a point by at most twice the rise per step.
        verify(2 * fullRise / look.floatSteps <= 0.5, "steps of " + 2 * fullRise / look.floatSteps + " px")
        const seen = {}
        let count = 0
        tryVerify(() => {
            const step = -look.lift * look.pixelRatio / fullRise * look.floatSteps
            verify(Math.abs(step - Math.round(step)) < 1e-6, "the drawn rise lies on the grid: " + step)
            if (!seen[Math.round(step)]) {
                seen[Math.round(step)] = true
                ++count
            }
            return count >= 3
        }, 20000, "the picture keeps rising through the steps")
        verify(look.lift <= 0 && look.lift >= -0.045 * 76)
    }

    Component {
        id: windowComponent
        Window {
            width: 120
            height: 120
            property alias mascot: windowMascot
            KivoMascot {
                id: windowMascot
                size: 80
                defaults: ViewModelLab.desktop.defaults
            }
        }
    }

    function test_the_float_runs_only_while_its_window_is_shown() {
        const window = createTemporaryObject(windowComponent, testCase)
        const look = window.mascot.look
        verify(!look.floating, "nothing floats before the window is shown")
        window.show()
        window.requestActivate()
        tryVerify(() => look.floating, 20000)
        tryVerify(() => look.lift < 0, 20000, "a shown mascot rises")

        window.hide()
        verify(!look.floating, "a hidden window's mascot stops")
        compare(look.lift, 0)

        window.show()
        window.requestActivate()
        tryVerify(() => look.floating, 20000)
        tryVerify(() => look.lift < 0, 20000, "shown again, it floats again")
    }

    Component {
        id: focuslessWindowComponent
        Window {
            width: 120
            height: 120
            flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowDoesNotAcceptFocus
            property alias mascot: focuslessMascot
            KivoMascot {
                id: focuslessMascot
                size: 80
                activeWhileShown: true
                defaults: ViewModelLab.desktop.defaults
            }
        }
    }

    // A window left on screen while the user works in another is drawn for nobody: its mascots rest
    // there and float again once it is worked in. The desktop mascot's window never takes the focus,
    // and floats whenever it is on show.
    function test_the_float_runs_only_in_the_window_worked_in() {
        // Windows of their own, as the program's main window is, made without a parent: made in the
        // test's window, each would be its dialog, active whenever any of them is.
        const window = createTemporaryObject(windowComponent, null)
        const look = window.mascot.look
        window.show()
        window.requestActivate()
        tryVerify(() => look.floating, 20000)
        tryVerify(() => look.lift < 0, 20000, "a mascot in the window worked in rises")
        const panel = createTemporaryObject(focuslessWindowComponent, null)
        panel.show()
        tryVerify(() => panel.mascot.look.floating, 20000)

        const other = createTemporaryObject(windowComponent, null, { x: 200 })
        other.show()
        other.requestActivate()
        tryVerify(() => !window.active, 20000)
        verify(!look.floating, "a window set aside keeps its mascot still")
        compare(look.lift, 0)
        verify(panel.mascot.look.floating, "the desktop mascot floats on beside the window worked in")

        window.requestActivate()
        tryVerify(() => look.floating, 20000)
        tryVerify(() => look.lift < 0, 20000, "worked in again, it floats again")
    }

    function test_a_hidden_mascot_rests_until_shown() {
        const mascot = createTemporaryObject(mascotComponent, testCase, { visible: false })
        const look = mascot.look
        tryVerify(() => look.sceneActive)
        verify(!look.floating)
        compare(look.lift, 0)
        mascot.visible = true
        tryVerify(() => look.floating)
        tryVerify(() => look.lift < 0, 20000, "shown, it floats")
        mascot.visible = false
        verify(!look.floating, "hidden again, it stops")
        compare(look.lift, 0)
    }

    function test_reduced_motion_holds_the_picture_still() {
        Platform.reduceMotion = true
        const mascot = createTemporaryObject(mascotComponent, testCase, { mood: KivoMascot.Curious })
        const look = mascot.look
        tryVerify(() => look.sceneActive)
        verify(!look.floating)
        compare(look.tilt, 0)
        look.hovering = true
        compare(look.tilt, 0)
        compare(look.imageScale, 1)

        // Turning it on while floating stops the float at rest.
        Platform.reduceMotion = false
        tryVerify(() => look.floating)
        Platform.reduceMotion = true
        verify(!look.floating)
        compare(look.lift, 0)
    }

    function test_the_avatar_gets_the_companions_shape_colour_shading_and_mood() {
        desktop.defaults.companionType = "cat"
        const mascot = createTemporaryObject(mascotComponent, testCase, { mood: KivoMascot.Sleepy, size: 90 })
        const avatar = mascot.look
        compare(avatar.type, "cat")
        verify(avatar.color === BotColors.parse("#f59e0b"))
        compare(avatar.shading, "smooth")
        compare(avatar.botState, "sleeping")
        compare(avatar.size, 90)
        verify(avatar.interactive)

        desktop.defaults.mascotCustomColor = "#10b981"
        desktop.defaults.mascotShading = "flat"
        mascot.mood = KivoMascot.Happy
        verify(avatar.color === BotColors.parse("#10b981"))
        compare(avatar.shading, "flat")
        compare(avatar.botState, "working")

        mascot.customType = "star"
        compare(avatar.type, "star")
        mascot.mood = KivoMascot.Curious
        compare(avatar.botState, "default")

        // A caller's shape does not make the classic companion 3D.
        desktop.defaults.companionType = "classic_kivo"
        compare(mascot.look.objectName, "mascotPicture")
    }
}
