import QtQuick
import QtTest
import Kivo
import KivoTesting

// The companion page over the real view model: what it shows for the stored mascot preferences, what
// each pick stores in the test's preferences file, which picks build the stage mascot anew, and the
// footer's switches and buttons.
TestCase {
    id: testCase

    name: "CompanionPage"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 900
    height: 1300

    readonly property var keys: ["kivo_companion_type", "kivo_mascot_shading", "kivo_mascot_custom_color",
                                 "kivo_use_3d_mascot"]
    readonly property var table: Companions.all
    readonly property var spies: [typeSpy, shadingSpy, colorSpy, motionSpy]
    property var viewModel: null

    Component {
        id: pageComponent
        CompanionMascotPageView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 900
            height: 1300
        }
    }
    SignalSpy { id: typeSpy; target: ViewModelLab.desktop.defaults; signalName: "companionTypeChanged" }
    SignalSpy { id: shadingSpy; target: ViewModelLab.desktop.defaults; signalName: "mascotShadingChanged" }
    SignalSpy { id: colorSpy; target: ViewModelLab.desktop.defaults; signalName: "mascotCustomColorChanged" }
    SignalSpy { id: motionSpy; target: ViewModelLab.desktop.defaults; signalName: "use3DMascotChanged" }

    function init() {
        keys.forEach(key => ViewModelLab.forgetDefault(key))
        Platform.reduceMotion = true
        spies.forEach(spy => spy.clear())
    }

    function cleanup() {
        Platform.reduceMotion = false
        keys.forEach(key => ViewModelLab.forgetDefault(key))
        desktop.defaults.companionType = "classic_kivo"
        desktop.defaults.mascotShading = "smooth"
        desktop.defaults.mascotCustomColor = ""
        desktop.defaults.use3DMascot = true
        keys.forEach(key => ViewModelLab.forgetDefault(key))
        ViewModelLab.forgetDefault("kivo_desktop_companion_enabled")
    }

    function open() {
        if (!viewModel)
            viewModel = ViewModelLab.onDisk()
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: viewModel })
        verify(page)
        waitForRendering(page)
        return page
    }

    function stage(page) { return findChild(page, "stage") }
    function mascot(page) { return stage(page).mascot }

    function markedIds(page) {
        return table.map(buddy => findChild(page, "companion_" + buddy.id))
            .filter(card => card.chosen).map(card => card.buddy.id)
    }

    function clickBoxOutsideAvatar(page) {
        // The box is 115 high around a 105 avatar: its top 5 points are the stage's own.
        const box = findChild(page, "avatarBox")
        mouseClick(box, box.width / 2, 2)
    }

    function test_nothing_stored_shows_the_classic_companion_and_writes_nothing() {
        const page = open()
        compare(page.activeBuddy.id, "classic_kivo")
        compare(markedIds(page), ["classic_kivo"])
        compare(mascot(page).objectName, "classicMascot")
        compare(findChild(page, "colorRow").visible, false)
        compare(page.activeShading, "smooth")
        compare(findChild(page, "motion3DSwitch").checked, true)
        // Made and drawn (open() waits for its first frame): what its making sets off has run by then.
        compare(findChild(page, "quote").text, page.mascotQuotes[0])
        compare(spies.map(spy => spy.count), [0, 0, 0, 0])
        keys.forEach(key => compare(ViewModelLab.storedDefault(key), "", key))
    }

    function test_choosing_a_card_stores_only_its_id() {
        desktop.defaults.mascotCustomColor = "#10b981"
        desktop.defaults.mascotShading = "crisp"
        const page = open()
        const before = mascot(page)
        const card = findChild(page, "companion_cat")
        mouseClick(card)
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "cat")
        compare(markedIds(page), ["cat"])
        compare(findChild(card, "checkMark").visible, true)
        compare(String(findChild(card, "cardFace").border.color), String(KivoPalette.accent))
        compare(findChild(card, "cardFace").border.width, 1.6)
        const other = findChild(page, "companion_classic_kivo")
        compare(findChild(other, "checkMark").visible, false)
        compare(findChild(other, "cardFace").border.width, 0.8)
        compare(ViewModelLab.storedDefault("kivo_mascot_custom_color"), "#10b981")
        compare(ViewModelLab.storedDefault("kivo_mascot_shading"), "crisp")
        compare(page.bounceKey, 1)
        verify(mascot(page) !== before, "a new stage mascot")
        compare(mascot(page).objectName, "stageAvatar")
    }

    function test_an_old_or_unknown_id_shows_the_classic_companion_and_marks_none() {
        const cases = ["alien", "dragon"]
        for (const stored of cases) {
            desktop.defaults.companionType = stored
            const page = open()
            compare(page.activeBuddy.id, "classic_kivo", stored)
            compare(mascot(page).objectName, "classicMascot", stored)
            compare(markedIds(page), [], stored)
            mouseClick(findChild(page, "companion_pill"))
            compare(ViewModelLab.storedDefault("kivo_companion_type"), "pill", stored)
            compare(markedIds(page), ["pill"], stored)
            page.destroy()
        }
    }

    function test_the_classic_stage_is_the_picture_its_moods_and_its_quotes() {
        const page = open()
        const first = mascot(page)
        compare(first.objectName, "classicMascot")
        compare(first.size, 110)
        compare(first.shows3D, false)
        compare(findChild(page, "materialPicker").visible, false)
        compare(findChild(page, "colorRow").visible, false)

        const picker = findChild(page, "statePicker")
        const moods = [["default", KivoMascot.Curious], ["working", KivoMascot.Happy],
                       ["sleeping", KivoMascot.Sleepy]]
        for (const [state, mood] of moods) {
            picker.activated(state)
            compare(page.previewState, state)
            compare(mascot(page).mood, mood, state)
            compare(mascot(page), first, "the same mascot takes the mood")
        }

        const box = findChild(page, "avatarBox")
        const seen = [first]
        for (let i = 1; i <= 6; ++i) {
            mouseClick(box)
            compare(page.bounceKey, i)
            verify(seen.indexOf(mascot(page)) < 0, "rebuilt on click " + i)
            seen.push(mascot(page))
            compare(findChild(page, "quote").text, page.mascotQuotes[i % 6])
        }
        compare(page.quoteIndex, 0)
        compare(spies.map(spy => spy.count), [0, 0, 0, 0])
    }

    // Every material reads whole on the picker, within its 130 points.
    function test_the_material_picker_shows_each_material_whole() {
        desktop.defaults.companionType = "cat"
        const page = open()
        const picker = findChild(page, "materialPicker")
        verify(picker.visible)
        compare(picker.Accessible.name, "Chất liệu")
        const titles = { smooth: "Mịn (Smooth)", plastic: "Nhựa bóng", crisp: "Sắc nét", flat: "Phẳng" }
        for (const value in titles) {
            picker.activated(value)
            tryCompare(picker, "text", titles[value])
            waitForRendering(picker)
            const title = findChild(picker, "buttonTitle")
            verify(picker.width <= 130, value + ": " + picker.width)
            verify(!title.truncated && title.width >= title.implicitWidth, titles[value] + " is cut to " + title.width)
        }
    }

    function test_without_3d_a_companion_is_its_emoji_and_the_pickers_still_write() {
        desktop.defaults.companionType = "cat"
        desktop.defaults.use3DMascot = false
        const page = open()
        const emoji = mascot(page)
        compare(emoji.objectName, "emojiMascot")
        compare(emoji.text, page.activeBuddy.emoji)
        compare(emoji.font.pixelSize, 70)
        compare(findChild(page, "materialPicker").visible, true)
        compare(findChild(page, "colorRow").visible, true)

        findChild(page, "materialPicker").activated("flat")
        compare(ViewModelLab.storedDefault("kivo_mascot_shading"), "flat")
        mouseClick(findChild(page, "swatch_#ef4444"))
        compare(ViewModelLab.storedDefault("kivo_mascot_custom_color"), "#ef4444")
        findChild(page, "statePicker").activated("working")
        compare(page.previewState, "working")
    }

    function test_the_3d_stage_clicks_and_what_rebuilds_the_avatar() {
        desktop.defaults.companionType = "cat"
        const page = open()
        let avatar = mascot(page)
        compare(avatar.objectName, "stageAvatar")
        compare(avatar.size, 105)
        compare(avatar.type, "cat")

        const tapSpy = createTemporaryObject(spyComponent, testCase,
                                             { target: findChild(avatar, "avatarTap"), signalName: "tapped" })
        mouseClick(avatar)
        compare(tapSpy.count, 1, "the avatar takes its own click")
        compare(page.bounceKey, 0)
        compare(page.quoteIndex, 0)
        compare(mascot(page), avatar)

        clickBoxOutsideAvatar(page)
        compare(page.quoteIndex, 1)
        compare(page.bounceKey, 1)
        verify(mascot(page) !== avatar)
        avatar = mascot(page)

        findChild(page, "statePicker").activated("sleeping")
        compare(mascot(page), avatar, "a state keeps the avatar")
        compare(avatar.botState, "sleeping")

        const rebuilders = [
            () => findChild(page, "materialPicker").activated("plastic"),
            () => mouseClick(findChild(page, "swatch_#06b6d4")),
            () => mouseClick(findChild(page, "ownColorChip")),
            () => stage(page).takeWellColor(Qt.rgba(0.2, 0.4, 0.6, 0.5)),
        ]
        for (let i = 0; i < rebuilders.length; ++i) {
            rebuilders[i]()
            verify(mascot(page) !== avatar, "rebuilt by change " + i)
            avatar = mascot(page)
        }
        compare(avatar.shading, "plastic")
        compare(ViewModelLab.storedDefault("kivo_mascot_custom_color"), "#336699")
    }

    function test_the_colour_well_and_the_own_colour_chip() {
        desktop.defaults.companionType = "cat"
        const page = open()
        const dialog = findChild(page, "colorDialog")
        dialog.selectedColor = Qt.color("#6366f1")
        dialog.accepted()
        compare(ViewModelLab.storedDefault("kivo_mascot_custom_color"), "#6366F1")
        const swatch = findChild(page, "swatch_#6366f1")
        compare(swatch.chosen, true, "letter case does not matter")
        compare(findChild(swatch, "swatchFace").scale, 1.18)
        compare(String(findChild(swatch, "swatchRing").border.color), String(KivoPalette.accent))
        compare(findChild(page, "swatch_#06b6d4").chosen, false)
        const chip = findChild(page, "ownColorChip")
        compare(findChild(chip, "ownColorLabel").font.bold, false)

        const bounce = page.bounceKey
        mouseClick(chip)
        compare(ViewModelLab.storedDefault("kivo_mascot_custom_color"), "")
        compare(desktop.defaults.mascotCustomColor, "")
        compare(page.bounceKey, bounce + 1)
        compare(findChild(chip, "ownColorLabel").font.bold, true)
        compare(findChild(chip, "ownColorFace").border.width, 1)
        compare(String(findChild(chip, "ownColorFace").border.color), String(KivoPalette.accent))
        compare(String(stage(page).stageColor), String(BotColors.display(page.activeBuddy.defaultColor)))
        compare(String(findChild(page, "wellColor").color), String(stage(page).stageColor))
    }

    function test_the_footer_switches_and_buttons() {
        desktop.desktopCompanion.isEnabled = false
        const page = open()
        const reset = findChild(page, "resetPositionButton")
        compare(reset.visible, false)
        mouseClick(findChild(page, "desktopMascotSwitch"))
        compare(desktop.desktopCompanion.isEnabled, true)
        compare(reset.visible, true, "appears at once")

        const motion = findChild(page, "motion3DSwitch")
        mouseClick(motion)
        compare(ViewModelLab.storedDefault("kivo_use_3d_mascot"), "false")
        compare(motion.checked, false)

        mouseClick(findChild(page, "stickerButton"))
        compare(viewModel.studioSectionName, "Timeline")
        compare(viewModel.navigation.pageName, "Studio")
        viewModel.navigation.pageName = "Companion"
    }

    function test_a_page_shown_again_starts_its_preview_afresh() {
        const page = open()
        findChild(page, "statePicker").activated("working")
        mouseClick(findChild(page, "avatarBox"))
        compare(page.quoteIndex, 1)
        page.destroy()
        const again = open()
        compare(again.previewState, "default")
        compare(again.quoteIndex, 0)
        compare(findChild(again, "quote").text, again.mascotQuotes[0])
    }

    function test_hovering_the_page_feeds_the_pointer() {
        const page = open()
        mouseMove(page, 600, 1100)
        mouseMove(page, 610, 1120)
        const location = BotAvatarPointer.location()
        verify(location !== undefined)
        const expected = page.mapToItem(null, 610, 1120)
        compare(location.x, expected.x)
        compare(location.y, expected.y)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
