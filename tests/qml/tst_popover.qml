pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "KivoPopover"
    when: windowShown
    visible: true
    width: 600
    height: 500

    property bool shows: false

    Component {
        id: anchoredComponent
        Rectangle {
            id: anchor
            width: 100
            height: 30
            color: "white"
            readonly property alias popover: popover

            KivoPopover {
                id: popover
                width: 280
                padding: 20
                visible: testCase.shows
                onClosed: testCase.shows = false

                Rectangle {
                    objectName: "inside"
                    implicitWidth: 240
                    implicitHeight: 80
                }
            }
        }
    }

    function init() {
        shows = false
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function test_opens_under_its_item_centred_and_sized_by_its_content() {
        Platform.reduceMotion = true
        const anchor = createTemporaryObject(anchoredComponent, testCase, { x: 250, y: 40 })
        shows = true
        tryVerify(() => anchor.popover.opened)
        compare(anchor.popover.height, 80 + 40)
        const topLeft = findChild(anchor.popover.contentItem, "inside").mapToItem(anchor, 0, 0)
        compare(topLeft.y, 30 + anchor.popover.gap + 20)
        compare(anchor.popover.x, (100 - 280) / 2)
    }

    function test_opens_above_when_the_window_has_no_room_below() {
        Platform.reduceMotion = true
        const anchor = createTemporaryObject(anchoredComponent, testCase, { x: 250, y: 420 })
        shows = true
        tryVerify(() => anchor.popover.opened)
        verify(anchor.popover.placedAbove)
        compare(anchor.popover.y, -anchor.popover.height - anchor.popover.gap)
    }

    function test_stays_inside_the_window() {
        Platform.reduceMotion = true
        const anchor = createTemporaryObject(anchoredComponent, testCase, { x: 0, y: 40 })
        shows = true
        tryVerify(() => anchor.popover.opened)
        const left = anchor.popover.contentItem.mapToItem(null, -anchor.popover.leftPadding, 0).x
        verify(left >= anchor.popover.margins, "pushed in from the window's edge, at " + left)
    }

    function test_escape_and_a_press_outside_close_it_and_clear_the_flag() {
        const anchor = createTemporaryObject(anchoredComponent, testCase, { x: 250, y: 40 })
        shows = true
        tryVerify(() => anchor.popover.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !anchor.popover.visible)
        verify(!shows)

        shows = true
        tryVerify(() => anchor.popover.opened)
        mouseClick(anchor, 10, 10)
        verify(anchor.popover.visible, "a press on its item leaves it open")
        mouseClick(testCase, 20, 480)
        tryVerify(() => !anchor.popover.visible)
        verify(!shows)
    }
}
