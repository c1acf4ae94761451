import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase

    name: "MainWindow"
    // The desktop objects the views are handed.
    readonly property DesktopObjects desktop: ViewModelLab.desktop
    when: windowShown
    visible: true
    width: 1100
    height: 780

    Component {
        id: windowComponent
        MainWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 1100
            height: 780
        }
    }

    Component {
        id: clickCounter
        MouseArea {
            property int clicks: 0
            anchors.fill: parent
            onClicked: clicks += 1
        }
    }

    function show(viewModel) {
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: viewModel })
        verify(window)
        return window
    }

    // The view the detail column shows once it has followed the view model's page.
    function shownView(window) {
        const pages = findChild(window, "pages")
        tryVerify(() => pages.currentItem.page === window.viewModel.navigation.pageName, 20000, window.viewModel.navigation.pageName)
        tryCompare(pages, "busy", false, 20000)
        return pages.currentItem.item
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function test_startup_failure_wins_over_onboarding_and_opens_the_alert() {
        const message = "Một bản Kivo khác đang chạy. Hãy thoát bản đó trước."
        const viewModel = ViewModelLab.failed(message)
        verify(!viewModel.onboardingCompleted)
        const window = show(viewModel)

        compare(shownView(window).objectName, "StartupFailureView")
        verify(!findChild(window, "OnboardingView"))

        const alert = findChild(window, "errorAlert")
        tryCompare(alert, "opened", true)
        verify(alert.height > 100, "the alert has room for its text and button")
        compare(alert.title, "Chưa thể thực hiện")
        compare(alert.message, "Không đọc được dữ liệu. Đã khóa thao tác tệp. " + message)

        mouseClick(findChild(alert.contentItem, "alertButton"))
        tryCompare(alert, "visible", false)
        verify(!viewModel.error.shown)
        compare(shownView(window).objectName, "StartupFailureView")
    }

    function test_onboarding_stands_in_for_the_page_until_completed_data() {
        return [
            { tag: "absent", options: {} },
            { tag: "false", options: { onboardingCompleted: false } }
        ]
    }

    function test_onboarding_stands_in_for_the_page_until_completed(data) {
        const viewModel = ViewModelLab.started(data.options)
        const window = show(viewModel)
        compare(shownView(window).objectName, "OnboardingView")
        ViewModelLab.apply(viewModel, { onboardingCompleted: true })
        compare(shownView(window).objectName, "OverviewView")
    }

    // While the onboarding stands in for the page, the sidebar rests: Tab never reaches it, and Tab ×3
    // with Space, as a user finding their way would press, leaves the page behind as it was.
    function test_keys_in_the_onboarding_never_reach_the_page_behind() {
        const viewModel = ViewModelLab.started({})
        const window = show(viewModel)
        compare(shownView(window).objectName, "OnboardingView")
        const page = viewModel.navigation.pageName
        const sidebar = findChild(window, "sidebar")
        compare(sidebar.enabled, false)
        for (let press = 0; press < 20; ++press) {
            keyClick(Qt.Key_Tab)
            const focused = window.Window.activeFocusItem
            for (let node = focused; node !== null; node = node.parent)
                verify(node !== sidebar, "Tab " + (press + 1) + " reached the sidebar")
        }
        window.forceActiveFocus()
        for (let press = 0; press < 3; ++press)
            keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(viewModel.navigation.pageName, page)
        ViewModelLab.apply(viewModel, { onboardingCompleted: true })
        compare(sidebar.enabled, true, "the sidebar takes the keys again")
    }

    // Before the engine has answered, the settings are a new document's: a returning user must not
    // see the onboarding flash by, nor a new one the page.
    function test_nothing_stands_in_for_the_page_before_the_first_snapshot() {
        const viewModel = ViewModelLab.starting()
        const window = show(viewModel)
        const pages = findChild(window, "pages")
        tryCompare(pages, "busy", false, 20000)
        compare(pages.currentItem.item, null)
        verify(!findChild(window, "OnboardingView"))
        ViewModelLab.finishStart(viewModel)
        compare(shownView(window).objectName, "OnboardingView")
    }

    function test_title_follows_the_page_data() {
        return [
            { tag: "overview", page: "Overview", title: "Tổng quan", view: "OverviewView" },
            { tag: "match", page: "Match", title: "Ghép dự án", view: "MatchView" },
            { tag: "projects", page: "Projects", title: "Dự án", view: "ProjectsView" },
            { tag: "studio", page: "Studio", title: "Tệp trong dự án", view: "StudioView" },
            { tag: "studio tool", page: "Studio", section: "Duplicates", title: "Tệp trùng", view: "StudioView" },
            { tag: "companion", page: "Companion", title: "Linh vật", view: "CompanionMascotPageView" },
            { tag: "history", page: "History", title: "Lịch sử", view: "HistoryView" },
            { tag: "settings", page: "Settings", title: "Cài đặt", view: "SettingsView" }
        ]
    }

    function test_title_follows_the_page(data) {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        viewModel.navigation.pageName = data.page
        if (data.section !== undefined)
            viewModel.studioSectionName = data.section
        compare(window.title, data.title)
        compare(shownView(window).objectName, data.view)
        if (data.page === "Studio")
            compare(findChild(shownView(window), "toolTitle").text, data.title, "the window is named as the page is headed")
    }

    Component {
        id: detailsComponent
        DetailsWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            shell: ShellRequests {}
        }
    }

    function test_details_window_is_titled_by_its_page() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const details = createTemporaryObject(detailsComponent, testCase, { viewModel: viewModel })
        tryCompare(details, "visible", true)
        compare(details.title, "Tổng quan")
        compare(details.minimumWidth, 780)
        compare(details.minimumHeight, 540)
        viewModel.navigation.pageName = "Settings"
        compare(details.title, "Cài đặt")
        details.close()
        verify(!details.visible)
    }

    function test_the_file_menu_commands_follow_busy_and_ready_files() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const details = createTemporaryObject(detailsComponent, testCase, { viewModel: viewModel })
        const scan = findChild(details, "scanCommand")
        const clean = findChild(details, "cleanCommand")
        const undo = findChild(details, "undoCommand")
        verify(scan.enabled)
        verify(!clean.enabled, "no file is ready")
        verify(undo.enabled, "undo stays available without a batch to undo")

        ViewModelLab.apply(viewModel, { files: ["Probably", "Ready"] })
        verify(clean.enabled)
        ViewModelLab.beginAction(viewModel)
        for (const command of [scan, clean, undo]) {
            verify(!command.enabled)
        }
        ViewModelLab.finishAction()
        verify(scan.enabled && clean.enabled && undo.enabled)

        const scans = ViewModelLab.scans(viewModel)
        scan.trigger()
        compare(ViewModelLab.scans(viewModel), scans + 1)
        clean.trigger()
        compare(ViewModelLab.calls(viewModel), ["cleanPlan"])
    }

    // The menu makes its items as it first opens; the commands' shortcuts work before it ever did.
    function test_the_file_menu_shows_its_commands_in_order_and_their_shortcuts_work_before_it_opened() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const details = createTemporaryObject(detailsComponent, testCase, { viewModel: viewModel })
        tryCompare(details, "visible", true)
        details.requestActivate()
        tryCompare(details, "active", true)
        tryCompare(viewModel, "busy", false, 20000)
        const menu = findChild(details, "fileMenu")
        compare(menu.count, 0)

        const scans = ViewModelLab.scans(viewModel)
        keySequence("Ctrl+R")
        tryVerify(() => ViewModelLab.scans(viewModel) === scans + 1)
        tryCompare(viewModel, "busy", false, 20000)

        menu.open()
        tryCompare(menu, "opened", true)
        const shown = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            shown.push(item.action ? item.action.text + " " + item.action.shortcut : "—")
        }
        compare(shown, ["Quét lại Ctrl+R", "Sắp xếp tệp sẵn sàng… Ctrl+K", "Hoàn tác lượt gần nhất… Ctrl+Alt+Z", "—",
                        "Cài đặt… Ctrl+,", "—", "Thoát Ctrl+Q"])
        menu.close()
        tryCompare(menu, "visible", false)
        menu.open()
        tryCompare(menu, "opened", true)
        compare(menu.count, 7, "opened again, it keeps the items it made")
        menu.close()
    }

    function test_the_undo_command_takes_the_newest_batch_with_a_completed_move() {
        const moved = ViewModelLab.newId()
        const renamed = ViewModelLab.newId()
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const details = createTemporaryObject(detailsComponent, testCase, { viewModel: viewModel })
        const undo = findChild(details, "undoCommand")

        undo.trigger()
        compare(ViewModelLab.calls(viewModel), [], "without a completed move the command does nothing")

        ViewModelLab.apply(viewModel, { history: [
            { batch: moved, type: "move", status: "completed" },
            { batch: renamed, type: "rename", status: "completed" }
        ] })
        undo.trigger()
        compare(ViewModelLab.calls(viewModel), ["undoPlan:" + moved])
    }

    function test_the_window_scans_again_each_time_it_is_shown_again() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const details = createTemporaryObject(detailsComponent, testCase, { viewModel: viewModel })
        tryCompare(details, "visible", true)
        tryCompare(viewModel, "busy", false, 20000)
        const scans = ViewModelLab.scans(viewModel)
        details.close()
        tryCompare(details, "visibility", Window.Hidden)
        compare(ViewModelLab.scans(viewModel), scans, "closing does not scan")
        details.show()
        tryVerify(() => ViewModelLab.scans(viewModel) === scans + 1)
        // Shown, and the scan answered: neither asks for another.
        tryCompare(viewModel, "busy", false, 20000)
        compare(ViewModelLab.scans(viewModel), scans + 1)
    }

    function test_title_follows_the_page_behind_a_gate() {
        const viewModel = ViewModelLab.started()
        const window = show(viewModel)
        const onboarding = shownView(window)
        viewModel.navigation.pageName = "History"
        compare(window.title, "Lịch sử")
        const fresh = shownView(window)
        compare(fresh.objectName, "OnboardingView")
        verify(fresh !== onboarding, "a page change starts the onboarding afresh")
    }

    function test_the_window_scans_once_as_soon_as_the_engine_runs() {
        const running = ViewModelLab.started({ onboardingCompleted: true })
        show(running)
        compare(ViewModelLab.scans(running), 1)

        const starting = ViewModelLab.starting()
        show(starting)
        compare(ViewModelLab.scans(starting), 0)
        ViewModelLab.finishStart(starting)
        compare(ViewModelLab.scans(starting), 1)
        starting.navigation.pageName = "History"
        compare(ViewModelLab.scans(starting), 1, "a page change is no new showing")

        // Scanned by the program as it started, the first showing asks for nothing more; the next does.
        const scanned = ViewModelLab.starting()
        const details = createTemporaryObject(detailsComponent, testCase,
                                              { viewModel: scanned, firstShowingScanned: true })
        tryCompare(details, "visible", true)
        ViewModelLab.finishStart(scanned)
        compare(ViewModelLab.scans(scanned), 0)
        details.close()
        tryCompare(details, "visibility", Window.Hidden)
        details.show()
        tryVerify(() => ViewModelLab.scans(scanned) === 1)
    }

    function test_folder_banner_leads_to_settings_until_a_folder_is_granted() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        const banner = findChild(window, "folderBanner")
        verify(banner.visible)
        mouseClick(findChild(banner, "chooseFolderButton"))
        compare(viewModel.navigation.pageName, "Settings")
        compare(shownView(window).objectName, "SettingsView")
        ViewModelLab.apply(viewModel, { grants: 1 })
        verify(!banner.visible)
    }

    function test_folder_banner_waits_for_onboarding() {
        const window = show(ViewModelLab.started({ onboardingCompleted: false }))
        verify(!findChild(window, "folderBanner").visible)
    }

    function test_busy_rests_the_mode_and_scan_controls() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        const modeButton = findChild(window, "modeButton")
        const scanButton = findChild(window, "scanButton")
        const indicator = findChild(window, "busyIndicator")
        mouseClick(modeButton)
        const popover = findChild(window, "modePopover")
        tryCompare(popover, "opened", true)
        verify(window.showsMode)
        const dryRun = findChild(popover.contentItem, "dryRunSwitch")
        verify(dryRun.enabled)
        verify(!indicator.visible)

        ViewModelLab.beginAction(viewModel)
        verify(viewModel.busy)
        verify(!modeButton.enabled)
        verify(!scanButton.enabled)
        verify(!dryRun.enabled)
        verify(indicator.visible)

        ViewModelLab.finishAction()
        verify(!viewModel.busy)
        verify(modeButton.enabled)
        verify(scanButton.enabled)
        verify(dryRun.enabled)
        verify(!indicator.visible)
    }

    function test_dry_run_switch_saves_the_settings_and_follows_the_answer() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true, dryRun: true })
        const window = show(viewModel)
        const modeButton = findChild(window, "modeButton")
        compare(modeButton.text, "Mô phỏng")
        compare(modeButton.icon.name, "eye")
        mouseClick(modeButton)
        const dryRun = findChild(findChild(window, "modePopover").contentItem, "dryRunSwitch")
        verify(dryRun.checked)

        mouseClick(dryRun)
        tryCompare(viewModel, "dryRun", false)
        verify(!dryRun.checked)
        compare(modeButton.text, "Thao tác thật")
        compare(modeButton.icon.name, "checkmark.circle")

        // A state applied from elsewhere moves the switch back.
        ViewModelLab.apply(viewModel, { dryRun: true })
        verify(dryRun.checked)
    }

    // A file goes to the Trash at once, in a dry run too, with its undo: the popover promises no
    // confirmation for it; the job folder's trash and the ZIP handoff do ask first.
    function test_mode_popover_says_what_the_trash_really_does() {
        const window = show(ViewModelLab.started({ onboardingCompleted: true, dryRun: true }))
        mouseClick(findChild(window, "modeButton"))
        const popover = findChild(window, "modePopover")
        tryCompare(popover, "opened", true)
        compare(findChild(popover.contentItem, "realActionsNote").text,
                "Bỏ tệp vào Thùng rác là thao tác thật, kể cả khi mô phỏng: làm ngay và có nút hoàn tác. "
                + "Xóa cả thư mục job và xuất ZIP có xác nhận riêng.")
    }

    function test_navigation_notice_switches_the_page() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        desktop.notifications.kivoNavigatePage("Companion")
        compare(viewModel.navigation.pageName, "Companion")
        compare(shownView(window).objectName, "CompanionMascotPageView")
        // Only an exact page name is a page.
        desktop.notifications.kivoNavigatePage("history")
        desktop.notifications.kivoNavigatePage("")
        compare(viewModel.navigation.pageName, "Companion")
    }

    function test_page_change_without_motion_is_immediate() {
        Platform.reduceMotion = true
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        viewModel.navigation.pageName = "Projects"
        const pages = findChild(window, "pages")
        tryVerify(() => pages.currentItem.page === "Projects")
        verify(!pages.busy)
        compare(pages.currentItem.item.objectName, "ProjectsView")
        compare(pages.currentItem.y, 0)
        compare(pages.currentItem.opacity, 1)
    }

    function test_session_notice_shows_below_the_pages() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true, unreadableSession: true })
        const window = show(viewModel)
        const banner = findChild(window, "sessionBanner")
        verify(banner.visible)
        compare(findChild(banner, "noticeText").text, viewModel.sessionNotice.text)
        verify(viewModel.sessionNotice.text.length > 0)
    }

    function test_feedback_card_lets_clicks_through_and_clears_its_own_feedback() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        ViewModelLab.publishFeedback(viewModel, "Lumen_final.png")
        const card = findChild(window, "feedbackCard")
        verify(card)
        // A click on the card lands on the page below it.
        const below = createTemporaryObject(clickCounter, shownView(window))
        mouseClick(card, card.width / 2, card.height / 2)
        compare(below.clicks, 1)
        tryCompare(viewModel, "feedbackId", "", 20000)
    }

    function test_plan_sheet_closing_drops_the_plan() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const window = show(viewModel)
        const sheet = findChild(window, "planSheet")
        verify(!sheet.visible)
        ViewModelLab.openPlan(viewModel)
        verify(sheet.visible)
        sheet.close()
        verify(!viewModel.review.hasPlan)
        verify(!sheet.visible)
    }
}
