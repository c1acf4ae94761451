import QtQuick
import QtTest
import Kivo
import KivoTesting

// The settings page over the real engine: what each control stores, what it shows after a refusal
// or while busy, and the learned data it lists and erases.
TestCase {
    id: testCase

    name: "Settings"
    when: windowShown
    visible: true
    width: 620
    height: 1600

    readonly property string refusedThresholds: "Ngưỡng cần xác nhận phải thấp hơn ngưỡng sẵn sàng, trong khoảng 1–100."

    Component {
        id: windowComponent
        SettingsWindow {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
        }
    }
    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1600
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function settingsWith(extra) {
        return Object.assign({ thresholds: { ready: 90, probably: 70 }, dryRun: true, debug: false,
                               groupBySubjob: true, onboardingCompleted: true }, extra)
    }

    function grantOf(path, role) {
        return { id: ViewModelLab.newId(), bookmark: "", displayPath: path, role: role }
    }

    // `count` recorded decisions, "file-1.png" oldest, and two associations.
    function learningWith(count) {
        const feedback = []
        for (let number = 1; number <= count; ++number) {
            feedback.push({ id: ViewModelLab.newId(), timestamp: 700000000 + number, filename: "file-" + number + ".png",
                            tokens: [], confirmed: ViewModelLab.newId() })
        }
        const associations = [
            { token: "lumen", projectID: ViewModelLab.newId(), confirmations: 3, rejections: 1 },
            { token: "poster", projectID: ViewModelLab.newId(), confirmations: 1, rejections: 0 }
        ]
        return { associations: associations, feedback: feedback }
    }

    function open(viewModel, tab) {
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
        verify(view)
        if (tab)
            findChild(view, "tabMenu").activated(tab)
        // The page takes no input while the view model is busy, and one on disk starts busy (it reads
        // its state and scans): a busy machine may still be at it here.
        idle(viewModel)
        waitForRendering(view)
        return view
    }

    function stored(viewModel) {
        return JSON.stringify(ViewModelLab.stateDocument(viewModel))
    }

    function idle(viewModel) {
        tryCompare(viewModel, "busy", false, 20000)
    }

    function click(parent, name) {
        const item = findChild(parent, name)
        verify(item, name)
        verify(item.visible, name + " is shown")
        mouseClick(item)
        return item
    }

    // Every shown item named `name` below `item`, in order.
    function shown(item, name) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (!child.visible)
                continue
            if (child.objectName === name)
                found.push(child)
            found = found.concat(shown(child, name))
        }
        return found
    }

    function grantNames(view, section) {
        return shown(findChild(view, section), "grantRow").map(row => findChild(row, "grantName").text)
    }

    function rowNamed(view, section, name) {
        const rows = shown(findChild(view, section), "grantRow")
        return rows.find(row => findChild(row, "grantName").text === name)
    }

    function disclosureOf(row) {
        const disclosure = findChild(row, "grantDisclosure")
        verify(disclosure)
        return disclosure
    }

    // Opens the row's disclosure and lets the form lay itself out again, so that a click lands on
    // the row's own buttons.
    function expand(view, row) {
        disclosureOf(row).expanded = true
        waitForRendering(view)
    }

    function test_a_fresh_page_opens_on_the_folders() {
        const view = open(ViewModelLab.onDisk({ state: { settings: settingsWith({}) } }))
        compare(view.tab, "folders")
        compare(findChild(view, "tabMenu").currentTitle, "Thư mục")
        compare(findChild(view, "tabMenu").entries.map(entry => entry.title),
                ["Cá nhân hóa", "Thư mục", "Sắp xếp", "AI", "Dữ liệu"])
        const sections = findChild(view, "tabSections").item
        const order = []
        for (let index = 0; index < sections.children.length; ++index)
            order.push(sections.children[index].objectName)
        compare(order, ["ZipCleanupSettingsSection", "projectHomesSection", "watchSection"])
        verify(!findChild(view, "problemSection").visible)
        compare(grantNames(view, "projectHomesSection"), [])
        compare(grantNames(view, "watchSection"), [])
        verify(findChild(view, "addProjectHomeButton").visible)
        verify(findChild(view, "addWatchButton").visible)
    }

    function test_each_folder_section_lists_its_own_role() {
        const view = open(ViewModelLab.onDisk({ state: { settings: settingsWith({}), grants: [
            grantOf("/srv/In/Downloads", "watch"), grantOf("/srv/Jobs/Alpha", "projectHome"),
            grantOf("/srv/In/Desktop/", "watch"), grantOf("/", "projectHome")] } }))
        compare(grantNames(view, "projectHomesSection"), ["Alpha", "/"])
        compare(grantNames(view, "watchSection"), ["Downloads", "Desktop"])
        const row = rowNamed(view, "watchSection", "Desktop")
        verify(!disclosureOf(row).expanded, "the path is behind a closed disclosure")
        compare(findChild(row, "grantPath").text, "/srv/In/Desktop/")
    }

    function test_choosing_again_replaces_the_grant_and_stopping_removes_it() {
        const home = grantOf("/srv/Jobs/Alpha", "projectHome")
        const watched = grantOf("/srv/In/Downloads", "watch")
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}), grants: [home, watched] } })
        const view = open(viewModel)
        // The disclosures open at once.
        Platform.reduceMotion = true
        ViewModelLab.answerPanel(viewModel, "Studio")

        let row = rowNamed(view, "projectHomesSection", "Alpha")
        expand(view, row)
        click(row, "chooseAgainButton")
        idle(viewModel)
        compare(ViewModelLab.panels(viewModel), 1)
        let grants = ViewModelLab.stateDocument(viewModel).grants
        const replaced = grants.find(grant => grant.id === home.id)
        verify(replaced, "the grant keeps its id")
        compare(replaced.role, "projectHome")
        compare(replaced.displayPath, ViewModelLab.folder(viewModel) + "/Studio")
        tryVerify(() => grantNames(view, "projectHomesSection").join() === "Studio", 20000)

        row = rowNamed(view, "watchSection", "Downloads")
        expand(view, row)
        click(row, "stopAccessButton")
        idle(viewModel)
        grants = ViewModelLab.stateDocument(viewModel).grants
        verify(!grants.some(grant => grant.id === watched.id), "the grant is gone")
        compare(grantNames(view, "watchSection"), [])
    }

    function test_the_subjob_switch_stores_a_value_never_absence() {
        const settings = settingsWith({})
        delete settings.groupBySubjob
        const viewModel = ViewModelLab.onDisk({ state: { settings: settings } })
        const view = open(viewModel, "sorting")
        const toggle = findChild(view, "subjobSwitch")
        verify(toggle.checked, "absent shows on")

        mouseClick(toggle)
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.groupBySubjob, false)
        compare(toggle.checked, false)
        mouseClick(toggle)
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.groupBySubjob, true)
        compare(toggle.checked, true)
    }

    function test_a_refused_threshold_leaves_the_stored_one_and_says_why() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({ thresholds: { ready: 75, probably: 74 } }) } })
        const before = stored(viewModel)
        const view = open(viewModel, "sorting")
        const stepper = findChild(view, "probablyStepper")
        mouseClick(findChild(stepper, "increase"))
        idle(viewModel)
        compare(stored(viewModel), before)
        compare(findChild(stepper, "title").text, "Cần xác nhận: 74%")
        compare(stepper.value, 74)
        verify(findChild(view, "problemSection").visible)
        compare(findChild(view, "problemText").text, refusedThresholds)
    }

    function test_the_steppers_stop_at_their_bounds_data() {
        return [
            { tag: "ready at 100", ready: 100, probably: 50, stepper: "readyStepper", up: false, down: true },
            { tag: "probably at 1", ready: 90, probably: 1, stepper: "probablyStepper", up: true, down: false },
            { tag: "ready at 71", ready: 71, probably: 50, stepper: "readyStepper", up: true, down: false },
            { tag: "probably at 89", ready: 95, probably: 89, stepper: "probablyStepper", up: false, down: true },
            { tag: "ready stored at 60", ready: 60, probably: 50, stepper: "readyStepper", up: true, down: false }
        ]
    }

    function test_the_steppers_stop_at_their_bounds(data) {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({
            thresholds: { ready: data.ready, probably: data.probably } }) } })
        const view = open(viewModel, "sorting")
        const stepper = findChild(view, data.stepper)
        compare(stepper.canIncrease, data.up)
        compare(stepper.canDecrease, data.down)
        compare(findChild(findChild(view, "readyStepper"), "title").text, "Sẵn sàng: " + data.ready + "%")
        compare(findChild(view, "readyStepper").value, data.ready)
    }

    function test_a_press_stores_one_step() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({ thresholds: { ready: 72, probably: 70 } }) } })
        const view = open(viewModel, "sorting")
        mouseClick(findChild(findChild(view, "readyStepper"), "decrease"))
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.thresholds, { ready: 71, probably: 70 })
        compare(findChild(findChild(view, "readyStepper"), "title").text, "Sẵn sàng: 71%")
        verify(!findChild(view, "readyStepper").canDecrease)
    }

    function test_nothing_responds_while_busy() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}) } })
        const before = stored(viewModel)
        const view = open(viewModel, "sorting")
        const toggle = findChild(view, "dryRunSwitch")
        ViewModelLab.beginAction(viewModel)
        verify(viewModel.busy)

        mouseClick(toggle)
        compare(toggle.checked, true)
        const menu = findChild(view, "tabMenu")
        mouseClick(menu)
        verify(!menu.menu.opened, "the tab menu stays closed")
        verify(!findChild(view, "companionNotice").enabled)

        ViewModelLab.finishAction()
        idle(viewModel)
        compare(toggle.checked, true)
        compare(stored(viewModel), before)
        mouseClick(toggle)
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.dryRun, false)
        compare(toggle.checked, false)
    }

    function test_diagnostics_list_the_learned_data() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}), learning: learningWith(25) } })
        const view = open(viewModel, "data")
        compare(findChild(view, "learningCounts").text, "25 lựa chọn · 2 liên kết")
        verify(!findChild(view, "learnedDataDisclosure").visible)

        mouseClick(findChild(view, "debugSwitch"))
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.debug, true)
        const disclosure = findChild(view, "learnedDataDisclosure")
        verify(disclosure.visible)
        verify(!disclosure.expanded, "it appears collapsed")
        Platform.reduceMotion = true
        disclosure.expanded = true
        waitForRendering(view)

        compare(shown(disclosure, "associationLine").map(line => line.text), [
            "lumen → Dự án không còn tồn tại · +3 / −1 · độ mạnh 24",
            "poster → Dự án không còn tồn tại · +1 / −0 · độ mạnh 16"])
        const expected = []
        for (let number = 25; number >= 16; --number)
            expected.push("file-" + number + ".png")
        let rows = shown(disclosure, "decisionRow")
        compare(rows.map(row => findChild(row, "decisionName").text), expected)

        mouseClick(findChild(rows[5], "reverseButton"))
        idle(viewModel)
        const feedback = ViewModelLab.stateDocument(viewModel).learning.feedback
        compare(feedback.length, 24)
        verify(!feedback.some(decision => decision.filename === "file-20.png"))
        compare(findChild(view, "learningCounts").text, "24 lựa chọn · 2 liên kết")
        rows = shown(disclosure, "decisionRow")
        compare(findChild(rows[5], "decisionName").text, "file-19.png")
    }

    function test_the_reset_asks_first() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}), learning: learningWith(3) } })
        const before = stored(viewModel)
        const view = open(viewModel, "data")
        const alert = findChild(view, "resetAlert")

        click(view, "resetButton")
        verify(view.reset)
        tryCompare(alert, "opened", true)
        compare(findChild(alert.contentItem, "alertTitle").text, "Xóa dữ liệu ghi nhớ?")
        compare(findChild(alert.contentItem, "alertMessage").text,
                "Xóa các lựa chọn và liên kết đã học. Giữ nguyên tệp và lịch sử.")
        mouseClick(findChild(alert.contentItem, "alertCancelButton"))
        tryCompare(alert, "visible", false)
        verify(!view.reset)
        idle(viewModel)
        compare(stored(viewModel), before)

        click(view, "resetButton")
        tryCompare(alert, "opened", true)
        const erase = findChild(alert.contentItem, "alertButton")
        compare(erase.text, "Xóa dữ liệu ghi nhớ")
        mouseClick(erase)
        tryCompare(alert, "visible", false)
        verify(!view.reset)
        idle(viewModel)
        const learning = ViewModelLab.stateDocument(viewModel).learning
        compare(learning.feedback.length, 0)
        compare(learning.associations.length, 0)
        compare(findChild(view, "learningCounts").text, "0 lựa chọn · 0 liên kết")
    }

    function test_escape_closes_the_reset_as_cancel() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}), learning: learningWith(3) } })
        const before = stored(viewModel)
        const view = open(viewModel, "data")
        const alert = findChild(view, "resetAlert")
        click(view, "resetButton")
        tryCompare(alert, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(alert, "visible", false)
        verify(!view.reset)
        idle(viewModel)
        compare(stored(viewModel), before)
    }

    function test_the_notice_and_manage_projects_change_the_page() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}) } })
        const view = open(viewModel, "sorting")
        click(view, "manageProjectsButton")
        compare(viewModel.navigation.pageName, "Projects")
        click(view, "companionNotice")
        compare(viewModel.navigation.pageName, "Companion")
    }

    function test_leaving_a_tab_discards_its_state() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}),
                                                         grants: [grantOf("/srv/In/Downloads", "watch")] } })
        const view = open(viewModel)
        mouseClick(disclosureOf(rowNamed(view, "watchSection", "Downloads")).children[0])
        verify(disclosureOf(rowNamed(view, "watchSection", "Downloads")).expanded)

        findChild(view, "tabMenu").activated("sorting")
        findChild(view, "tabMenu").activated("folders")
        verify(!disclosureOf(rowNamed(view, "watchSection", "Downloads")).expanded)
    }

    // The settings window is never taller than the screen leaves room for, its page scrolls inside,
    // and Escape closes it.
    function test_theWindowFitsTheScreenAndClosesWithEscape() {
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: ViewModelLab.started() })
        verify(window)
        window.show()
        tryCompare(window, "visible", true)
        compare(window.width, 620)
        compare(window.height, Math.min(660, Screen.desktopAvailableHeight - 64))
        const page = findChild(window.contentItem, "settingsLoader")
        tryVerify(() => page.item !== null, 20000)
        compare(page.item.height, window.height)
        window.requestActivate()
        tryCompare(window, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(window, "visible", false)
    }
}
