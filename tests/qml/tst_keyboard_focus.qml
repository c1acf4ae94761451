import QtQuick
import QtTest
import Kivo

// Every focusable control of the kit draws the same ring when Tab brings the focus to it, and no ring
// when a click does. An alert keeps the keys to itself and opens with its expected button marked.
TestCase {
    id: testCase

    name: "KeyboardFocus"
    when: windowShown
    visible: true
    width: 500
    height: 240

    // Where Tab starts: the control made after it is the next stop.
    KivoTextField {
        id: start
        x: 10
        y: 10
        placeholderText: "bắt đầu"
    }

    Component {
        id: primary
        KivoPrimaryButton { x: 40; y: 80; text: "Sắp xếp" }
    }
    Component {
        id: soft
        KivoSoftButton { x: 40; y: 80; text: "Để sau" }
    }
    Component {
        id: trash
        KivoTrashPill { x: 40; y: 80; text: "Thùng rác" }
    }
    Component {
        id: pill
        KivoAdaptivePill { x: 40; y: 80; text: "Ghép" }
    }
    Component {
        id: press
        KivoPressButton {
            x: 40
            y: 80
            contentItem: Text { text: "Xem đường dẫn" }
        }
    }
    Component {
        id: toggle
        KivoSwitch { x: 40; y: 80; text: "Gợi ý tên" }
    }
    Component {
        id: check
        KivoCheckBox { x: 40; y: 80; text: "Đã lưu trữ" }
    }
    Component {
        id: menu
        KivoMenuButton {
            x: 40
            y: 80
            entries: [{ value: "a", title: "Tất cả" }, { value: "b", title: "Ảnh" }]
            value: "a"
        }
    }
    Component {
        id: stepper
        KivoStepper { x: 40; y: 80; text: "Từ 10 MB"; value: 10; from: 0; to: 100 }
    }
    Component {
        id: segmented
        KivoSegmented {
            x: 40
            y: 80
            entries: [{ value: 0, title: "Một" }, { value: 1, title: "Hai" }]
            value: 0
        }
    }
    Component {
        id: toolbar
        ToolbarButton { x: 40; y: 80; text: "Quét lại" }
    }
    // The studio's own small buttons take the kit's ring too.
    Component {
        id: chip
        StickerStripChip { x: 40; y: 80; symbol: "sparkles"; text: "Giấy" }
    }

    function cleanup() {
        start.forceActiveFocus()
    }

    function isAccent(color) {
        const accent = KivoPalette.accent
        return Math.abs(color.r - accent.r) < 0.12 && Math.abs(color.g - accent.g) < 0.12
            && Math.abs(color.b - accent.b) < 0.12
    }

    function test_tab_draws_the_ring_and_a_click_does_not_data() {
        return [
            { tag: "primary", component: primary }, { tag: "soft", component: soft },
            { tag: "trash", component: trash }, { tag: "adaptive pill", component: pill },
            { tag: "press button", component: press }, { tag: "switch", component: toggle },
            { tag: "check box", component: check }, { tag: "menu button", component: menu },
            { tag: "stepper", component: stepper }, { tag: "segmented", component: segmented },
            { tag: "toolbar button", component: toolbar }, { tag: "studio chip", component: chip }
        ]
    }

    function test_tab_draws_the_ring_and_a_click_does_not(data) {
        const control = createTemporaryObject(data.component, testCase)
        verify(control)
        const ring = findChild(control, "focusRing")
        verify(ring, "the control has the kit's ring")
        waitForRendering(control)
        verify(!ring.visible, "no ring before the focus")

        start.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        tryVerify(() => control.activeFocus, 20000, "Tab reaches the control")
        verify(ring.visible, "Tab shows the ring")
        // The ring is drawn outside the control's shape, in the accent, on its left edge.
        waitForRendering(control)
        const shot = grabImage(testCase)
        const edge = ring.mapToItem(testCase, 1, ring.height / 2)
        verify(isAccent(shot.pixel(Math.round(edge.x), Math.round(edge.y))),
               "the ring is drawn: " + shot.pixel(Math.round(edge.x), Math.round(edge.y)))
        const outside = ring.mapToItem(testCase, -3, ring.height / 2)
        verify(!isAccent(shot.pixel(Math.round(outside.x), Math.round(outside.y))), "and nothing beyond it")

        // A click on the control, focusing it or not, shows no ring.
        start.forceActiveFocus()
        verify(!ring.visible)
        mouseClick(control, 4, control.height / 2)
        verify(!ring.visible, "a click shows no ring")
        if (control.menu)
            control.menu.close()
    }

    Component {
        id: alertComponent
        KivoAlert {
            title: "Xóa?"
            buttonText: "Xóa"
            cancelText: "Hủy"
        }
    }
    Component {
        id: behindComponent
        KivoSoftButton { x: 40; y: 160; text: "Phía sau" }
    }
    SignalSpy {
        id: behindClicks
        signalName: "clicked"
    }
    SignalSpy {
        id: accepted
        signalName: "accepted"
    }
    SignalSpy {
        id: cancelled
        signalName: "cancelled"
    }

    // The button Space or Return would press is the one shown with the ring: the main one, or "Hủy"
    // when the main one erases something. Tab and the keys never reach the page behind the alert.
    function test_an_alert_keeps_the_keys_and_marks_its_default_button_data() {
        return [
            { tag: "plain", destructive: false, marked: "alertButton", answer: "accepted" },
            { tag: "destructive", destructive: true, marked: "alertCancelButton", answer: "cancelled" }
        ]
    }
    function test_an_alert_keeps_the_keys_and_marks_its_default_button(data) {
        const behind = createTemporaryObject(behindComponent, testCase)
        behindClicks.clear()
        behindClicks.target = behind
        const alert = createTemporaryObject(alertComponent, testCase, { destructive: data.destructive })
        accepted.clear()
        accepted.target = alert
        cancelled.clear()
        cancelled.target = alert
        behind.forceActiveFocus(Qt.TabFocusReason)
        alert.open()
        tryCompare(alert, "opened", true)
        const marked = findChild(alert.contentItem, data.marked)
        tryCompare(marked, "activeFocus", true)
        verify(findChild(marked, "focusRing").visible, "the default button shows the ring")

        // Tab goes round the alert's two buttons and back to the marked one.
        for (let press = 0; press < 4; ++press) {
            keyClick(Qt.Key_Tab)
            const focused = testCase.Window.activeFocusItem
            let inAlert = false
            for (let node = focused; node !== null && !inAlert; node = node.parent)
                inAlert = node === alert.contentItem
            verify(inAlert, "Tab " + (press + 1) + " left the alert for " + focused)
        }
        compare(behindClicks.count, 0)

        compare(testCase.Window.activeFocusItem, marked)
        keyClick(Qt.Key_Return)
        tryCompare(alert, "opened", false)
        compare(accepted.count, data.answer === "accepted" ? 1 : 0, "Return answers with the marked button")
        compare(cancelled.count, data.answer === "cancelled" ? 1 : 0)
        compare(behindClicks.count, 0, "nothing behind the alert was pressed")
    }
}
