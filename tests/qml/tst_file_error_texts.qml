import QtQuick
import QtTest
import Kivo
import KivoTesting

// What the sorting page says, over the real engine on temporary folders, when a file is no longer
// where a staged move or an offered undo expects it: the interface's own words, naming the file,
// never the system's English text.
TestCase {
    id: testCase

    name: "FileErrorTexts"
    when: windowShown
    visible: true
    width: 960
    height: 900

    readonly property string gone: ": Không tìm thấy tệp hoặc thư mục; có thể nó đã bị xóa, đổi tên hoặc chuyển đi"

    Component {
        id: pageComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 960
            height: 900
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function open(files, projects) {
        Platform.reduceMotion = true
        const model = ViewModelLab.onDisk({ files: files, projects: projects })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        const state = page.page
        tryCompare(state.card, "hasCard", true, 20000)
        tryCompare(state.shelf.projects, "count", projects.length, 20000)
        return { model: model, page: page, state: state }
    }

    function stage(deck, project) {
        let id = ""
        for (let index = 0; index < deck.state.shelf.projects.count; ++index) {
            if (deck.state.shelf.projects.get(index).name === project)
                id = deck.state.shelf.projects.get(index).id
        }
        verify(id !== "", project)
        const before = deck.model.quickMove.operationCount
        deck.state.card.choose(id)
        tryCompare(deck.model.quickMove, "operationCount", before + 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
    }

    function test_aStagedFileDeletedBeforeTheRunIsNamed() {
        const deck = open(["Tet2027_banner_1200x628 (1).jpg"], ["Alpha"])
        stage(deck, "Alpha")
        ViewModelLab.removeFile(deck.model, "Inbox/Tet2027_banner_1200x628 (1).jpg")
        ViewModelLab.runQuickMove(deck.model)
        const error = child(deck.page, "errorLine")
        tryCompare(error, "visible", true, 20000)
        compare(error.text, "Tet2027_banner_1200x628 (1).jpg" + gone)
    }

    function test_anUndoOfAFileRenamedSinceNamesIt() {
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        // The name the move gives the file, which its undo will look for.
        const movedName = deck.model.quickMove.checkList.get(0).destinationName
        ViewModelLab.runQuickMove(deck.model)
        const batch = deck.model.quickMove.undoBatchText
        verify(batch !== "")
        // Kivo itself gives the sorted file another name afterwards.
        ViewModelLab.renameMoved(deck.model, "Alpha-Moi.png")
        ViewModelLab.runPlan(deck.model)
        verify(ViewModelLab.exists(deck.model, "Projects/Alpha/Export/Alpha-Moi.png"))

        deck.model.history.prepareUndoBatch(batch)
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        mouseClick(child(deck.page, "reviewToggle"))
        const tray = child(deck.page, "reviewTray")
        tryVerify(() => findChild(tray, "reviewRow " + movedName) !== null, 20000, "the undo row")
        const row = findChild(tray, "reviewRow " + movedName)
        compare(row.type, "undo")
        const issue = child(row, "issue")
        compare(issue.visible, true)
        // The later batch that took the file is named by its date and time, which the test cannot know.
        verify(issue.text.startsWith("Chưa hoàn tác được " + movedName + ": lượt "), issue.text)
        verify(issue.text.endsWith(" đã chuyển hoặc đổi tên tệp này sau đó. Hãy hoàn tác lượt đó trước."), issue.text)
    }
}
