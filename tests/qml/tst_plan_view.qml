import QtQuick
import QtTest
import Kivo
import KivoTesting

// The plan sheet in the main window over the real engine: a quick move is run, then the moved file's
// rename plan is opened for review, to a name already taken in its folder or to a free one. The
// sheet resolves the conflict, holds the run back while a typed name waits, reports a refused name,
// drops operations, asks before running, closes by Escape and waits while the view model is busy. What
// a run refused stays in the sheet, is checked again there once its cause is gone, from its row or as
// the sheet comes back to the front, and runs; closing on it asks first. The studio's rename review
// runs in the same sheet, and the studio keeps its files once it closes.
TestCase {
    id: testCase

    name: "PlanView"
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
        id: sortingComponent
        SortingPage {}
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // A poster moved (and named) into the project "Lumen", a "cover.png" beside it, and the main window with the
    // poster's rename plan to `name` open in its sheet.
    function reviewed(name) {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        const moved = String(ViewModelLab.quickMoves(model)[0]).split(" -> ")[1]
        const folder = moved.substring(0, moved.lastIndexOf("/"))
        ViewModelLab.runQuickMove(model)
        ViewModelLab.writeFile(model, folder + "/cover.png")
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        tryCompare(model, "busy", false, 20000)
        ViewModelLab.renameMoved(model, name)
        verify(model.review.hasPlan)
        const sheet = child(window, "planSheet")
        tryCompare(sheet, "visible", true)
        const view = child(sheet.contentItem, "PlanView")
        return { model: model, window: window, sheet: sheet, view: view, folder: folder, list: child(view, "checkList"),
                 movedName: moved.substring(moved.lastIndexOf("/") + 1) }
    }

    function row(run, index) {
        run.list.positionViewAtIndex(index, ListView.Contain)
        const item = run.list.itemAtIndex(index)
        verify(item, "row " + index)
        return item
    }

    // Replaces what the name field of `item` holds by `text`, key by key, as the user types.
    function type(run, item, text) {
        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        const field = child(item, "nameField")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of text)
            keyClick(character)
        compare(field.text, text)
    }

    function alertButton(alert, name) {
        return child(alert.contentItem, name)
    }

    function test_a_name_conflict_is_resolved_by_keeping_both() {
        const run = reviewed("cover.png")
        compare(run.list.count, 1)
        const conflict = row(run, 0)
        compare(child(conflict, "sourceName").text, run.movedName)
        verify(child(conflict, "nameEditor").visible, "a rename has its name field")
        compare(child(conflict, "nameField").text, "cover.png")
        compare(child(conflict, "sourcePath").text, "TỪ  " + ViewModelLab.folder(run.model) + "/" + run.folder + "/" + run.movedName)
        compare(child(conflict, "destinationPath").text, "ĐẾN  " + ViewModelLab.folder(run.model) + "/" + run.folder + "/cover.png")
        const issue = child(conflict, "issue")
        verify(issue.visible)
        compare(issue.text, "Trùng tên: cover.png đã tồn tại. Chưa ghi đè tệp nào.")
        const keepBoth = child(conflict, "keepBothButton")
        verify(keepBoth.visible)
        verify(keepBoth.enabled)
        verify(!child(conflict, "keepBothBlocked").visible, "an enabled button needs no reason")
        compare(keepBoth.text, "Giữ cả hai (đổi tên bản mới)")
        verify(child(conflict, "skipButton").visible)
        compare(child(run.view, "readyPill").title, "0 sẵn sàng")
        const blocked = child(run.view, "blockedPill")
        verify(blocked.visible)
        compare(blocked.title, "1 bị chặn")
        verify(!child(run.view, "executeButton").enabled)

        keepBoth.clicked()
        tryCompare(child(conflict, "destinationPath"), "text",
                   "ĐẾN  " + ViewModelLab.folder(run.model) + "/" + run.folder + "/cover 2.png", 20000)
        tryCompare(run.model, "busy", false, 20000)
        compare(run.list.itemAtIndex(0), conflict, "the row stays, keyed by its operation")
        compare(child(conflict, "nameField").text, "cover 2.png")
        verify(!child(conflict, "issue").visible)
        verify(!child(conflict, "conflictActions").visible)
        compare(child(run.view, "readyPill").title, "1 sẵn sàng")
        verify(!blocked.visible)
        verify(child(run.view, "executeButton").enabled)
    }

    function test_a_typed_name_holds_the_run_back_until_it_is_sent_or_typed_back() {
        const run = reviewed("final.png")
        const renamed = row(run, 0)
        const execute = child(run.view, "executeButton")
        const update = child(renamed, "updateButton")
        verify(!child(renamed, "issue").visible)
        verify(execute.enabled)
        verify(!update.enabled)

        type(run, renamed, "draft.png")
        verify(!execute.enabled, "a typed name waits to be sent")
        verify(update.enabled)
        type(run, renamed, "final.png")
        verify(execute.enabled, "the planned name typed back needs no update")
        verify(!update.enabled)

        // A name that changes the extension is refused in the sheet's own alert; the typed text stays.
        type(run, renamed, "final.jpg")
        update.clicked()
        tryCompare(run.model, "busy", false, 20000)
        const refusal = child(run.view, "errorAlert")
        tryCompare(refusal, "opened", true)
        verify(!child(run.window, "errorAlert").opened, "the main window takes no input behind the sheet")
        compare(alertButton(refusal, "alertTitle").text, "Chưa thể thực hiện")
        compare(alertButton(refusal, "alertMessage").text, "Tên mới phải hợp lệ và giữ nguyên đuôi tệp.")
        alertButton(refusal, "alertButton").clicked()
        tryCompare(refusal, "opened", false)
        verify(!run.model.error.shown)
        compare(child(renamed, "nameField").text, "final.jpg")
        verify(!execute.enabled)
        verify(update.enabled)

        type(run, renamed, "done.png")
        update.clicked()
        tryCompare(child(renamed, "destinationPath"), "text",
                   "ĐẾN  " + ViewModelLab.folder(run.model) + "/" + run.folder + "/done.png", 20000)
        tryCompare(run.model, "busy", false, 20000)
        verify(!update.enabled)
        verify(execute.enabled)

        // "Hủy" only closes the confirmation; "Xác nhận thực hiện" runs the plan and the sheet closes.
        const confirmation = child(run.view, "confirmation")
        execute.clicked()
        tryCompare(confirmation, "opened", true)
        compare(alertButton(confirmation, "alertTitle").text, "Thực hiện các thay đổi này?")
        compare(alertButton(confirmation, "alertMessage").text,
                "Tệp sẽ được di chuyển hoặc đổi tên như trên. Có thể hoàn tác nếu đường dẫn cũ còn trống.")
        compare(alertButton(confirmation, "alertCancelButton").text, "Hủy")
        alertButton(confirmation, "alertCancelButton").clicked()
        tryCompare(confirmation, "opened", false)
        verify(run.sheet.visible)
        verify(run.model.review.hasPlan)

        execute.clicked()
        tryCompare(confirmation, "opened", true)
        compare(alertButton(confirmation, "alertButton").text, "Xác nhận thực hiện")
        alertButton(confirmation, "alertButton").clicked()
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.review.hasPlan)
        tryCompare(run.model, "busy", false, 20000)
        verify(ViewModelLab.exists(run.model, run.folder + "/done.png"))
        verify(!ViewModelLab.exists(run.model, run.folder + "/" + run.movedName))
    }

    function test_skipping_the_last_operation_leaves_the_sheet_open_until_escape() {
        const run = reviewed("cover.png")
        child(row(run, 0), "skipButton").clicked()
        tryCompare(run.list, "count", 0, 20000)
        tryCompare(run.model, "busy", false, 20000)
        compare(child(run.view, "readyPill").title, "0 sẵn sàng")
        verify(!child(run.view, "blockedPill").visible)
        verify(!child(run.view, "executeButton").enabled)
        verify(run.sheet.visible)
        verify(run.model.review.hasPlan)

        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.review.hasPlan)
    }

    // Closing hides the sheet without unbinding it from the plan: the next plan opens it again, with a
    // content of its own.
    function test_a_closed_sheet_opens_again_for_the_next_plan() {
        const run = reviewed("final.png")
        type(run, row(run, 0), "draft.png")
        child(run.view, "closeButton").clicked()
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.review.hasPlan)

        ViewModelLab.renameMoved(run.model, "final.png")
        tryCompare(run.sheet, "visible", true)
        const view = child(run.sheet.contentItem, "PlanView")
        const list = child(view, "checkList")
        tryCompare(list, "count", 1, 20000)
        compare(child(list.itemAtIndex(0), "nameField").text, "final.png")
        verify(child(view, "executeButton").enabled)
    }

    function test_every_control_waits_while_an_action_runs() {
        const run = reviewed("cover.png")
        const conflict = row(run, 0)
        const controls = [child(run.view, "closeButton"), child(conflict, "nameField"),
                          child(conflict, "keepBothButton"), child(conflict, "skipButton")]
        for (const control of controls)
            verify(control.enabled, control.objectName)
        ViewModelLab.beginAction(run.model)
        for (const control of controls)
            verify(!control.enabled, control.objectName + " while busy")
        verify(!child(run.view, "executeButton").enabled)
        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        keyClick(Qt.Key_Escape)
        verify(run.sheet.visible, "Escape waits as \"Đóng\" does")
        verify(run.model.review.hasPlan)
        ViewModelLab.finishAction()
        for (const control of controls)
            verify(control.enabled, control.objectName + " once idle")
    }

    function test_the_title_says_whether_the_run_is_a_dry_run() {
        const model = ViewModelLab.started({ onboardingCompleted: true, dryRun: true })
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        ViewModelLab.openPlan(model)
        const sheet = child(window, "planSheet")
        tryCompare(sheet, "visible", true)
        const header = child(child(sheet.contentItem, "PlanView"), "planHeader")
        compare(header.title, "Xem thử")
        compare(header.subtitle, "Kiểm tra đường dẫn trước khi xác nhận.")
        compare(header.hasMascot, false)
        ViewModelLab.apply(model, { dryRun: false })
        compare(header.title, "Duyệt thay đổi")
        compare(sheet.width, 720)
        compare(sheet.height, 560)
    }

    // Runs the open plan as its confirmation does.
    function confirmRun(run) {
        const confirmation = child(run.view, "confirmation")
        child(run.view, "executeButton").clicked()
        tryCompare(confirmation, "opened", true)
        alertButton(confirmation, "alertButton").clicked()
        tryCompare(run.model, "busy", false, 20000)
    }

    // The sheet's content as it is now: a plan a run left undone opens in a content of its own.
    function current(run) {
        run.view = child(run.sheet.contentItem, "PlanView")
        run.list = child(run.view, "checkList")
        return run
    }

    // A rename that another file's name blocks when it runs stays in the sheet with its reason; "Đóng"
    // and Escape ask before they drop it. Once the name is free again, "Kiểm tra lại" on its row lifts
    // the refusal where it stands, and it runs.
    function test_a_refused_rename_is_checked_again_in_the_sheet_and_runs() {
        const run = reviewed("final.png")
        ViewModelLab.writeFile(run.model, run.folder + "/final.png", "another file took the name")
        confirmRun(run)
        tryCompare(run.sheet, "visible", true)
        verify(run.model.review.leftByRun)
        current(run)
        const refusal = child(run.view, "errorAlert")
        tryCompare(refusal, "opened", true)
        compare(alertButton(refusal, "alertMessage").text,
                run.movedName + ": Trùng tên: final.png đã tồn tại. Chưa ghi đè tệp nào.")
        alertButton(refusal, "alertButton").clicked()
        tryCompare(refusal, "opened", false)
        compare(run.list.count, 1)
        const refused = row(run, 0)
        compare(child(refused, "issue").text, "Trùng tên: final.png đã tồn tại. Chưa ghi đè tệp nào.")
        const recheck = child(refused, "recheckButton")
        verify(recheck.visible)
        compare(recheck.text, "Kiểm tra lại")
        const execute = child(run.view, "executeButton")
        verify(!execute.enabled)
        const reason = child(run.view, "executeBlockedReason")
        compare(reason.text, "Chưa thực hiện được: tệp " + run.movedName + " bị chặn, lý do ở dòng của tệp. Bỏ qua, "
                + "hoặc xử lý lý do rồi bấm “Kiểm tra lại”.")
        fuzzyCompare(reason.mapToItem(run.view, 0, reason.height / 2).y,
                     execute.mapToItem(run.view, 0, execute.height / 2).y, 2)
        verify(reason.mapToItem(run.view, reason.width, 0).x <= execute.mapToItem(run.view, 0, 0).x, "to its left")

        // Closing asks, and staying keeps the rename; so does Escape.
        const question = child(run.view, "closeQuestion")
        child(run.view, "closeButton").clicked()
        tryCompare(question, "opened", true)
        compare(alertButton(question, "alertTitle").text, "Bỏ các thay đổi chưa thực hiện?")
        compare(alertButton(question, "alertMessage").text, "Lượt vừa chạy chưa thực hiện được tệp " + run.movedName
                + ". Đóng lúc này sẽ bỏ các thay đổi đó; tệp vẫn ở nguyên chỗ cũ.")
        compare(alertButton(question, "alertButton").text, "Bỏ thay đổi")
        compare(alertButton(question, "alertCancelButton").text, "Tiếp tục duyệt")
        alertButton(question, "alertCancelButton").clicked()
        tryCompare(question, "opened", false)
        verify(run.sheet.visible)
        verify(run.model.review.hasPlan)
        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        tryCompare(run.model, "busy", false, 20000)
        keyClick(Qt.Key_Escape)
        tryCompare(question, "opened", true)
        verify(run.sheet.visible)
        alertButton(question, "alertCancelButton").clicked()
        tryCompare(question, "opened", false)

        // The cause goes; the row, checked again, runs.
        ViewModelLab.removeFile(run.model, run.folder + "/final.png")
        recheck.clicked()
        tryCompare(child(refused, "issue"), "visible", false, 20000)
        tryCompare(run.model, "busy", false, 20000)
        verify(execute.enabled)
        compare(reason.text, "")
        confirmRun(run)
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.review.hasPlan)
        verify(ViewModelLab.exists(run.model, run.folder + "/final.png"))
        verify(!ViewModelLab.exists(run.model, run.folder + "/" + run.movedName))
    }

    // The sheet checks a refused row again by itself when it comes back to the front, as it does after
    // the user fixed the cause in another window; closing on it, once answered, drops it.
    function test_a_refused_row_is_checked_again_as_the_sheet_comes_back_to_the_front() {
        const run = reviewed("final.png")
        ViewModelLab.writeFile(run.model, run.folder + "/final.png", "another file took the name")
        confirmRun(run)
        current(run)
        const refusal = child(run.view, "errorAlert")
        tryCompare(refusal, "opened", true)
        alertButton(refusal, "alertButton").clicked()
        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        const refused = row(run, 0)
        verify(child(refused, "issue").visible)

        ViewModelLab.removeFile(run.model, run.folder + "/final.png")
        // Another program's window, as the file manager the user fixed the cause in: made outside the
        // test's window, it stands over none of Kivo's.
        const elsewhere = createTemporaryQmlObject("import QtQuick; Window { width: 80; height: 60; visible: true }",
                                                   ViewModelLab)
        elsewhere.requestActivate()
        tryCompare(run.sheet, "active", false)
        verify(child(refused, "issue").visible, "nothing is checked while the user is elsewhere")
        run.sheet.requestActivate()
        tryCompare(run.sheet, "active", true)
        tryCompare(child(refused, "issue"), "visible", false, 20000)
        tryCompare(run.model, "busy", false, 20000)
        verify(child(run.view, "executeButton").enabled)

        const question = child(run.view, "closeQuestion")
        child(run.view, "closeButton").clicked()
        tryCompare(question, "opened", true)
        alertButton(question, "alertButton").clicked()
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.review.hasPlan)
        verify(ViewModelLab.exists(run.model, run.folder + "/" + run.movedName), "dropped, the file stays")
    }

    Component {
        id: studioWindowComponent
        MainWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 1100
            height: 780
        }
    }

    function studioPage(window) {
        const pages = child(window, "pages")
        let page = null
        tryVerify(() => (page = pages.currentItem ? pages.currentItem.item : null) !== null
                  && page.objectName === "StudioView" && !pages.busy, 20000, "the tools page")
        return page
    }

    // The studio's rename review of two files of Lumen's Export: the name one of them is to take is
    // taken before the run. The other is renamed; the refused one stays in the sheet, runs once its
    // cause is gone, and the studio still lists the project's files after the sheet closed.
    function test_the_studios_rename_review_runs_a_refused_row_once_its_cause_is_gone() {
        const opened = studioReview({})
        const model = opened.model
        const page = opened.page
        const sheet = opened.sheet
        const run = opened.run
        const taken = model.review.checkList.get(1).destinationPath.slice(ViewModelLab.folder(model).length + 1)
        ViewModelLab.writeFile(model, taken, "another file took the name")
        confirmRun(run)
        tryCompare(sheet, "visible", true)
        current(run)
        const refusal = child(run.view, "errorAlert")
        tryCompare(refusal, "opened", true)
        alertButton(refusal, "alertButton").clicked()
        compare(run.list.count, 1)
        const refused = row(run, 0)
        verify(child(refused, "issue").visible)

        ViewModelLab.removeFile(model, taken)
        child(refused, "recheckButton").clicked()
        tryCompare(child(refused, "issue"), "visible", false, 20000)
        tryCompare(model, "busy", false, 20000)
        confirmRun(run)
        tryCompare(sheet, "visible", false)
        verify(ViewModelLab.exists(model, taken))
        verify(!ViewModelLab.exists(model, "Projects/Lumen/Export/a.png"))
        verify(!ViewModelLab.exists(model, "Projects/Lumen/Export/b.png"))

        // A scan, as the toolbar's "Quét lại" runs it, leaves the studio its files and its folder.
        compare(page.page.folderPath, "Export")
        model.scan()
        tryCompare(model, "busy", false, 20000)
        tryCompare(page.page, "recordCount", 2, 20000)
        compare(child(page, "inventoryHint").visible, false)
        compare(page.page.folderPath, "Export")
    }

    // Both files of the studio's rename review are written again after it was planned: checked again,
    // each is held back for the same reason, and one press on either row drops both.
    function test_rows_refused_for_one_reason_are_skipped_together() {
        const opened = studioReview({})
        const model = opened.model
        const run = opened.run
        for (const name of ["a.png", "b.png"])
            ViewModelLab.writeFile(model, "Projects/Lumen/Export/" + name, name + " once more")
        model.review.recheck()
        tryVerify(() => !model.busy && child(run.view, "blockedPill").visible, 20000, "both refused")
        compare(child(run.view, "blockedPill").title, "2 bị chặn")
        for (const index of [0, 1]) {
            const refused = row(run, index)
            const alike = child(refused, "skipAlikeButton")
            verify(alike.visible)
            compare(alike.text, "Bỏ cả 2 tệp cùng lý do")
            compare(child(refused, "issue").text, child(row(run, 0), "issue").text)
        }
        child(row(run, 1), "skipAlikeButton").clicked()
        tryCompare(run.list, "count", 0, 20000)
        tryCompare(model, "busy", false, 20000)
        verify(opened.sheet.visible, "the sheet stays, with nothing left to run")
        compare(child(run.view, "readyPill").title, "0 sẵn sàng")
        verify(!child(run.view, "blockedPill").visible)
        verify(!child(run.view, "executeButton").enabled)
    }

    // A reason that names its own file is that row's alone: only its own "Bỏ qua" shows.
    function test_a_reason_of_its_own_offers_no_skip_of_others() {
        const run = reviewed("cover.png")
        const conflict = row(run, 0)
        verify(child(conflict, "skipButton").visible)
        verify(!child(conflict, "skipAlikeButton").visible)
    }

    // In simulation the confirmation says that nothing will change, and the sheet stays after the run,
    // saying that nothing changed and how many files a real run would rename, with the same rows.
    function test_a_simulated_studio_rename_says_so_in_the_sheet() {
        const opened = studioReview({ dryRun: true })
        const run = opened.run
        const confirmation = child(run.view, "confirmation")
        child(run.view, "executeButton").clicked()
        tryCompare(confirmation, "opened", true)
        compare(confirmation.message, "Đang ở chế độ Mô phỏng: Kivo chỉ kiểm tra các thay đổi trên, không di chuyển "
                + "hay đổi tên tệp nào.")
        alertButton(confirmation, "alertButton").clicked()
        tryCompare(opened.model, "busy", false, 20000)
        verify(opened.sheet.visible, "the sheet stays")
        current(run)
        const report = child(run.view, "dryRunNotice")
        tryCompare(report, "visible", true)
        compare(report.text, "Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 2 tệp như các dòng "
                + "bên dưới.\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.")
        compare(run.list.count, 2)
        verify(ViewModelLab.exists(opened.model, "Projects/Lumen/Export/a.png"), "nothing renamed")
        verify(ViewModelLab.exists(opened.model, "Projects/Lumen/Export/b.png"))
        ViewModelLab.apply(opened.model, { dryRun: false })
        compare(child(run.view, "confirmation").message, "Tệp sẽ được di chuyển hoặc đổi tên như trên. Có thể hoàn tác "
                + "nếu đường dẫn cũ còn trống.")
    }

    // The studio's rename review of two files of Lumen's Export (on a data folder made with `options`),
    // open in the sheet.
    function studioReview(options) {
        Platform.reduceMotion = true
        const model = ViewModelLab.onDisk(Object.assign({ projects: ["Lumen"] }, options))
        for (const name of ["a.png", "b.png"])
            ViewModelLab.writeFile(model, "Projects/Lumen/Export/" + name, name, 3600)
        const window = createTemporaryObject(studioWindowComponent, testCase, { viewModel: model })
        tryCompare(model, "busy", false, 20000)
        model.navigation.pageName = "Studio"
        const page = studioPage(window)
        page.page.selectProjectById(model.projectList.get(0).id)
        tryCompare(page.page, "recordCount", 2, 20000)
        tryCompare(model, "busy", false, 20000)
        page.page.selectFolder("Export")
        model.studioSectionName = "Batch Rename"
        let tool = null
        tryVerify(() => (tool = findChild(page, "StudioRenameTool")) !== null && tool.visible, 20000, "the tool")
        const folder = ViewModelLab.folder(model) + "/Projects/Lumen/Export/"
        page.page.files.selected = [folder + "a.png", folder + "b.png"]
        page.page.naming.autoNumber = true
        const review = child(tool, "reviewBatchButton")
        compare(review.text, "Duyệt 2 tên mới")
        verify(review.enabled)
        compare(child(tool, "reviewBlockedReason").visible, false)
        review.clicked()
        tryCompare(model.review, "hasPlan", true, 20000)
        tryCompare(model, "busy", false, 20000)
        const sheet = child(window, "planSheet")
        tryCompare(sheet, "visible", true)
        const run = current({ model: model, sheet: sheet })
        compare(run.list.count, 2)
        return { model: model, window: window, page: page, sheet: sheet, run: run }
    }
}
