pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "KivoCheckBox"
    when: windowShown
    visible: true
    width: 400
    height: 200

    property bool flag: false

    Component {
        id: boundComponent
        KivoCheckBox {
            x: 20
            y: 20
            text: "Đã lưu trữ"
            checked: testCase.flag
            onToggleRequested: checked => testCase.flag = checked
        }
    }
    Component {
        id: boxComponent
        KivoCheckBox {
            x: 20
            y: 20
        }
    }
    SignalSpy {
        id: requests
        signalName: "toggleRequested"
    }

    function init() {
        flag = false
        requests.clear()
    }

    function test_follows_the_callers_flag() {
        const box = createTemporaryObject(boundComponent, testCase)
        mouseClick(box)
        verify(flag)
        verify(box.checked)
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!flag)
        verify(!box.checked)
        flag = true
        verify(box.checked)
    }

    function test_never_ticks_itself() {
        const box = createTemporaryObject(boxComponent, testCase, { text: "Chọn" })
        requests.target = box
        mouseClick(box)
        compare(requests.count, 1)
        compare(requests.signalArguments[0][0], true)
        verify(!box.checked)
        box.checked = true
        mouseClick(box)
        compare(requests.signalArguments[1][0], false)
        verify(box.checked)
    }

    function test_a_box_is_at_least_28_square_and_named() {
        const box = createTemporaryObject(boxComponent, testCase)
        compare(box.width, 28)
        compare(box.height, 28)
        const titled = createTemporaryObject(boundComponent, testCase)
        verify(titled.height >= 28)
        compare(titled.Accessible.name, "Đã lưu trữ")
        const disabled = createTemporaryObject(boxComponent, testCase, { enabled: false })
        requests.target = disabled
        mouseClick(disabled)
        compare(requests.count, 0)
    }
}
