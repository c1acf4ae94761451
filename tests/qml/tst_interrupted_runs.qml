import QtQuick
import QtTest
import Kivo
import KivoTesting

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
        verify(ViewModelLab.exists(model, "Projects/Lumen/Working/Lumen-Post-Banner12.png"))
        const history = createTemporaryObject(historyComponent, testCase, { viewModel: model })
        const list = child(history, "batchList")
        tryCompare(list, "count", 2, 20000)
        compare([batchRow(list, 0).counts.map(item => item.text), batchRow(list, 1).counts.map(item => item.text)],
                [["7 đổi tên"], ["5 đổi tên", "7 đã đổi tên ở lượt sau"]])

        history.destroy()
        wait(50) // gone from above the sorting page
        mouseClick(child(row, "dismissStartNotice"))
        compare(notice.visible, false)
        compare(row.visible, false)
        compare(model.history.startNotice.shown, false)
        verify(sessionText(model).indexOf("\"notices\"") < 0, "put away for good")
    }
}
