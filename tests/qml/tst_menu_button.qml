pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "KivoMenuButton"
    when: windowShown
    visible: true
    width: 500
    height: 400

    readonly property var folders: [
        { value: "", title: "Tất cả thư mục" },
        { value: "working", title: "Working" },
        { value: "assets", title: "Assets", symbol: "photo.fill" }
    ]

    Component {
        id: menuComponent
        KivoMenuButton {
            x: 20
            y: 20
            entries: testCase.folders
        }
    }
    SignalSpy {
        id: picks
        signalName: "activated"
    }

    function makeMenu(properties) {
        const button = createTemporaryObject(menuComponent, testCase, properties)
        picks.clear()
        picks.target = button
        return button
    }

    function test_shows_the_current_entry_or_its_own_text() {
        const button = makeMenu({ value: "assets" })
        compare(button.text, "Assets")
        compare(findChild(button, "buttonTitle").text, "Assets")
        button.value = "elsewhere"
        compare(button.text, "", "no entry has that value")
        const labelled = makeMenu({ value: "working", text: "Loại tệp", symbol: "line.3.horizontal.decrease" })
        compare(labelled.text, "Loại tệp")
        compare(labelled.currentTitle, "Working")
        verify(!findChild(labelled, "buttonBackground").visible, "borderless by default")
        verify(findChild(makeMenu({ bordered: true }), "buttonBackground").visible)
    }

    function test_a_pick_emits_its_value_and_leaves_the_value_to_the_caller() {
        const button = makeMenu({ value: "" })
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        compare(button.menu.count, 3)
        verify(findChild(button.menu.itemAt(0), "currentMark").visible, "the current entry is marked")
        verify(!findChild(button.menu.itemAt(1), "currentMark").visible)
        verify(button.menu.itemAt(0).Accessible.checked)

        mouseClick(button.menu.itemAt(2))
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0], "assets")
        compare(button.value, "", "the button keeps what it was given")
        tryVerify(() => !button.menu.visible)

        mouseClick(button)
        tryVerify(() => button.menu.opened)
        mouseClick(button.menu.itemAt(0))
        compare(picks.count, 2)
        compare(picks.signalArguments[1][0], "", "the current entry is picked again too")
    }

    function test_entries_with_their_own_marks_go_without_the_tick() {
        const button = makeMenu({ value: "working", marksCurrent: false })
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        const current = button.menu.itemAt(1)
        verify(!findChild(current, "currentMark").parent.visible)
        verify(current.implicitWidth < makeMenu({ value: "working" }).menu.itemAt(1).implicitWidth)
    }

    function test_keyboard_opens_and_picks() {
        const button = makeMenu({ value: "" })
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(() => button.menu.opened)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0], "working")
    }

    function test_values_of_any_kind() {
        const button = makeMenu({ entries: [{ value: 0, title: "Không" }, { value: 10, title: "Mười" }], value: 10 })
        compare(button.text, "Mười")
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        mouseClick(button.menu.itemAt(0))
        compare(picks.signalArguments[0][0], 0)
    }

    function test_entries_follow_the_list() {
        const button = makeMenu({ value: "" })
        button.entries = [
            { value: 1, title: "Một" }, { value: 2, title: "Hai" }, { value: 3, title: "Ba" }, { value: 4, title: "Bốn" }
        ]
        compare(button.menu.count, 4)
        compare(button.menu.itemAt(3).text, "Bốn")
        button.entries = []
        compare(button.menu.count, 0)
        compare(button.text, "")
    }

    function test_a_long_entry_is_cut_within_the_width_it_is_given() {
        const button = makeMenu({
            entries: [{ value: 1, title: "Một thư mục có cái tên rất dài, dài hơn cả cái nút" }],
            value: 1,
            width: 150
        })
        const title = findChild(button, "buttonTitle")
        verify(title.truncated)
        verify(title.x + title.width <= button.width)
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        verify(button.menu.width <= Math.max(button.width, button.menuMaximumWidth))
    }
}
