import QtQuick
import QtTest
import Kivo
import KivoTesting

// The plan sheet in the main window over the real engine: a quick move is run, then the moved file's
// rename plan is opened for review, to a name already taken in its folder or to a free one. The
// sheet resolves the conflict, holds the run back while a typed name waits, reports a refused name,
// drops operations, asks before running, closes by Escape and waits while the view model is busy.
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

    function test_the_title_says_whether_the_run_is_simulated() {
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
}
