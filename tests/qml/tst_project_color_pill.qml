import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "ProjectColorPill"
    when: windowShown
    visible: true
    width: 500
    height: 200

    Component {
        id: pillComponent
        ProjectColorPill {
            x: 40
            y: 40
            title: "Lumen Rebrand"
            symbol: "folder.fill"
            color: ProjectColors.display("mint")
        }
    }
    SignalSpy {
        id: presses
        signalName: "clicked"
    }

    function cleanup() {
        Platform.reduceMotion = false
        mouseMove(testCase, 1, 1)
    }

    function test_selected_and_not_data() {
        return [
            { tag: "not selected", selected: false, check: false, weight: Font.Medium, white: 0.82, border: 1 },
            { tag: "selected", selected: true, check: true, weight: Font.DemiBold, white: 0.55, border: 1.5 }
        ]
    }

    function test_selected_and_not(data) {
        Platform.reduceMotion = true
        const pill = createTemporaryObject(pillComponent, testCase, { selected: data.selected })
        const capsule = findChild(pill, "capsule")
        compare(findChild(pill, "checkmark").visible, data.check)
        compare(findChild(pill, "title").font.weight, data.weight)
        compare(capsule.color, ProjectColors.chipFill(pill.color, data.selected))
        compare(capsule.border.width, data.border)
        compare(capsule.border.color, data.selected ? pill.edge : KivoPalette.withAlpha(pill.color, 0.2))
        compare(pill.Accessible.selected, data.selected)
        compare(pill.Accessible.name, "Lumen Rebrand")
    }

    function test_compact_and_regular_data() {
        return [
            { tag: "regular", compact: false, height: 38, size: 12, inset: 15 },
            { tag: "compact", compact: true, height: 32, size: 11, inset: 12 }
        ]
    }

    function test_compact_and_regular(data) {
        const pill = createTemporaryObject(pillComponent, testCase, { compact: data.compact })
        const capsule = findChild(pill, "capsule")
        compare(pill.height, data.height)
        compare(findChild(pill, "title").font.pixelSize, data.size)
        compare(capsule.implicitWidth, pill.rowWidth + 2 * data.inset)
    }

    function test_a_long_title_stays_on_one_line() {
        const pill = createTemporaryObject(pillComponent, testCase, {
            title: "Một dự án có cái tên rất dài để thử xem chip có giữ một dòng hay không"
        })
        const title = findChild(pill, "title")
        compare(title.lineCount, 1)
        compare(pill.height, 38)
        verify(pill.width > title.implicitWidth, "the chip grows with its title")
    }

    function test_a_press_runs_the_action_once_and_selects_nothing() {
        const pill = createTemporaryObject(pillComponent, testCase)
        presses.target = pill
        presses.clear()
        mouseClick(pill)
        compare(presses.count, 1)
        verify(!pill.selected)
    }

    function test_selecting_animates_unless_motion_is_reduced() {
        const pill = createTemporaryObject(pillComponent, testCase)
        const capsule = findChild(pill, "capsule")
        pill.selected = true
        verify(capsule.color !== ProjectColors.chipFill(pill.color, true), "the fill moves over a moment")
        tryCompare(capsule, "color", ProjectColors.chipFill(pill.color, true))

        Platform.reduceMotion = true
        pill.selected = false
        compare(capsule.color, ProjectColors.chipFill(pill.color, false))
    }

    function test_hover_grows_the_chip_a_little() {
        const pill = createTemporaryObject(pillComponent, testCase)
        mouseMove(pill, pill.width / 2, pill.height / 2)
        tryCompare(pill.transform[0], "xScale", 1.025)
        tryCompare(pill.transform[1], "y", -1)
    }
}
