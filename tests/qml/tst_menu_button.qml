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

    Component {
        id: menuComponent
        KivoMenuButton {
            x: 20
            y: 20
            model: ["Tất cả thư mục", "Working", { text: "Assets", symbol: "photo.fill" }]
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
        const button = makeMenu({ currentIndex: 2 })
        compare(button.text, "Assets")
        compare(findChild(button, "buttonTitle").text, "Assets")
        button.currentIndex = -1
        compare(button.text, "")
        const labelled = makeMenu({ currentIndex: 1, text: "Loại tệp" })
        compare(labelled.text, "Loại tệp")
        compare(labelled.currentText, "Working")
    }

    function test_a_pick_is_reported_and_the_caller_decides() {
        const button = makeMenu({ currentIndex: 0 })
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        compare(button.menu.count, 3)
        const current = button.menu.itemAt(0)
        verify(findChild(current, "currentMark").visible)
        verify(!findChild(button.menu.itemAt(1), "currentMark").visible)

        mouseClick(button.menu.itemAt(2))
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0], 2)
        compare(button.currentIndex, 0, "the button keeps what it was given")
        tryVerify(() => !button.menu.visible)

        mouseClick(button)
        tryVerify(() => button.menu.opened)
        mouseClick(button.menu.itemAt(0))
        compare(picks.signalArguments[1][0], 0, "the current entry is picked again too")
    }

    function test_entries_with_their_own_marks_go_without_the_tick() {
        const button = makeMenu({ currentIndex: 1, marksCurrent: false })
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        const current = button.menu.itemAt(1)
        verify(!findChild(current, "currentMark").parent.visible)
        verify(current.implicitWidth < makeMenu({ currentIndex: 1 }).menu.itemAt(1).implicitWidth)
    }

    function test_keyboard_opens_and_picks() {
        const button = makeMenu({ currentIndex: 0 })
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(() => button.menu.opened)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0], 1)
    }

    function test_entries_follow_the_model() {
        const button = makeMenu({ currentIndex: 0 })
        button.model = ["Một", "Hai", "Ba", "Bốn"]
        compare(button.menu.count, 4)
        compare(button.menu.itemAt(3).text, "Bốn")
        button.model = []
        compare(button.menu.count, 0)
        compare(button.text, "")
    }

    function test_a_long_entry_is_cut_within_the_width_it_is_given() {
        const button = makeMenu({ model: ["Một thư mục có cái tên rất dài, dài hơn cả cái nút"], currentIndex: 0, width: 150 })
        const title = findChild(button, "buttonTitle")
        verify(title.truncated)
        verify(title.x + title.width <= button.width)
        mouseClick(button)
        tryVerify(() => button.menu.opened)
        verify(button.menu.width <= Math.max(button.width, button.menuMaximumWidth))
    }
}
