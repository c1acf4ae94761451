import QtQuick
import QtTest
import Kivo
import KivoTesting

// The ZIP clean-up section over the real engine (folders granted, rules stored, checks run) and over
// the lab's engine where a check must be held: which folder it offers, what the switch stores, what
// the status shows and what is disabled while a check runs.
TestCase {
    id: testCase

    name: "ZipSection"
    when: windowShown
    visible: true
    width: 620
    height: 1400

    readonly property string switchedOn: "Đã bật. Bỏ qua 2 ZIP có sẵn; chỉ ghi nhận ZIP mới từ bây giờ."

    // Every status text the watched view model published, in order: the first pass of a new rule
    // follows the switching-on text at once.
    property var statuses: []
    property KivoViewModel watched

    Component {
        id: sectionComponent
        ZipCleanupSettingsSection {
            property KivoViewModel viewModel

            width: 600
            zipCleanup: viewModel.zipCleanup
            settings: viewModel.settings
        }
    }
    Component {
        id: viewComponent
        SettingsView {
            defaults: ViewModelLab.desktop.defaults
            backgroundMode: ViewModelLab.desktop.backgroundMode
            width: 620
            height: 1400
        }
    }
    Connections {
        id: statusWatch
        target: testCase.watched ? testCase.watched.zipCleanup : null
        ignoreUnknownSignals: true

        function onStatusChanged() {
            testCase.statuses.push(testCase.watched.zipCleanup.status.text)
        }
    }

    function init() {
        statuses = []
        watched = null
        // Disclosures open at once, so that what they hold can be clicked and counted.
        Platform.reduceMotion = true
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function settingsWith(extra) {
        return Object.assign({ thresholds: { ready: 90, probably: 70 }, dryRun: true, debug: false,
                               onboardingCompleted: true }, extra)
    }

    function idle(viewModel) {
        tryCompare(viewModel, "busy", false, 20000)
        tryCompare(viewModel.zipCleanup, "busy", false, 20000)
    }

    function section(viewModel) {
        watched = viewModel
        const made = createTemporaryObject(sectionComponent, testCase, { viewModel: viewModel })
        verify(made)
        waitForRendering(made)
        return made
    }

    function part(parent, name) {
        const item = findChild(parent, name)
        verify(item, name)
        return item
    }

    // The row of KivoViewModel.settings.grantList for the granted folder named `name`.
    function grantNamed(viewModel, name) {
        for (let row = 0; row < viewModel.settings.grantList.count; ++row) {
            const grant = viewModel.settings.grantList.get(row)
            if (grant.name === name)
                return grant
        }
        fail("no grant named " + name)
    }

    // A user with the watched folders Inbox and then Downloads, which holds two ZIP files.
    function withFolders() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}) } })
        ViewModelLab.writeFile(viewModel, "Downloads/Tai lieu.zip")
        ViewModelLab.writeFile(viewModel, "Downloads/Anh goc.ZIP")
        for (const name of ["Inbox", "Downloads"]) {
            ViewModelLab.answerPanel(viewModel, name)
            viewModel.settings.chooseFolderFor("watch", "")
            idle(viewModel)
        }
        compare(viewModel.settings.grantList.count, 2)
        return viewModel
    }

    function storedRule(viewModel) {
        return ViewModelLab.stateDocument(viewModel).settings.zipCleanupRule
    }

    function test_without_a_watched_folder_only_the_grant_is_offered() {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({}) } })
        const made = section(viewModel)
        const picker = part(made, "zipFolderPicker")
        compare(picker.entries.map(entry => entry.title), ["Chọn Downloads"])
        compare(picker.currentTitle, "Chọn Downloads")
        verify(picker.enabled)
        verify(part(made, "zipGrantButton").visible)
        const toggle = part(made, "zipSwitch")
        verify(!toggle.checked)
        verify(!toggle.enabled)
        verify(!part(made, "zipCheckButton").visible)
        verify(!part(made, "zipEventsDisclosure").visible)
        verify(!part(made, "zipStatus").visible)
        compare(part(made, "zipTrashHelp").text, DesktopTexts.zipCleanupTrashHelp)

        mouseClick(part(made, "zipGrantButton"))
        compare(ViewModelLab.panels(viewModel), 1, "the grant button asks for a watched folder")
    }

    function test_switching_on_and_off_over_downloads_then_inbox() {
        const viewModel = withFolders()
        const downloads = grantNamed(viewModel, "Downloads")
        const inbox = grantNamed(viewModel, "Inbox")
        const made = section(viewModel)
        const picker = part(made, "zipFolderPicker")
        const toggle = part(made, "zipSwitch")
        compare(picker.entries.map(entry => entry.title), ["Chọn Downloads", inbox.displayPath, downloads.displayPath])
        compare(picker.currentTitle, downloads.displayPath, "Downloads is the default, though not the first")
        verify(!part(made, "zipGrantButton").visible)
        picker.activated("")
        compare(picker.currentTitle, downloads.displayPath, "no pick falls back to Downloads")
        verify(toggle.enabled)

        mouseClick(toggle)
        tryVerify(() => viewModel.zipCleanup.hasRule, 20000)
        compare(storedRule(viewModel).folderGrantID, downloads.id)
        verify(statuses.indexOf(switchedOn) >= 0, JSON.stringify(statuses))
        verify(toggle.checked)
        verify(!picker.enabled)
        verify(part(made, "zipFolderLocked").visible, "the dimmed picker says why")
        compare(part(made, "zipFolderLocked").text, "Tắt tự dọn ZIP để chọn thư mục khác.")
        compare(picker.currentTitle, downloads.displayPath)
        verify(part(made, "zipCheckButton").visible)
        idle(viewModel)
        compare(part(made, "zipStatus").text, viewModel.zipCleanup.status.text)

        mouseClick(toggle)
        tryVerify(() => viewModel.zipCleanup.status.text === "Đã tắt dọn ZIP tự động.", 20000)
        verify(!toggle.checked)
        verify(storedRule(viewModel) === undefined)
        verify(picker.enabled)
        verify(!part(made, "zipFolderLocked").visible)
        verify(!part(made, "zipCheckButton").visible)

        picker.activated(inbox.id)
        compare(picker.currentTitle, inbox.displayPath)
        mouseClick(toggle)
        tryVerify(() => viewModel.zipCleanup.hasRule, 20000)
        compare(storedRule(viewModel).folderGrantID, inbox.id)
        verify(!picker.enabled)
        compare(picker.currentTitle, inbox.displayPath)
        idle(viewModel)
    }

    function test_a_rule_whose_folder_was_removed_keeps_its_switch() {
        const viewModel = withFolders()
        viewModel.zipCleanup.setEnabled(true, grantNamed(viewModel, "Downloads").id)
        tryVerify(() => viewModel.zipCleanup.hasRule, 20000)
        idle(viewModel)
        watched = viewModel
        const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
        waitForRendering(view)
        const made = part(view, "ZipCleanupSettingsSection")

        // Stop the access to Downloads from its row of the watched folders.
        const sectionOfWatch = part(view, "watchSection")
        let row = null
        for (const candidate of findRows(sectionOfWatch)) {
            if (part(candidate, "grantName").text === "Downloads")
                row = candidate
        }
        verify(row)
        part(row, "grantDisclosure").expanded = true
        waitForRendering(view)
        mouseClick(part(row, "stopAccessButton"))
        idle(viewModel)
        compare(viewModel.settings.grantList.count, 1)

        const picker = part(made, "zipFolderPicker")
        compare(picker.currentTitle, "Chọn Downloads")
        verify(!picker.enabled)
        verify(part(made, "zipGrantButton").visible)
        const toggle = part(made, "zipSwitch")
        verify(toggle.checked)
        verify(toggle.enabled)
        const check = part(made, "zipCheckButton")
        verify(check.visible)
        mouseClick(check)
        tryVerify(() => viewModel.zipCleanup.status.text
                  === "Dọn ZIP: Chọn và cấp quyền lại cho thư mục Downloads trước khi dọn ZIP.", 20000)
        idle(viewModel)
        compare(part(made, "zipStatus").text, viewModel.zipCleanup.status.text)
    }

    // Every shown grant row below `item`.
    function findRows(item) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (!child.visible)
                continue
            if (child.objectName === "grantRow")
                found.push(child)
            found = found.concat(findRows(child))
        }
        return found
    }

    function test_the_recent_events_list_the_last_ten_newest_first() {
        const folder = { id: ViewModelLab.newId(), bookmark: "", displayPath: "/srv/In/Downloads", role: "watch" }
        const ruleID = ViewModelLab.newId()
        const events = []
        for (let number = 1; number <= 57; ++number) {
            events.push({ id: ViewModelLab.newId(), filename: "file-" + number + ".zip",
                          sourcePath: "/srv/In/Downloads/file-" + number + ".zip", date: 700000000 + number * 86400 })
        }
        const viewModel = ViewModelLab.onDisk({
            state: { settings: settingsWith({ zipCleanupRule: { id: ruleID, folderGrantID: folder.id, enabledAt: 690000000 } }),
                     grants: [folder] },
            documents: { "zip-cleanup.json": { ruleID: ruleID, rootID: "1:2", entries: {}, events: events } }
        })
        idle(viewModel)
        const made = section(viewModel)
        const disclosure = part(made, "zipEventsDisclosure")
        verify(disclosure.visible)
        verify(!disclosure.expanded)
        compare(disclosure.title, "Đã dọn 57 ZIP gần nhất")
        disclosure.expanded = true
        waitForRendering(made)
        const names = []
        const dates = []
        for (let row = 0; row < viewModel.zipCleanup.recentEvents.count; ++row) {
            names.push(viewModel.zipCleanup.recentEvents.get(row).filename)
            dates.push(viewModel.zipCleanup.recentEvents.get(row).dateText)
        }
        compare(names, ["file-57.zip", "file-56.zip", "file-55.zip", "file-54.zip", "file-53.zip",
                        "file-52.zip", "file-51.zip", "file-50.zip", "file-49.zip", "file-48.zip"])
        compare(shownNames(disclosure), names)
        verify(dates[0] !== dates[1], "each row has its own day")
    }

    function shownNames(item) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index]
            if (!child.visible)
                continue
            if (child.objectName === "zipEventName")
                found.push(child.text)
            found = found.concat(shownNames(child))
        }
        return found
    }

    function checks(viewModel) {
        const calls = ViewModelLab.calls(viewModel)
        let count = 0
        for (let index = 0; index < calls.length; ++index)
            count += calls[index] === "checkAutomaticZipCleanup" ? 1 : 0
        return count
    }

    function test_a_running_check_disables_the_button_and_the_switch() {
        const viewModel = ViewModelLab.started({ zipRule: true })
        const made = section(viewModel)
        const check = part(made, "zipCheckButton")
        const toggle = part(made, "zipSwitch")
        // The new rule's first pass is held by the lab.
        tryCompare(viewModel.zipCleanup, "busy", true, 20000)
        compare(checks(viewModel), 1)
        for (const attempt of [1, 2]) {
            compare(check.text, "Đang kiểm tra…")
            verify(!check.enabled)
            verify(!toggle.enabled)
            ViewModelLab.answerZipCheck(viewModel, "Folder unavailable")
            tryCompare(viewModel.zipCleanup, "busy", false, 20000)
            compare(part(made, "zipStatus").text, "Dọn ZIP: Folder unavailable")
            compare(check.text, "Kiểm tra ngay")
            verify(check.enabled, "after a failed check, attempt " + attempt)
            verify(toggle.enabled, "after a failed check, attempt " + attempt)
            if (attempt === 1) {
                mouseClick(check)
                compare(checks(viewModel), 2)
                verify(viewModel.zipCleanup.busy)
            }
        }
    }

    function test_a_check_under_an_open_review_moves_nothing() {
        const viewModel = ViewModelLab.started({ zipRule: true })
        const made = section(viewModel)
        tryCompare(viewModel.zipCleanup, "busy", true, 20000)
        ViewModelLab.answerZipCheck(viewModel, "")
        tryCompare(viewModel.zipCleanup, "busy", false, 20000)
        ViewModelLab.openPlan(viewModel)
        mouseClick(part(made, "zipCheckButton"))
        compare(part(made, "zipStatus").text, "Đang có lượt duyệt tệp. Hoàn tất hoặc bỏ lượt đó để dọn ZIP.")
        compare(checks(viewModel), 1, "no pass ran")
        verify(!viewModel.zipCleanup.busy)
    }

    function test_a_switch_click_while_busy_shows_the_stored_rule() {
        const viewModel = withFolders()
        const made = section(viewModel)
        const toggle = part(made, "zipSwitch")
        ViewModelLab.beginAction(viewModel)
        verify(viewModel.busy)
        mouseClick(toggle)
        verify(!toggle.checked)
        ViewModelLab.finishAction()
        idle(viewModel)
        verify(!toggle.checked)
        verify(!viewModel.zipCleanup.hasRule)
        verify(storedRule(viewModel) === undefined)
    }
}
