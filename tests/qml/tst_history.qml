import QtQuick
import QtTest
import Kivo
import KivoTesting

// The history page over the lab's view models: the empty history, the batch list and its paging, an
// open batch's entries and their paging, the undo buttons and the busy page; over the real engine, a
// quick move shown as a batch, renamed after the fact through the rename sheet, and undone.
TestCase {
    id: testCase

    name: "History"
    when: windowShown
    visible: true
    width: 900
    height: 700

    Component {
        id: pageComponent
        HistoryView {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 700
        }
    }
    Component {
        id: sortingComponent
        SortingPage {}
    }
    Component {
        id: playgroundComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 960
            height: 900
        }
    }
    Component {
        id: trayComponent
        ReviewTray {
            property KivoViewModel viewModel

            width: 600
            quickMove: viewModel.quickMove
            busy: viewModel.busy
        }
    }

    function open(viewModel) {
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: viewModel })
        verify(page)
        return page
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // `count` entries of their own batches, or of one batch when `batch` is given.
    function moves(count, batch, status) {
        const entries = []
        for (let at = 0; at < count; ++at)
            entries.push({ batch: batch || ViewModelLab.newId(), type: "move", status: status || "completed" })
        return entries
    }

    function batchRow(page, index) {
        const list = child(page, "batchList")
        // The list makes its rows when it next lays out, which a model that just changed may not
        // have reached yet.
        tryVerify(() => {
            list.positionViewAtIndex(index, ListView.Beginning)
            return list.itemAtIndex(index) !== null
        }, 5000, "batch " + index)
        return list.itemAtIndex(index)
    }

    // A row of a list model, as a plain record.
    function row(list, index) {
        return list.get(index)
    }

    function entryRows(batch) {
        return findChild(batch, "entryRows") ? findChild(batch, "entryRows").count : 0
    }

    function test_emptyHistory() {
        const page = open(ViewModelLab.started({ onboardingCompleted: true }))
        compare(child(page, "batchCount").text, "0 lượt đã lưu")
        compare(child(page, "undoNewest").visible, false)
        const empty = child(page, "emptyHistory")
        compare(empty.visible, true)
        compare(empty.title, "Chưa có thao tác nào")
        compare(empty.symbol, "clock")
        compare(empty.mood, KivoMascot.Sleepy)
        compare(child(page, "batchList").visible, false)
    }

    function test_batchesArePagedByFifty_data() {
        return [
            { tag: "50", batches: 50, listed: 50, more: "" },
            { tag: "51", batches: 51, listed: 50, more: "Thêm 50 lượt (50 / 51)" },
            { tag: "120", batches: 120, listed: 50, more: "Thêm 50 lượt (50 / 120)" },
        ]
    }
    function test_batchesArePagedByFifty(data) {
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(data.batches) })
        const page = open(model)
        compare(child(page, "batchCount").text, data.batches + " lượt đã lưu")
        const list = child(page, "batchList")
        compare(list.count, data.listed)
        const more = child(page, "moreBatches")
        compare(more.visible, data.more !== "")
        compare(more.text, data.more)
        while (more.visible) {
            const before = list.count
            more.clicked()
            verify(list.count > before)
        }
        compare(list.count, data.batches)
    }

    function test_entriesArePagedAndStartOverWhenReopened() {
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(120, ViewModelLab.newId()) })
        const page = open(model)
        const batch = batchRow(page, 0)
        compare(entryRows(batch), 0, "a closed batch builds no entry rows")
        mouseClick(batch, 40, 20)
        compare(batch.expanded, true)
        compare(entryRows(batch), 50)
        const more = child(batch, "moreEntries")
        compare(more.text, "Thêm 50 mục (50 / 120)")
        more.clicked()
        compare(entryRows(batch), 100)
        compare(more.text, "Thêm 50 mục (100 / 120)")
        more.clicked()
        compare(entryRows(batch), 120)
        compare(more.visible, false)
        batch.expanded = false
        compare(entryRows(batch), 0)
        batch.expanded = true
        compare(entryRows(batch), 50)
    }

    function test_undoPassesOverBatchesThatCannotBeUndone() {
        const older = ViewModelLab.newId()
        const undone = ViewModelLab.newId()
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(1, older).concat(moves(2, undone, "undone")) })
        model.navigation.pageName = "History"
        const page = open(model)
        const newest = batchRow(page, 0)
        compare(newest.id, undone)
        newest.expanded = true
        compare(child(newest, "undoBatch").enabled, false)
        const why = child(newest, "undoBlocked")
        tryVerify(() => why.visible, 5000, "the dimmed button says why")
        compare(why.text, "Các tệp của lượt này đã được hoàn tác.")
        compare(findChild(newest, "renameEntry").visible, false, "an undone move offers no new name")
        child(page, "undoNewest").clicked()
        compare(ViewModelLab.calls(model), ["undoPlan:" + older])
        compare(model.navigation.pageName, "Overview")
    }

    function test_busyDisablesThePageAndThePreview() {
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(1) })
        const page = open(model)
        const batch = batchRow(page, 0)
        batch.expanded = true
        findChild(batch, "renameEntry").clicked()
        const sheet = child(page, "renameSheet")
        tryCompare(sheet, "visible", true)
        const review = child(child(page, "renameBox"), "RenameReview")
        child(review, "jobField").text = "QN"
        child(review, "purposeField").text = "Social"
        child(review, "detailField").text = "Post15"
        compare(child(review, "previewButton").enabled, true)
        ViewModelLab.beginAction(model)
        compare(page.enabled, false)
        compare(child(review, "previewButton").enabled, false)
        ViewModelLab.finishAction()
        compare(page.enabled, true)
        compare(child(review, "previewButton").enabled, true)
        sheet.close()
        tryCompare(sheet, "visible", false)
    }

    function test_aMoveIsRenamedAfterTheFactAndUndone() {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        const page = open(model)
        tryCompare(child(page, "batchList"), "count", 1, 20000)
        const batch = batchRow(page, 0)
        compare(batch.counts.map(item => item.text), ["1 đã chuyển"])
        compare(child(batch, "subject").text, "poster.png → Lumen", "the row names the file and the project that took it")
        batch.expanded = true
        const entry = batch.entries.rows.get(0)

        findChild(batch, "renameEntry").clicked()
        const sheet = child(page, "renameSheet")
        tryCompare(sheet, "visible", true)
        const review = child(child(page, "renameBox"), "RenameReview")
        compare(child(review, "currentName").text, entry.destinationName)
        compare(child(review, "jobField").text, "Lumen", "the project holding the file gives the job")
        compare(child(review, "previewButton").enabled, false)
        compare(child(review, "preview").text, "Job-Mục đích-Chi tiết")

        // Closed without renaming: the batch stays open.
        child(review, "cancel").clicked()
        tryCompare(sheet, "visible", false)
        compare(page.rename, undefined)
        compare(batch.expanded, true)

        findChild(batch, "renameEntry").clicked()
        tryCompare(sheet, "visible", true)
        const again = child(child(page, "renameBox"), "RenameReview")
        compare(child(again, "purposeField").text, "", "each showing starts from the file again")
        child(again, "purposeField").text = " Social "
        child(again, "detailField").text = "Post15"
        compare(child(again, "preview").text, "Lumen-Social-Post15.png")
        child(again, "previewButton").clicked()
        tryCompare(sheet, "visible", false)
        tryCompare(model.review, "hasPlan", true, 20000)
        ViewModelLab.runPlan(model)
        tryCompare(child(page, "batchList"), "count", 2, 20000)
        compare(batchRow(page, 0).counts.map(item => item.text), ["1 đổi tên"])
        verify(ViewModelLab.exists(model, entry.destinationPath.replace(entry.destinationName, "Lumen-Social-Post15.png")))

        // The undo goes to the sorting page's tray. With the tray already holding a move it is refused
        // where it was asked for, from the batch or from the header, and the page stays; the way on
        // leads to the tray, and the reason goes with the tray's choices.
        const renamed = batchRow(page, 0)
        renamed.expanded = true
        child(renamed, "undoBatch").clicked()
        compare(model.navigation.pageName, "Overview")
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        tryCompare(model, "busy", false, 20000)
        model.navigation.pageName = "History"
        const refusedText = "Duyệt hoặc bỏ lựa chọn hiện tại trước khi hoàn tác."
        child(renamed, "undoBatch").clicked()
        compare(model.navigation.pageName, "History")
        const beside = child(renamed, "undoRefusal")
        verify(beside.visible)
        compare(child(beside, "undoRefusalText").text, refusedText)
        compare(child(beside, "openTray").text, "Mở khay duyệt")
        const header = child(page, "headerRefusal")
        verify(!header.visible, "said only where it was asked for")
        compare(model.quickMove.operationCount, 1, "the tray keeps its choices")
        compare(model.quickMove.error.shown, false, "nothing is said on the sorting page")

        child(page, "undoNewest").clicked()
        compare(model.navigation.pageName, "History")
        verify(header.visible)
        compare(child(header, "undoRefusalText").text, refusedText)
        verify(!beside.visible)
        child(header, "openTray").clicked()
        compare(model.navigation.pageName, "Overview")

        model.navigation.pageName = "History"
        child(renamed, "undoBatch").clicked()
        verify(beside.visible)
        model.quickMove.cancel()
        tryCompare(model.quickMove, "operationCount", 0, 20000)
        verify(!beside.visible, "gone with the tray's choices")
        verify(!header.visible)
    }

    // Over the real engine: the batch an undo made cannot itself be undone, and its dimmed button says
    // why; the batch it undid says its files were put back.
    function test_theUndoBatchSaysWhyItCannotBeUndone() {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        tryVerify(() => model.quickMove.hasUndoBatch, 20000)
        model.history.prepareUndoBatch(model.quickMove.undoBatchText)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        tryCompare(model, "busy", false, 20000)
        ViewModelLab.runQuickMove(model)
        verify(ViewModelLab.exists(model, "Inbox/poster.png"), "the file is back")
        const page = open(model)
        tryCompare(child(page, "batchList"), "count", 2, 20000)
        const undo = batchRow(page, 0)
        undo.expanded = true
        compare(child(undo, "undoBatch").enabled, false)
        compare(child(undo, "undoBlocked").text, "Lượt này là một lần hoàn tác nên không hoàn tác được nữa. Muốn "
                                                 + "xếp lại các tệp, hãy sắp xếp chúng lần nữa.")
        tryVerify(() => child(undo, "undoBlocked").visible, 5000, "the dimmed button says why")
        const undone = batchRow(page, 1)
        undone.expanded = true
        compare(child(undone, "undoBlocked").text, "Các tệp của lượt này đã được hoàn tác.")
    }

    // Batches of one file at the same hour read apart by the file each holds; a larger batch says how
    // many more it holds, and its count stays in view however long the name.
    function test_rowsNameWhatTheyHold() {
        const big = ViewModelLab.newId()
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(2).concat(moves(3, big)) })
        const page = open(model)
        const rows = [0, 1, 2].map(index => batchRow(page, index))
        compare(rows.map(row => child(row, "subject").text), ["a2.png → A", "a1.png → A", "a0.png → A"])
        compare(rows.map(row => child(row, "others").visible), [true, false, false])
        compare(child(rows[0], "others").text, "+2 tệp khác")
        compare(rows.map(row => row.counts.map(item => item.text).join()), ["3 đã chuyển", "1 đã chuyển", "1 đã chuyển"])
        verify(child(rows[1], "subject").visible && child(rows[1], "subject").width > 0)
        compare(rows[1].title, rows[1].dateText + " " + rows[1].timeText + " · a1.png → A", "the header's name says it too")
    }

    function type(text) {
        for (const character of text)
            keyClick(character)
    }

    // The sheet takes the keys as it opens, in its first field: Space types there and presses no
    // button, Tab walks the sheet's fields, and Return asks for the preview as "Xem trước…" does.
    function test_theRenameSheetTakesTheKeysAndReturnAsksForThePreview() {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        const page = open(model)
        tryCompare(child(page, "batchList"), "count", 1, 20000)
        const batch = batchRow(page, 0)
        batch.expanded = true
        findChild(batch, "renameEntry").clicked()
        const sheet = child(page, "renameSheet")
        tryCompare(sheet, "visible", true)
        sheet.requestActivate()
        tryVerify(() => sheet.active, 20000, "the sheet is the window in front")
        const review = child(child(page, "renameBox"), "RenameReview")
        const job = child(review, "jobField")
        tryCompare(job, "activeFocus", true)
        compare(sheet.activeFocusItem, job)

        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Space)
        compare(job.text, "Lumen ", "Space types in the field")
        compare(sheet.visible, true, "and presses no button")
        keyClick(Qt.Key_Backspace)
        // Without a whole name the button is off and says why beside it.
        tryCompare(model, "busy", false, 20000)
        const reason = child(review, "previewBlockedReason")
        compare(child(review, "purposeField").text, "")
        verify(!child(review, "previewButton").enabled)
        compare(reason.text, "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn.")
        keyClick(Qt.Key_Tab)
        compare(sheet.activeFocusItem, child(review, "purposeField"))
        type("Social")
        keyClick(Qt.Key_Tab)
        compare(sheet.activeFocusItem, child(review, "detailField"))
        type("Post15")
        compare(child(review, "preview").text, "Lumen-Social-Post15.png")
        compare(reason.text, "")
        keyClick(Qt.Key_Return)
        tryCompare(sheet, "visible", false)
        tryCompare(model.review, "hasPlan", true, 20000)
    }

    // At the page's width in the smallest window a long file name is cut, and "Đổi tên…" stays in the
    // page beside it.
    function test_aLongNameLeavesTheRenameButtonInsideASmallPage() {
        const name = "bao-gia-khach-hang-" + "rat-dai-".repeat(12) + "2026.png"
        const model = ViewModelLab.onDisk({ files: [name], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.suggestSortName = false
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model, width: 571, height: 420 })
        tryCompare(child(page, "batchList"), "count", 1, 20000)
        const batch = batchRow(page, 0)
        batch.expanded = true
        let rename = null
        tryVerify(() => (rename = findChild(batch, "renameEntry")) !== null && rename.visible, 20000)
        waitForRendering(page)
        for (const item of [rename, findChild(batch, "sourceName"), findChild(batch, "destinationName")]) {
            const frame = item.mapToItem(page, 0, 0, item.width, item.height)
            verify(frame.x >= 0 && frame.x + frame.width <= page.width - page.padding + 0.5,
                   item.objectName + " lies inside the page: " + JSON.stringify(frame))
        }
        compare(findChild(batch, "destinationName").text, name)
        const shown = findChild(batch, "destinationName").shownText
        verify(shown !== name && shown.endsWith("2026.png"), "the long name is cut to fit, its end kept: " + shown)
    }

    function test_aBatchCutShortIsMarkedInterrupted() {
        const cut = ViewModelLab.newId()
        const model = ViewModelLab.started({ onboardingCompleted: true })
        ViewModelLab.apply(model, { history: moves(1).concat(moves(2, cut, "planned")) })
        const page = open(model)
        const newest = batchRow(page, 0)
        compare(newest.id, cut)
        const mark = child(newest, "interruptedMark")
        compare(mark.visible, true)
        compare(mark.text, "Bị gián đoạn")
        compare(child(batchRow(page, 1), "interruptedMark").visible, false)
    }

    // A sorting run of two files was cut short as the program ended, before it moved either: History
    // counts them as not moved yet, not as failures, and the recovery says so naming them. The next
    // start's tray offers them again; once that run has moved them, History counts them as moved by it.
    function test_aBatchCutShortCountsItsFilesAsNotMovedUntilALaterRunMovesThem() {
        const model = ViewModelLab.onDisk({ files: ["a.png", "b.png", "c.png"], projects: ["Lumen"],
                                            interrupted: ["a.png", "b.png"] })
        compare(model.messages, ["Bị gián đoạn trước khi tới lượt: 2 tệp (a.png, b.png) vẫn ở chỗ cũ, chưa thay đổi gì."])
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.emptyDeck.scan()
        tryCompare(model.quickMove, "operationCount", 2, 20000)
        tryCompare(model, "busy", false, 20000)
        compare(model.history.startNotice.text, "Lượt sắp xếp trước bị gián đoạn: đã chuyển 0 tệp, còn 2 tệp chưa chuyển. "
                + "Bấm “Sắp xếp” để chuyển nốt, hoặc “Bỏ lựa chọn” để bỏ qua.")
        const page = open(model)
        tryCompare(child(page, "batchList"), "count", 1, 20000)
        const cut = batchRow(page, 0)
        compare(child(cut, "interruptedMark").visible, true)
        compare(cut.counts.map(item => item.text), ["2 chưa chuyển"])
        compare(cut.counts.some(item => item.failure), false)
        const cutId = cut.id

        ViewModelLab.runQuickMove(model)
        verify(!ViewModelLab.exists(model, "Inbox/a.png") && !ViewModelLab.exists(model, "Inbox/b.png"))
        tryCompare(child(page, "batchList"), "count", 2, 20000)
        const finished = batchRow(page, 1)
        compare(finished.id, cutId)
        compare(finished.counts.map(item => item.text), ["2 đã chuyển ở lượt sau"])
        compare(child(finished, "interruptedMark").visible, true)
        compare(batchRow(page, 0).counts.map(item => item.text), ["2 đã chuyển"])
    }

    // What a start finished on its own for an undo cut short is told once, in one line, on the batch it
    // is about and in the sorting page's notice, with the journal's own notice; a later answer keeps
    // the batch's line and tells nothing new.
    function test_aStartTellsWhatItFinishedOnTheBatchAndInTheSortingNotice() {
        const undo = ViewModelLab.newId()
        const model = ViewModelLab.started({ onboardingCompleted: true })
        const removed = "Đã xóa 126 thư mục trống (Post1, Post2, Post3, Post4, Post5 và 121 thư mục trống khác) "
                + "mà lần hoàn tác bị gián đoạn chưa kịp xóa."
        const unread = "Nhật ký thao tác tệp có phần không đọc được (đã giữ lại trong /d/journal.json.log.unread). "
                + "Các lượt chạy gần đây có thể không có trong Lịch sử nên không hoàn tác được từ Kivo; tệp vẫn ở "
                + "nơi lượt chạy đã để."
        ViewModelLab.apply(model, { history: moves(2).concat(moves(2, undo)),
                                    recovery: [{ batch: undo, text: removed }, { text: unread }] })
        const page = open(model)
        const noted = batchRow(page, 0)
        compare(noted.id, undo)
        compare(child(noted, "note").visible, true)
        compare(child(noted, "note").text, removed)
        compare(child(batchRow(page, 1), "note").visible, false)
        const sorting = createTemporaryObject(playgroundComponent, testCase, { viewModel: model })
        verify(sorting)
        const row = child(sorting, "startNoticeRow")
        tryCompare(row, "visible", true, 5000)
        compare(child(row, "noticeText").text, removed + "\n" + unread)

        ViewModelLab.apply(model, { issues: [] })
        compare(model.history.startNotice.text, removed + "\n" + unread, "no second telling, nor a lost one")
        compare(child(batchRow(page, 0), "note").text, removed)
    }

    // A rename reviewed in the plan sheet whose new name another file took before it ran: the run
    // refuses it, and the sheet opens again with it and its reason instead of dropping the user's
    // choice; the alert names the file. Once the name is free again, it runs.
    function test_aRenameTheRunRefusedOpensAgainWithItsReason() {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.suggestSortName = false
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        ViewModelLab.renameMoved(model, "Lumen-Social-Post15.png")
        tryCompare(model.review, "hasPlan", true, 20000)
        const planned = row(model.review.checkList, 0)
        compare(planned.issue, "")
        const taken = planned.destinationPath.slice(ViewModelLab.folder(model).length + 1)
        ViewModelLab.writeFile(model, taken, "another file took the name")
        ViewModelLab.runPlan(model)

        compare(model.review.hasPlan, true)
        compare(model.review.checkList.count, 1)
        const again = row(model.review.checkList, 0)
        compare(again.sourceName, "poster.png")
        compare(again.destinationName, "Lumen-Social-Post15.png")
        compare(again.issue, "Name conflict: Lumen-Social-Post15.png already exists. Nothing was overwritten.")
        compare(Translator.kivoMessageVietnamese(model.error.text),
                "poster.png: Trùng tên: Lumen-Social-Post15.png đã tồn tại. Chưa ghi đè tệp nào.")
        model.dismissError()

        ViewModelLab.removeFile(model, taken)
        sorting.emptyDeck.scan()
        tryCompare(model, "busy", false, 20000)
        compare(row(model.review.checkList, 0).issue, "")
        ViewModelLab.runPlan(model)
        compare(model.review.hasPlan, false)
        verify(ViewModelLab.exists(model, taken))
    }

    // Kivo renamed the sorted file in a later batch: the undo of the sorting names the file and that
    // batch as this page dates it, and offers to undo that batch first; once it is, the sorting undoes.
    function test_anUndoBlockedByALaterRenameOffersToUndoThatBatchFirst() {
        const model = ViewModelLab.onDisk({ files: ["poster.png"], projects: ["Lumen"] })
        const sorting = createTemporaryObject(sortingComponent, testCase, { viewModel: model })
        sorting.card.choose(sorting.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        ViewModelLab.runQuickMove(model)
        ViewModelLab.renameMoved(model, "Lumen-Social-Post15.png")
        tryCompare(model.review, "hasPlan", true, 20000)
        ViewModelLab.runPlan(model)
        const page = open(model)
        tryCompare(child(page, "batchList"), "count", 2, 20000)
        const renamed = batchRow(page, 0)
        const sorted = batchRow(page, 1)
        const renamedWhen = renamed.dateText + " " + renamed.timeText
        const sortedId = sorted.id

        sorted.expanded = true
        child(sorted, "undoBatch").clicked()
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        tryCompare(model, "busy", false, 20000)
        const tray = createTemporaryObject(trayComponent, testCase, { viewModel: model, review: sorting.review })
        const list = child(tray, "trayList")
        tryCompare(list, "count", 1, 20000)
        let row = list.itemAtIndex(0)
        compare(child(row, "issue").text,
                "Chưa hoàn tác được " + row.sourceName + ": lượt " + renamedWhen
                + " đã chuyển hoặc đổi tên tệp này sau đó. Hãy hoàn tác lượt đó trước.")
        compare(child(tray, "executeButton").enabled, false)
        const undoFirst = child(row, "undoLaterBatch")
        compare(undoFirst.visible, true)
        compare(undoFirst.text, "Hoàn tác lượt đó trước")

        undoFirst.clicked()
        tryCompare(model, "busy", false, 20000)
        tryCompare(list, "count", 1, 20000)
        tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).sourceName === "Lumen-Social-Post15.png", 20000)
        row = list.itemAtIndex(0)
        compare(child(row, "undoLaterBatch").visible, false)
        tryCompare(child(tray, "executeButton"), "enabled", true, 20000)
        ViewModelLab.runQuickMove(model)
        // The sorting's undo, which gave way, is offered again, named by the date History gives it.
        compare(model.quickMove.undoBatchText, sortedId)
        compare(model.quickMove.notice.text, "Đã hoàn tác 1 tệp. Giờ có thể hoàn tác lượt " + sorted.dateText + " "
                + sorted.timeText + " bạn chọn lúc đầu: bấm “Hoàn tác”.")

        model.navigation.pageName = "History"
        tryCompare(child(page, "batchList"), "count", 3, 20000)
        const again = batchRow(page, 2)
        compare(again.id, sortedId)
        again.expanded = true
        child(again, "undoBatch").clicked()
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        tryCompare(model, "busy", false, 20000)
        tryVerify(() => list.itemAtIndex(0) && child(list.itemAtIndex(0), "issue").text === "", 20000)
        tryCompare(child(tray, "executeButton"), "enabled", true, 20000)
        // The tray goes before the sorting page whose review it shows, as it does inside that page.
        tray.destroy()
        wait(0)
    }
}
