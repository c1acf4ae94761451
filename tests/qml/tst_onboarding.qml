import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// The first-run sheet over the real engine: what it stores, the folders it grants, and how it moves.
TestCase {
    id: testCase

    name: "Onboarding"
    when: windowShown
    visible: true
    // As wide as the main window some tests open: a click past the test's own window reaches
    // nothing.
    width: 1100
    height: 800

    readonly property string invalidDetail: "Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."

    Component {
        id: viewComponent
        OnboardingView {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 800
        }
    }
    Component {
        id: sheetComponent
        OnboardingReviewSheet {
            defaults: ViewModelLab.desktop.defaults
        }
    }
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
    SignalSpy {
        id: dismissed
        signalName: "dismissed"
    }

    function cleanup() {
        Platform.reduceMotion = false
        dismissed.clear()
    }

    // A whole settings member of the state document with `extra` in it.
    function settingsWith(extra) {
        return Object.assign({ thresholds: { ready: 90, probably: 70 }, dryRun: true, debug: false,
                               groupBySubjob: true }, extra)
    }

    function grantOf(path, role) {
        return { id: ViewModelLab.newId(), bookmark: "", displayPath: path, role: role }
    }

    // The first-run view in the test's window, or the review sheet shown with its view.
    function open(viewModel, review) {
        if (!review) {
            const view = createTemporaryObject(viewComponent, testCase, { viewModel: viewModel })
            verify(view)
            return { view: view, sheet: null }
        }
        const sheet = createTemporaryObject(sheetComponent, testCase, { viewModel: viewModel })
        verify(sheet)
        dismissed.target = sheet
        sheet.show()
        tryCompare(sheet, "visible", true)
        const content = findChild(sheet.contentItem, "reviewContent")
        tryVerify(() => content.item !== null)
        waitForRendering(content.item)
        return { view: content.item, sheet: sheet }
    }

    function settled(view) {
        const steps = findChild(view, "steps")
        tryCompare(steps, "busy", false, 20000)
        return steps.currentItem
    }

    function click(view, name) {
        const item = findChild(view, name)
        verify(item, name)
        verify(item.visible, name + " is shown")
        mouseClick(item)
    }

    function primary(view) {
        return findChild(view, "primaryButton")
    }

    // Steps on with the primary button, each change finished.
    function goToStep(view, step) {
        while (view.step < step) {
            click(view, "primaryButton")
            settled(view)
        }
    }

    function type(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (const character of text)
            keyClick(character)
    }

    function stored(viewModel) {
        return JSON.stringify(ViewModelLab.stateDocument(viewModel))
    }

    function idle(viewModel) {
        tryCompare(viewModel, "busy", false, 20000)
    }

    // The sidebar's row for `page`.
    function navItem(sidebar, page) {
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.page === page && child.selected !== undefined)
                    return child
                const found = walk(child)
                if (found)
                    return found
            }
            return null
        }
        return walk(sidebar)
    }

    // A first start on a data folder that cannot be written (a read-only volume): the banner says
    // why, and "Để sau", or the steps through to "Vào Kivo", let the user in all the same, with no
    // alert and nothing written; the banner says once that the choices hold for this run. The sidebar
    // then leads to History. Once the folder can be written again, the scan the banner asks for saves
    // what was held, and neither the read-only nor the session's notice stays.
    function test_a_read_only_first_start_lets_the_user_in_data() {
        return [{ tag: "put off", finish: false }, { tag: "finished", finish: true }]
    }

    function test_a_read_only_first_start_lets_the_user_in(data) {
        const viewModel = ViewModelLab.onDisk({ readOnlyData: true })
        if (!viewModel)
            skip("a read-only data folder needs a mount: " + ViewModelLab.mountRefusal())
        Platform.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: viewModel })
        verify(window)
        const pages = findChild(window, "pages")
        tryVerify(() => pages.currentItem && pages.currentItem.item
                  && pages.currentItem.item.objectName === "OnboardingView", 20000)
        const view = pages.currentItem.item
        idle(viewModel)
        const banner = findChild(window, "readOnlyBanner")
        const sidebar = findChild(window, "sidebar")
        verify(banner.visible)
        const reason = findChild(banner, "noticeText").text
        verify(reason.startsWith("Kivo đang chỉ đọc: không ghi được session.lock"), reason)
        compare(sidebar.enabled, false)

        if (data.finish) {
            type(findChild(view, "nameField"), "Lan")
            goToStep(view, 2)
            compare(primary(view).text, "Vào Kivo")
            click(view, "primaryButton")
        } else {
            click(view, "laterButton")
        }
        tryCompare(viewModel, "onboardingCompleted", true, 20000)
        idle(viewModel)
        verify(!viewModel.error.shown, "nothing is refused: " + viewModel.error.text)
        tryVerify(() => pages.currentItem.item && pages.currentItem.item.objectName === "OverviewView", 20000)
        compare(findChild(banner, "noticeText").text, reason + " Cài đặt bạn vừa chọn được giữ trong phiên này và sẽ "
                + "được lưu khi ghi được trở lại; nếu thoát Kivo trước đó, chúng sẽ mất.")
        compare(viewModel.settings.personalChoices().displayName, data.finish ? "Lan" : "")
        compare(ViewModelLab.stateDocument(viewModel), undefined, "nothing was written")

        verify(sidebar.enabled)
        const history = navItem(sidebar, "History")
        mouseClick(history, history.width - 8, history.height / 2)
        compare(viewModel.navigation.pageName, "History")
        tryVerify(() => pages.currentItem.item && pages.currentItem.item.objectName === "HistoryView", 20000)
        const sessionBanner = findChild(window, "sessionBanner")
        verify(sessionBanner.visible, "the session could not be saved either")

        ViewModelLab.makeDataWritable(viewModel)
        viewModel.scan()
        idle(viewModel)
        verify(!banner.visible)
        verify(!sessionBanner.visible, findChild(sessionBanner, "noticeText").text)
        compare(ViewModelLab.stateDocument(viewModel).settings.onboardingCompleted, true)
        compare(ViewModelLab.stateDocument(viewModel).settings.displayName, data.finish ? "Lan" : undefined)
    }

    // In the main window at its smallest, the way on is in sight at every step, with nothing over
    // it, while the step scrolls above it; the last one finishes the first run.
    function test_the_step_buttons_stay_in_sight_in_the_smallest_window() {
        const viewModel = ViewModelLab.onDisk()
        Platform.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: viewModel, width: 780, height: 540 })
        verify(window)
        const pages = findChild(window, "pages")
        tryVerify(() => pages.currentItem && pages.currentItem.item
                  && pages.currentItem.item.objectName === "OnboardingView", 20000)
        const view = pages.currentItem.item
        idle(viewModel)
        for (let step = 0; step <= 2; ++step) {
            settled(view)
            waitForRendering(view)
            const scroller = findChild(view, "scroller")
            for (const bottom of [false, true]) {
                scroller.contentY = bottom ? Math.max(0, scroller.contentHeight - scroller.height) : 0
                for (const name of step > 0 ? ["backButton", "primaryButton"] : ["primaryButton"])
                    compare(Checks.coverProblem(window, findChild(view, name)), "",
                            name + " at step " + step + (bottom ? ", scrolled to the foot" : ""))
            }
            click(view, "primaryButton")
            if (step < 2)
                tryCompare(view, "step", step + 1)
        }
        tryCompare(viewModel, "onboardingCompleted", true, 20000)
    }

    function test_nothing_entered_completes_the_first_run_and_the_window_shows_its_page() {
        const viewModel = ViewModelLab.onDisk()
        const view = open(viewModel, false).view
        compare(settled(view).objectName, "welcome")
        verify(!findChild(view, "backButton").visible)

        const titles = []
        for (let press = 0; press < 3; ++press) {
            titles.push(primary(view).text)
            click(view, "primaryButton")
            settled(view)
        }
        compare(titles, ["Tiếp tục", "Tiếp tục, chưa chọn gợi ý", "Vào Kivo"])
        idle(viewModel)
        const settings = ViewModelLab.stateDocument(viewModel).settings
        compare(settings.onboardingCompleted, true)
        for (const absent of ["displayName", "usagePreset", "namingDetail"])
            verify(!(absent in settings), absent + " is not stored")
        compare(view.step, 2, "a finish does not move the step")

        const window = createTemporaryObject(windowComponent, testCase, { viewModel: viewModel })
        const pages = findChild(window, "pages")
        tryCompare(pages, "busy", false, 20000)
        compare(pages.currentItem.item.objectName, "OverviewView")
    }

    function test_choosing_a_preset_fills_the_suggestion() {
        const view = open(ViewModelLab.onDisk(), false).view
        goToStep(view, 1)
        const card = findChild(view, "preset_design")
        compare(findChild(card, "mark").name, "circle")
        compare(findChild(card, "folders").text, "Social · Packaging")
        verify(!findChild(view, "suggestion").visible)

        mouseClick(card)
        compare(findChild(card, "mark").name, "checkmark.circle.fill")
        verify(card.Accessible.selected)
        compare(card.contentItem.border.color, KivoPalette.accent)
        compare(card.contentItem.color, KivoPalette.withAlpha(KivoPalette.mint, 0.22))
        compare(findChild(findChild(view, "preset_study"), "mark").name, "circle")
        verify(!findChild(view, "preset_study").Accessible.selected)
        compare(view.detail, "Post")
        compare(findChild(view, "detailField").text, "Post")
        compare(findChild(view, "detailField").placeholderText, "Post")
        verify(findChild(view, "suggestion").visible)
        compare(findChild(view, "suggestedFolders").text, "Social  ·  Packaging  ·  Reference  ·  Export")
        compare(findChild(view, "example").text, "Ví dụ: QN-Social-Post1.png")
        compare(primary(view).text, "Tiếp tục")
    }

    function test_the_chosen_card_resets_a_typed_detail_and_clearing_forgets_both() {
        const view = open(ViewModelLab.onDisk(), false).view
        goToStep(view, 1)
        const card = findChild(view, "preset_design")
        mouseClick(card)
        const field = findChild(view, "detailField")
        type(field, "Banner")
        compare(view.detail, "Banner")
        compare(findChild(view, "example").text, "Ví dụ: QN-Social-Post1.png", "the example is the preset's own")

        mouseClick(card)
        compare(view.detail, "Post")
        compare(field.text, "Post")

        click(view, "clearPreset")
        verify(!findChild(view, "suggestion").visible)
        compare(view.preset, "")
        compare(view.detail, "")
        compare(primary(view).text, "Tiếp tục, chưa chọn gợi ý")
    }

    function test_an_invalid_detail_saves_nothing_data() {
        return [{ tag: "first run", review: false }, { tag: "review", review: true }]
    }

    function test_an_invalid_detail_saves_nothing(data) {
        const viewModel = ViewModelLab.onDisk({ state: { settings: settingsWith({ displayName: "Lan" }) } })
        const before = stored(viewModel)
        const opened = open(viewModel, data.review)
        const view = opened.view
        goToStep(view, 1)
        mouseClick(findChild(view, "preset_design"))
        type(findChild(view, "detailField"), "-x")
        goToStep(view, 2)
        compare(primary(view).text, "Vào Kivo")

        click(view, "primaryButton")
        compare(viewModel.error.text, invalidDetail)
        verify(!viewModel.busy, "nothing was handed to the engine")
        compare(stored(viewModel), before)
        compare(view.step, 2)
        compare(settled(view).objectName, "folders")
        const inline = findChild(view, "inlineError")
        compare(inline.visible, data.review)
        if (data.review) {
            compare(inline.text, invalidDetail)
            verify(Qt.colorEqual(inline.color, KivoPalette.red))
            verify(opened.sheet.visible, "the sheet stays open")
            compare(dismissed.count, 0)
            viewModel.dismissError()
            verify(!inline.visible, "the message goes with the error")
        }
    }

    function test_later_keeps_the_stored_preset_and_saves_the_name_data() {
        return [{ tag: "first run", review: false }, { tag: "review", review: true }]
    }

    function test_later_keeps_the_stored_preset_and_saves_the_name(data) {
        const viewModel = ViewModelLab.onDisk({
            state: { settings: settingsWith({ usagePreset: "study", namingDetail: "Slide" }) }
        })
        const opened = open(viewModel, data.review)
        const view = opened.view
        type(findChild(view, "nameField"), "  Minh   Anh  ")
        goToStep(view, 1)
        mouseClick(findChild(view, "preset_design"))
        compare(view.detail, "Post")
        click(view, "backButton")
        compare(settled(view).objectName, "welcome")
        compare(findChild(view, "nameField").text, "  Minh   Anh  ", "the typed name comes back with its step")

        click(view, "laterButton")
        idle(viewModel)
        const settings = ViewModelLab.stateDocument(viewModel).settings
        compare(settings.displayName, "Minh Anh")
        compare(settings.usagePreset, "study")
        compare(settings.namingDetail, "Slide")
        compare(settings.onboardingCompleted, true)
        if (data.review) {
            tryCompare(opened.sheet, "visible", false)
            compare(dismissed.count, 1)
        }
    }

    function test_review_loads_the_stored_choices() {
        const viewModel = ViewModelLab.onDisk({
            state: { settings: settingsWith({ displayName: "Lan", usagePreset: "study", onboardingCompleted: true }) }
        })
        const opened = open(viewModel, true)
        const view = opened.view
        compare(view.step, 0)
        compare(findChild(view, "nameField").text, "Lan")
        goToStep(view, 1)
        compare(findChild(findChild(view, "preset_study"), "mark").name, "checkmark.circle.fill")
        compare(findChild(view, "detailField").text, "Bai", "a stored preset without a detail brings its own")

        goToStep(view, 2)
        click(view, "primaryButton")
        idle(viewModel)
        compare(ViewModelLab.stateDocument(viewModel).settings.namingDetail, "Bai")
        tryCompare(opened.sheet, "visible", false)
        compare(dismissed.count, 1)

        // Opened again: a new content on the first step.
        opened.sheet.show()
        const content = findChild(opened.sheet.contentItem, "reviewContent")
        tryVerify(() => content.item !== null)
        compare(content.item.step, 0)
        opened.sheet.close()
        tryCompare(opened.sheet, "visible", false)
        compare(dismissed.count, 2, "however it closes, the sheet says so")
    }

    // The rows each folder card lists, as their names.
    function listed(view, card) {
        const names = []
        const column = findChild(findChild(view, card), "cardColumn")
        for (let index = 0; index < column.children.length; ++index) {
            const row = column.children[index]
            if (row.objectName === "grantRow" && row.visible)
                names.push(findChild(row, "grantName").text)
        }
        return names
    }

    function chooseButton(view, card) {
        return findChild(findChild(view, card), "chooseButton")
    }

    function choose(viewModel, view, card, folder) {
        ViewModelLab.answerPanel(viewModel, folder)
        mouseClick(chooseButton(view, card))
        idle(viewModel)
    }

    function test_folder_cards_list_the_grants_of_their_role() {
        const viewModel = ViewModelLab.onDisk()
        const view = open(viewModel, false).view
        goToStep(view, 2)
        compare(chooseButton(view, "projectHomeCard").text, "Chọn thư mục…")
        compare(chooseButton(view, "watchCard").text, "Chọn thư mục…")

        choose(viewModel, view, "projectHomeCard", "Work")
        compare(listed(view, "projectHomeCard"), ["Work"])
        compare(listed(view, "watchCard"), [])
        compare(chooseButton(view, "projectHomeCard").text, "Chọn thư mục khác…")
        compare(chooseButton(view, "watchCard").text, "Chọn thư mục…")

        choose(viewModel, view, "watchCard", "Downloads")
        choose(viewModel, view, "watchCard", "Desktop")
        compare(listed(view, "watchCard"), ["Downloads", "Desktop"])

        // The engine keeps one project home: the new one takes the place of the old.
        choose(viewModel, view, "projectHomeCard", "Studio")
        compare(listed(view, "projectHomeCard"), ["Studio"])

        // One folder in both roles is on both cards.
        choose(viewModel, view, "projectHomeCard", "Downloads")
        compare(listed(view, "projectHomeCard"), ["Downloads"])
        compare(listed(view, "watchCard"), ["Downloads", "Desktop"])

        const before = stored(viewModel)
        const shown = ViewModelLab.panels(viewModel)
        choose(viewModel, view, "watchCard", "")
        compare(ViewModelLab.panels(viewModel), shown + 1, "the panel was shown and cancelled")
        compare(stored(viewModel), before)
        compare(listed(view, "watchCard"), ["Downloads", "Desktop"])
        verify(!viewModel.error.shown)
    }

    function test_stored_project_homes_are_listed_in_order_with_their_paths() {
        const viewModel = ViewModelLab.onDisk({
            state: { grants: [grantOf("/srv/Jobs/Alpha", "projectHome"), grantOf("/srv/Jobs/Beta/", "projectHome")] }
        })
        const view = open(viewModel, false).view
        goToStep(view, 2)
        compare(listed(view, "projectHomeCard"), ["Alpha", "Beta"])
        compare(listed(view, "watchCard"), [])
        compare(chooseButton(view, "projectHomeCard").text, "Chọn thư mục khác…")
        const column = findChild(findChild(view, "projectHomeCard"), "cardColumn")
        const paths = []
        for (let index = 0; index < column.children.length; ++index) {
            const row = column.children[index]
            if (row.objectName === "grantRow")
                paths.push(findChild(row, "pathTip").text)
        }
        compare(paths, ["/srv/Jobs/Alpha", "/srv/Jobs/Beta/"])
    }

    function test_the_first_issue_shows_translated_in_red() {
        const viewModel = ViewModelLab.onDisk({ issues: ["Folder unavailable: /x/Gone", "Folder unavailable: /y"] })
        const view = open(viewModel, false).view
        goToStep(view, 2)
        const issue = findChild(view, "issue")
        verify(issue.visible)
        compare(issue.text, "Không truy cập được thư mục: /x/Gone")
        verify(Qt.colorEqual(issue.color, KivoPalette.red))
    }

    function test_progress_on_the_second_step() {
        const view = open(ViewModelLab.onDisk(), false).view
        goToStep(view, 1)
        const ink = KivoPalette.ink
        tryCompare(findChild(view, "dot1"), "width", 30)
        compare(findChild(view, "dot0").width, 12)
        compare(findChild(view, "dot2").width, 12)
        tryCompare(findChild(view, "dot2"), "color", KivoPalette.withAlpha(ink, 0.1))
        compare(findChild(view, "dot0").color, ink)
        compare(findChild(view, "dot1").color, ink)
        compare(findChild(view, "stepNumber").text, "2 / 3")
        verify(findChild(view, "backButton").visible)
    }

    function test_steps_change_at_once_under_reduced_motion() {
        const view = open(ViewModelLab.onDisk(), false).view
        const steps = findChild(view, "steps")
        settled(view)
        click(view, "primaryButton")
        verify(steps.busy, "normally the step eases in")
        settled(view)

        Platform.reduceMotion = true
        click(view, "primaryButton")
        verify(!steps.busy)
        compare(steps.currentItem.objectName, "folders")
        compare(steps.currentItem.opacity, 1)
        compare(steps.currentItem.y, 0)
        compare(findChild(view, "dot2").width, 30)
        compare(findChild(view, "dot1").width, 12)
    }

    function test_nothing_responds_while_busy() {
        const viewModel = ViewModelLab.onDisk()
        const before = stored(viewModel)
        const view = open(viewModel, false).view
        goToStep(view, 2)
        ViewModelLab.answerPanel(viewModel, "Work")
        ViewModelLab.beginAction(viewModel)
        verify(viewModel.busy)

        mouseClick(chooseButton(view, "projectHomeCard"))
        compare(ViewModelLab.panels(viewModel), 0)
        click(view, "backButton")
        click(view, "primaryButton")
        click(view, "laterButton")
        compare(view.step, 2)
        compare(stored(viewModel), before)

        ViewModelLab.finishAction()
        verify(!viewModel.busy)
        click(view, "backButton")
        compare(view.step, 1)
    }
}
