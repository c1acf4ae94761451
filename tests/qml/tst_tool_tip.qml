import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "KivoToolTip"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: buttonComponent
        KivoPrimaryButton {
            x: 40
            y: 40
            text: "Làm mới"
            readonly property alias tip: tip

            KivoToolTip {
                id: tip
                text: "Làm mới tệp trong dự án"
            }
        }
    }
    Component {
        id: textComponent
        Text {
            x: 40
            y: 40
            text: "3 / 12"
            readonly property alias tip: tip

            KivoToolTip {
                id: tip
                delay: 0
                text: "Số tệp đã chọn / số tệp đang hiện"
            }
        }
    }

    function cleanup() {
        mouseMove(testCase, 1, 1)
    }

    function test_shows_after_a_rest_on_its_item_and_goes_when_the_pointer_leaves() {
        const button = createTemporaryObject(buttonComponent, testCase)
        const tip = button.tip
        mouseMove(button, 10, 10)
        verify(tip.hovered)
        verify(!tip.opened, "not at once")
        tryVerify(() => tip.opened, 20000)
        verify(tip.y >= button.height, "below its item")
        mouseMove(testCase, 1, 1)
        tryVerify(() => !tip.visible)
    }

    // A list lets go of a row the pointer rests on: the row leaves the window before it is deleted,
    // and its tip, still hovered, stays shut instead of looking for a window to open in. A tip in the
    // window, hovered after it with twice its delay, opens once the first one's delay is over.
    function test_an_item_taken_out_of_its_window_keeps_its_tip_shut() {
        const button = createTemporaryObject(buttonComponent, testCase, { "tip.delay": 50 })
        const inWindow = createTemporaryObject(buttonComponent, testCase, { "tip.delay": 100 })
        button.parent = null
        button.tip.hovered = true
        inWindow.tip.hovered = true
        tryVerify(() => inWindow.tip.opened, 20000)
        verify(!button.tip.visible)
        verify(!button.tip.opened)
    }

    function test_a_press_ends_the_help_and_does_not_stop_the_button() {
        const button = createTemporaryObject(buttonComponent, testCase, { "tip.delay": 0 })
        let clicks = 0
        button.clicked.connect(() => ++clicks)
        mouseMove(button, 10, 10)
        tryVerify(() => button.tip.opened)
        mouseClick(button, 10, 10)
        compare(clicks, 1)
        tryVerify(() => !button.tip.visible)
    }

    function test_any_item_can_have_one_and_an_empty_text_shows_nothing() {
        const label = createTemporaryObject(textComponent, testCase)
        mouseMove(label, 5, 5)
        tryVerify(() => label.tip.opened)
        compare(label.tip.contentItem.textFormat, Text.PlainText)
        mouseMove(testCase, 1, 1)
        tryVerify(() => !label.tip.visible)
        // Without a delay a tip that shows does so as the pointer arrives.
        label.tip.text = ""
        mouseMove(label, 5, 5)
        verify(label.tip.hovered)
        verify(!label.tip.visible)
    }

    function test_markup_is_shown_as_written() {
        const label = createTemporaryObject(textComponent, testCase)
        label.tip.text = "<b>x</b>"
        mouseMove(label, 5, 5)
        tryVerify(() => label.tip.opened)
        const shown = label.tip.contentItem
        compare(shown.text, "<b>x</b>")
        compare(shown.textFormat, Text.PlainText)
        verify(shown.contentWidth > 30, "the tags are drawn, not read: " + shown.contentWidth)
    }
}
