import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// Tab once round every page and every tool of the main window at its smallest size, over a user
// with waiting files and more projects than the narrow window shows at once: each control the keys
// reach lies inside the visible part of every scrolling area around it, so a user finding their way
// by the keyboard always sees where they are.
TestCase {
    id: testCase

    name: "FocusInView"
    when: windowShown
    visible: true
    width: 200
    height: 200

    Component {
        id: windowComponent
        DetailsWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            shell: ShellRequests {}
        }
    }

    readonly property var pages: ["Overview", "Projects", "Companion", "History", "Settings"]
    readonly property var tools: ["Timeline", "Subjob Groups", "Sessions", "Versions", "References", "Delivery",
        "Rules", "Batch Rename", "Forgotten", "AI Suggestions", "Duplicates"]
    readonly property string longName: "Chiến dịch quảng bá thương hiệu mùa thu cho chuỗi cửa hàng sách và quán cà phê ven hồ"

    function cleanup() {
        Platform.reduceMotion = false
    }

    function open() {
        const files = []
        for (let index = 0; index < 6; ++index)
            files.push("poster draft " + index + ".txt")
        const model = ViewModelLab.onDisk({ files: files, projects: ["Alpha", "Beta", "Gamma", "Delta", longName] })
        for (let index = 0; index < 8; ++index)
            ViewModelLab.writePicture(model, "Projects/Alpha/Export/shot " + index + ".png", "PNG", 80, 60, 3600)
        Platform.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model, width: 780, height: 540 })
        verify(window)
        tryCompare(window, "visible", true)
        tryCompare(model, "busy", false, 20000)
        window.requestActivate()
        tryVerify(() => window.active, 20000, "the window takes the keys")
        return { model: model, window: window }
    }

    function settle(window) {
        window.update()
        waitForRendering(window.contentItem)
    }

    function shownPage(run, name) {
        const pages = findChild(run.window.contentItem, "pages")
        let page = null
        tryVerify(() => (page = pages.currentItem ? pages.currentItem.item : null) !== null
                  && page.objectName === name && !pages.busy, 20000, name)
        tryCompare(run.model, "busy", false, 20000)
        settle(run.window)
        return page
    }

    // Empty when `item` lies inside the visible part of every scrolling area around it and inside the
    // window; otherwise where it lies outside. A control larger than an area shows its start, in
    // the area's first half.
    function outOfSight(window, item) {
        const areas = []
        let previous = item
        for (let node = item.parent; node !== null; previous = node, node = node.parent) {
            // A grid that only moves along with the pane around it is judged by that pane.
            if (node["contentItem"] === previous && node["contentY"] !== undefined && node["followsOuterArea"] !== true)
                areas.push(node)
        }
        areas.push(window.contentItem)
        for (const area of areas) {
            const frame = item.mapToItem(area, 0, 0, item.width, item.height)
            // Past an area it does not fit in, a control is cut by that area: the window sees the cut.
            if (area === window.contentItem && areas.length > 1) {
                const inner = areas[0]
                if (item.width > inner.width || item.height > inner.height)
                    break
            }
            const fitsY = frame.height <= area.height ? frame.y >= -0.5 && frame.y + frame.height <= area.height + 0.5
                                                      : frame.y >= -0.5 && frame.y < area.height / 2
            const fitsX = frame.width <= area.width ? frame.x >= -0.5 && frame.x + frame.width <= area.width + 0.5
                                                    : frame.x >= -0.5 && frame.x < area.width / 2
            if (!fitsY || !fitsX)
                return "outside " + (area.objectName || area) + " " + area.width + "×" + area.height + " at "
                        + JSON.stringify(frame)
        }
        return ""
    }

    // Tab from the page's first control until the focus comes back round (or 120 presses), each stop
    // checked; then Shift+Tab back the same number of stops. Answers how many stops the page had.
    function tabRound(run, page, label) {
        const window = run.window
        window.contentItem.forceActiveFocus()
        const seen = []
        let stops = 0
        let presses = 0
        for (; presses < 120; ++presses) {
            keyClick(Qt.Key_Tab)
            settle(window)
            const focused = window.activeFocusItem
            if (!focused || seen.indexOf(focused) >= 0)
                break
            seen.push(focused)
            if (Checks.within(focused, page)) {
                ++stops
                compare(outOfSight(window, focused), "", label + ", Tab " + (presses + 1) + ": " + focused)
            }
        }
        for (let back = 0; back < seen.length; ++back) {
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            settle(window)
            const focused = window.activeFocusItem
            if (focused && Checks.within(focused, page))
                compare(outOfSight(window, focused), "", label + ", Shift+Tab " + (back + 1) + ": " + focused)
        }
        return stops
    }

    function test_tab_keeps_every_page_in_sight() {
        const run = open()
        const names = { Overview: "OverviewView", Projects: "ProjectsView", Companion: "CompanionMascotPageView",
                        History: "HistoryView", Settings: "SettingsView" }
        for (const name of pages) {
            run.model.navigation.pageName = name
            const page = shownPage(run, names[name])
            const stops = tabRound(run, page, name)
            // The history holds nothing yet, and offers nothing to reach.
            verify(name === "History" || stops > 0, name + ": Tab reaches the page")
        }
    }

    function test_tab_keeps_every_tool_in_sight() {
        const run = open()
        run.model.navigation.pageName = "Studio"
        let page = shownPage(run, "StudioView")
        let alpha = ""
        for (let index = 0; index < run.model.projectList.count; ++index) {
            if (run.model.projectList.get(index).name === "Alpha")
                alpha = run.model.projectList.get(index).id
        }
        page.page.selectProjectById(alpha)
        tryVerify(() => page.page.recordCount === 8, 20000, "Alpha's files")
        for (const tool of tools) {
            run.model.studioSectionName = tool
            page = shownPage(run, "StudioView")
            verify(tabRound(run, page, tool) > 0, tool + ": Tab reaches the page")
        }
    }
}
