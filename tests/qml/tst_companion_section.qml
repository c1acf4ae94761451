import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting

// The companion section of the personal settings: what it shows for the stored companion, what a
// pick stores in the test's preferences file, and how the preview restarts.
TestCase {
    id: testCase

    name: "CompanionSection"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 620
    height: 1600

    readonly property var table: Companions.all

    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1400
        }
    }
    Component {
        id: sidebarComponent
        Sidebar {
            required property KivoViewModel viewModel
            navigation: viewModel.navigation
            sorting: viewModel.sorting
            busy: viewModel.busy
            defaults: ViewModelLab.desktop.defaults
            y: 1400
            width: 208
            height: 200
        }
    }

    function init() {
        ViewModelLab.forgetDefault("kivo_companion_type")
        ViewModelLab.forgetDefault("kivo_use_3d_mascot")
    }

    function cleanup() {
        Platform.reduceMotion = false
        desktop.defaults.companionType = "classic_kivo"
        desktop.defaults.use3DMascot = true
    }

    function open() {
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: PreviewFixtures.model() })
        verify(view)
        findChild(view, "tabMenu").activated("personal")
        waitForRendering(view)
        const companion = findChild(view, "CompanionMascotSettingsSection")
        verify(companion)
        return companion
    }

    function cards(companion) {
        return table.map(buddy => findChild(companion, "companion_" + buddy.id))
    }

    function selectedIds(companion) {
        return cards(companion).filter(card => card.selected).map(card => card.modelData.id)
    }

    // The emoji of the sidebar's companion row.
    function companionEmoji(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            const found = child.page === "Companion" ? findChild(child, "emoji") : companionEmoji(child)
            if (found)
                return found
        }
        return null
    }

    function details(companion) {
        return [findChild(companion, "currentName").text, findChild(companion, "currentEmoji").text,
                findChild(companion, "currentTagline").text]
    }

    function test_nothing_stored_shows_the_first_companion() {
        const companion = open()
        const first = table[0]
        compare(first.id, "classic_kivo")
        compare(table.length, 8)
        compare(selectedIds(companion), ["classic_kivo"])
        compare(details(companion), [first.name, first.emoji, first.tagline])
        compare(findChild(companion, "mascot3DSwitch").checked, true)
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "", "showing stores nothing")
    }

    function test_the_cards_follow_the_table_in_two_columns() {
        const companion = open()
        const all = cards(companion)
        compare(all.map(card => findChild(card, "cardName").text), table.map(buddy => buddy.name))
        compare(all[0].y, all[1].y, "two cards to a row")
        verify(all[2].y >= all[0].y + all[0].height + 10, "10 between rows")
        compare(all[0].width, all[1].width)

        const chosen = findChild(all[0], "cardFace")
        const other = findChild(all[1], "cardFace")
        compare(findChild(all[0], "checkMark").visible, true)
        compare(findChild(all[1], "checkMark").visible, false)
        compare(String(findChild(all[0], "cardName").color), String(KivoPalette.accent))
        compare(String(findChild(all[1], "cardName").color), String(KivoPalette.primary))
        compare(String(chosen.border.color), String(KivoPalette.accent))
        compare(other.border.color.a, 0)
    }

    function test_picking_a_companion_stores_it_everywhere() {
        const sidebar = createTemporaryObject(sidebarComponent, testCase, { viewModel: PreviewFixtures.model() })
        const emoji = companionEmoji(sidebar)
        verify(emoji)
        const companion = open()
        const before = findChild(companion, "previewMascot")
        verify(before)

        mouseClick(findChild(companion, "companion_pill"))
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "pill")
        compare(selectedIds(companion), ["pill"])
        compare(companion.bounceKey, 1)
        const after = findChild(companion, "previewMascot")
        verify(after)
        verify(after !== before, "the preview mascot is made anew")
        compare(details(companion)[0], "Capsule Pill")
        compare(emoji.text, "💊", "the sidebar follows at once")

        // The chosen card again: stored again and the preview restarts once more.
        mouseClick(findChild(companion, "companion_pill"))
        compare(companion.bounceKey, 2)
        verify(findChild(companion, "previewMascot") !== after)
        compare(selectedIds(companion), ["pill"])
    }

    function test_tapping_the_preview_restarts_it_and_stores_nothing() {
        const companion = open()
        const button = findChild(companion, "previewButton")
        const first = findChild(companion, "previewMascot")
        mouseClick(button)
        mouseClick(button)
        compare(companion.bounceKey, 2)
        verify(findChild(companion, "previewMascot") !== first)
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "")
        compare(ViewModelLab.storedDefault("kivo_use_3d_mascot"), "")
        compare(selectedIds(companion), ["classic_kivo"])
    }

    function test_a_stored_id_of_no_companion_selects_none() {
        desktop.defaults.companionType = "alien"
        const companion = open()
        const first = table[0]
        compare(details(companion), [first.name, first.emoji, first.tagline])
        compare(selectedIds(companion), [])
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "alien", "nothing is rewritten")
    }

    function test_the_3d_switch_stores_its_value() {
        const companion = open()
        const toggle = findChild(companion, "mascot3DSwitch")
        mouseClick(toggle)
        compare(ViewModelLab.storedDefault("kivo_use_3d_mascot"), "false")
        compare(desktop.defaults.use3DMascot, false)
        compare(toggle.checked, false)
        mouseClick(toggle)
        compare(ViewModelLab.storedDefault("kivo_use_3d_mascot"), "true")
        compare(toggle.checked, true)
    }

    function test_keyboard_picks_a_card() {
        Platform.reduceMotion = true
        const companion = open()
        const card = findChild(companion, "companion_cat")
        card.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        compare(ViewModelLab.storedDefault("kivo_companion_type"), "cat")
        compare(selectedIds(companion), ["cat"])
        compare(findChild(card, "checkMark").scale, 1, "no spring under reduced motion")
    }
}
