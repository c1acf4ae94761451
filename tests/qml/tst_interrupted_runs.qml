import QtQuick
import QtTest
import Kivo
import KivoTesting
import "waits.js" as Waits

// Runs the program did not see to their end, told after the restart where the user looks: the studio,
// where the rename was asked for, and the sorting page, over the real engine on a data folder left as
// a kill mid-run leaves it.
TestCase {
    id: testCase

    name: "InterruptedRuns"
    when: windowShown
    visible: true
    width: 960
    height: 800

    Component {
        id: studioComponent
        StudioView {
            width: 960
            height: 700
        }
    }
    Component {
        id: playgroundComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 960
            height: 800
        }
    }
    Component {
        id: historyComponent
        HistoryView {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 700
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

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function batchRow(list, index) {
        // The list makes its rows when it next lays out, which a model that just changed may not have
        // reached yet.
        tryVerify(() => {
            list.positionViewAtIndex(index, ListView.Beginning)
            return list.itemAtIndex(index) !== null
        }, 5000)
        return list.itemAtIndex(index)
    }

    // The saved session's bytes as text (its member names are ASCII).
    function sessionText(model) {
        const bytes = new Uint8Array(ViewModelLab.fileBytes(ViewModelLab.folder(model) + "/../Kivo/workspace.json"))
        let text = ""
        for (let i = 0; i < bytes.length; ++i)
            text += String.fromCharCode(bytes[i])
        return text
    }

    function names(count) {
        const list = []
        for (let i = 1; i <= count; ++i)
            list.push("draft" + (i < 10 ? "0" : "") + i + ".png")
        return list
    }

    // The studio renamed twelve files through the plan sheet and the program was killed right after the
    // fifth rename. After the restart's scan the sheet is back with the seven renames left, and the
    // studio and the sorting page both say how far the run got, in the words of renames; once the rest
    // has run, History counts them as renamed by the later run. Put away, the notice leaves both pages
    // and the saved session.
    function test_aStudioRenameKilledMidwayIsToldOnTheStudioAndTheSortingPage() {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"], renamed: names(12), renameKilledAt: 5 })
        const told = "Lượt đổi tên trước bị gián đoạn: đã đổi tên 5 tệp, còn 7 tệp chưa đổi tên. "
                + "Các tệp còn lại ở đây để làm nốt."
        compare(model.studioSectionName, "Batch Rename")
        const studio = createTemporaryObject(studioComponent, testCase, { viewModel: model })
        verify(studio)
        // The window's first scan, once the studio has loaded the project's files.
        tryCompare(model, "busy", false, 20000)
        model.scan()
        tryCompare(model, "busy", false, 20000)

        compare(model.review.hasPlan, true, "the sheet comes back")
        compare(model.review.checkList.count, 7)
        compare(model.review.resumedNotice.text, told, "the sheet says why it is back")
        compare(model.review.leftByRun, true, "and asks before it is closed")
        const notice = child(studio, "startNotice")
        tryCompare(notice, "visible", true, 5000)
        compare(child(notice, "noticeText").text, told)
        verify(ViewModelLab.exists(model, "Projects/Lumen/Working/Lumen-Post-Banner5.png"))
        verify(ViewModelLab.exists(model, "Projects/Lumen/Working/draft06.png"))

        const sorting = createTemporaryObject(playgroundComponent, testCase, { viewModel: model })
        verify(sorting)
        const row = child(sorting, "startNoticeRow")
        tryCompare(row, "visible", true, 5000)
        compare(child(row, "noticeText").text, told)

        ViewModelLab.runPlan(model)
        compare(model.review.hasPlan, false)
        const ran = "Lượt đổi tên trước bị gián đoạn sau khi đã đổi tên 5 tệp."
        tryCompare(child(notice, "noticeText"), "text", ran, 5000, "the rest is no longer there to finish")
        compare(child(row, "noticeText").text, ran)
        verify(ViewModelLab.exists(model, "Projects/Lumen/Working/Lumen-Post-Banner12.png"))
        const history = createTemporaryObject(historyComponent, testCase, { viewModel: model })
        const list = child(history, "batchList")
        tryCompare(list, "count", 2, 20000)
        compare([batchRow(list, 0).counts.map(item => item.text), batchRow(list, 1).counts.map(item => item.text)],
                [["7 đổi tên"], ["5 đổi tên", "7 đã đổi tên ở lượt sau"]])

        // Gone from above the sorting page.
        Waits.destroy(testCase, history)
        mouseClick(child(row, "dismissStartNotice"))
        compare(notice.visible, false)
        compare(row.visible, false)
        compare(model.history.startNotice.shown, false)
        verify(sessionText(model).indexOf("\"noticeLines\"") < 0, "put away for good")
    }

    // The sheet the restart brings back with the renames the run never reached: "Đóng" asks first, and
    // says those files were never tried rather than refused.
    function test_closingTheRestOfACutShortRenameSaysItWasNeverTried() {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"], renamed: names(3), renameKilledAt: 1 })
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        verify(window)
        tryCompare(model.review, "hasPlan", true, 20000)
        tryCompare(model, "busy", false, 20000)
        const sheet = child(window, "planSheet")
        tryCompare(sheet, "visible", true)
        const view = child(sheet.contentItem, "PlanView")
        // Why the sheet is back, told over the main window first, is told again in the sheet.
        const told = child(view, "errorAlert")
        tryCompare(told, "opened", true)
        compare(child(told.contentItem, "alertMessage").text, "Lượt đổi tên trước bị gián đoạn: đã đổi tên 1 tệp, còn "
                + "2 tệp chưa đổi tên. Các tệp còn lại ở đây để làm nốt.")
        child(told.contentItem, "alertButton").clicked()
        tryCompare(told, "opened", false)

        const question = child(view, "closeQuestion")
        child(view, "closeButton").clicked()
        tryCompare(question, "opened", true)
        compare(child(question.contentItem, "alertMessage").text, "Lượt đổi tên trước bị gián đoạn khi chưa làm tới "
                + "2 tệp (draft02.png, draft03.png). Đóng lúc này sẽ bỏ các thay đổi đó; tệp vẫn ở nguyên chỗ cũ.")
        child(question.contentItem, "alertButton").clicked()
        tryCompare(sheet, "visible", false)
        compare(model.review.hasPlan, false)
        verify(ViewModelLab.exists(model, "Projects/Lumen/Working/draft02.png"), "dropped, the file stays")
    }

    // Dropping the rest of the cut-short rename ("Bỏ thay đổi") leaves only how far the run got, on both
    // pages and in the saved session.
    function test_aDroppedRestLeavesOnlyWhatTheRunDid() {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"], renamed: names(8), renameKilledAt: 5 })
        const studio = createTemporaryObject(studioComponent, testCase, { viewModel: model })
        tryCompare(model, "busy", false, 20000)
        model.scan()
        tryCompare(model, "busy", false, 20000)
        compare(model.review.hasPlan, true)
        const notice = child(studio, "startNotice")
        tryCompare(child(notice, "noticeText"), "text", "Lượt đổi tên trước bị gián đoạn: đã đổi tên 5 tệp, còn 3 tệp "
                   + "chưa đổi tên. Các tệp còn lại ở đây để làm nốt.", 5000)

        model.review.dismiss() // the sheet's "Bỏ thay đổi"
        const left = "Lượt đổi tên trước bị gián đoạn sau khi đã đổi tên 5 tệp."
        compare(child(notice, "noticeText").text, left)
        const sorting = createTemporaryObject(playgroundComponent, testCase, { viewModel: model })
        const row = child(sorting, "startNoticeRow")
        tryCompare(row, "visible", true, 5000)
        compare(child(row, "noticeText").text, left)
        verify(sessionText(model).indexOf(utf8("làm nốt")) < 0, "the session keeps only what stays true")
        verify(sessionText(model).indexOf(utf8(left)) >= 0)
    }

    // A sorting run the journal lost after two of its three moves: the start finds them on the disk,
    // records them and offers their undo, and the tray holds the third. Once the tray is dropped
    // ("Bỏ lựa chọn") the tray's line says only what the run did; once the batch is undone the
    // recovered line no longer offers the undo, here, on the batch in History and after a restart.
    function test_aRecoveredBatchStopsOfferingWhatWasDone() {
        const model = ViewModelLab.onDisk({ files: ["a.png", "b.png", "c.png", "d.png"], projects: ["Lumen"],
                                            interrupted: ["a.png", "b.png", "c.png"], lostMoved: 2 })
        const sorting = createTemporaryObject(playgroundComponent, testCase, { viewModel: model })
        tryCompare(model, "busy", false, 20000)
        model.scan()
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        tryCompare(model, "busy", false, 20000)
        const row = child(sorting, "startNoticeRow")
        tryCompare(row, "visible", true, 5000)
        const text = child(row, "noticeText")
        const scroller = child(sorting, "scroller")
        const top = row.mapToItem(scroller, 0, 0).y
        verify(top >= 0 && top + row.height <= scroller.height, "seen whole where the page opens, at " + top)
        tryCompare(child(sorting, "deck"), "visible", true, 20000) // d.png waits on its card
        verify(top < child(sorting, "deck").mapToItem(scroller, 0, 0).y, "above the deck")
        const lines = () => text.text.split("\n")
        compare(lines().length, 2)
        const recovered = lines()[0]
        verify(recovered.startsWith("Nhật ký đã mất lượt chạy này, nhưng Kivo tìm thấy 2 tệp"), recovered)
        verify(recovered.endsWith("ghi lại vào Lịch sử; có thể hoàn tác lượt này."), recovered)
        compare(lines()[1], "Lượt sắp xếp trước bị gián đoạn: đã chuyển 2 tệp, còn 1 tệp chưa chuyển. "
                + "Bấm “Sắp xếp” để chuyển nốt, hoặc “Bỏ lựa chọn” để bỏ qua.")

        model.quickMove.cancel() // "Bỏ lựa chọn"
        compare(lines(), [recovered, "Lượt sắp xếp trước bị gián đoạn sau khi đã chuyển 2 tệp."])

        model.history.prepareUndoBatch(model.quickMove.undoBatchText)
        tryCompare(model.quickMove, "operationCount", 2, 20000)
        ViewModelLab.runQuickMove(model)
        verify(ViewModelLab.exists(model, "Inbox/a.png") && ViewModelLab.exists(model, "Inbox/b.png"), "undone")
        const found = recovered.replace("; có thể hoàn tác lượt này.", ".")
        tryCompare(text, "text", [found, "Lượt sắp xếp trước bị gián đoạn sau khi đã chuyển 2 tệp."].join("\n"), 5000)
        verify(sessionText(model).indexOf(utf8("có thể hoàn tác")) < 0, "nor does the saved session")
        const owed = new Uint8Array(ViewModelLab.fileBytes(ViewModelLab.folder(model) + "/../Kivo/notices.json"))
        verify(owed.length === 0 || String.fromCharCode(...owed).indexOf(utf8("có thể hoàn tác")) < 0,
               "and the engine owes it no more")

        const history = createTemporaryObject(historyComponent, testCase, { viewModel: model })
        const list = child(history, "batchList")
        tryCompare(list, "count", 2, 20000)
        compare(child(batchRow(list, 1), "note").text, found, "the batch's row says the same")
    }

    // A text's UTF-8 bytes as characters, as sessionText reads the session.
    function utf8(text) {
        return unescape(encodeURIComponent(text))
    }
}
