import QtQuick
import QtTest
import Kivo

TestCase {
    name: "KivoPillDisclosure"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: groupComponent
        KivoPillDisclosure {
            width: 360
            title: "Quy tắc"
            Rectangle { objectName: "inside"; width: 100; height: 40 }
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function test_header_toggles_the_content() {
        const group = createTemporaryObject(groupComponent, this)
        verify(!findChild(group, "inside").visible)
        mouseClick(group.children[0])
        verify(group.expanded)
        tryVerify(() => findChild(group, "inside").visible)
        tryCompare(group, "implicitHeight", 46 + 12 + 40)
        mouseClick(group.children[0])
        verify(!group.expanded)
    }

    function test_opens_at_once_under_reduced_motion() {
        Platform.reduceMotion = true
        const group = createTemporaryObject(groupComponent, this)
        group.expanded = true
        const reveal = findChild(group, "reveal")
        compare(reveal.openHeight, 12 + 40, "no growing animation")
        compare(reveal.opacity, 1, "no fade")
        compare(findChild(group, "inside").parent.y, 12, "no slide")
        compare(group.children[0].Accessible.description, "Đang mở")
        group.expanded = false
        compare(group.children[0].Accessible.description, "Đang thu gọn")
    }
}
