import QtQuick
import QtTest
import Kivo
import KivoTesting

// The rename editor under the top card of the sorting page, over the real engine and the real text
// recognition: renaming with Return, a trial rename in simulation, the chips of a card without a project, the
// recognition button and a change of category.
TestCase {
    id: testCase

    name: "QuickRenameEditor"
    when: windowShown
    visible: true
    width: 900
    height: 900

    Component {
        id: pageComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 900
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // The sorting page over files in a watched inbox, with its rename editor open.
    function open(options) {
        const model = ViewModelLab.onDisk(options)
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        tryCompare(page.page.card, "hasCard", true, 20000)
        mouseClick(child(page, "renameButton"))
        const editor = child(page, "quickRenameEditor")
        waitForRendering(editor)
        return { model: model, page: page, editor: editor, state: editor.editor }
    }

    function test_returnRenamesTheFile() {
        const run = open({ files: ["a.png"] })
        compare(run.state.name, "a.png")
        compare(child(run.editor, "applyButton").text, "Đổi tên")
        compare(child(run.editor, "applyButton").enabled, false)
        const field = child(run.editor, "nameField")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const letter of "poster.png")
            keyClick(letter)
        compare(run.state.name, "poster.png")
        compare(child(run.editor, "applyButton").enabled, true)
        keyClick(Qt.Key_Return)
        tryCompare(run.model, "busy", false, 20000)
        tryVerify(() => ViewModelLab.exists(run.model, "Inbox/poster.png"), 20000)
        verify(!ViewModelLab.exists(run.model, "Inbox/a.png"))
        verify(run.model.feedbackId !== "")
    }

    // In simulation the button tries the name: nothing is renamed, no alert is shown, and the editor
    // says what a real run would do, as the plan sheet does.
    function test_aTrialRenameSaysWhatARealRunWouldDo() {
        const run = open({ files: ["a.png"], dryRun: true })
        compare(child(run.editor, "applyButton").text, "Thử tên mới")
        run.state.name = "poster.png"
        const notice = child(run.editor, "dryRunNotice")
        verify(!notice.visible)
        mouseClick(child(run.editor, "applyButton"))
        tryVerify(() => notice.visible, 20000)
        tryCompare(run.model, "busy", false, 20000)
        compare(notice.text, "Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\n"
                + "a.png → Inbox / poster.png\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các lựa chọn này.")
        verify(!run.model.error.shown, "no alert")
        verify(ViewModelLab.exists(run.model, "Inbox/a.png"))
        verify(!ViewModelLab.exists(run.model, "Inbox/poster.png"))
    }

    function test_chipsWithoutAProject() {
        const run = open({ files: ["summer post 15.pdf"], projects: ["Lumen"] })
        verify(!run.page.page.card.hasSuggestion)
        verify(child(run.editor, "projectChips").visible)
        compare(child(run.editor, "suggestButton").enabled, false)
        compare(findChild(run.editor, "scanButton").visible, false)
        mouseClick(child(run.editor, "chip_Lumen"))
        compare(run.state.namingProject, run.state.chips.get(0).id)
        verify(run.state.name !== "summer post 15.pdf")
        compare(child(run.editor, "suggestButton").enabled, true)
        compare(child(run.editor, "notice").text, "Gợi ý tên chuẩn hóa viết hoa · bạn có thể sửa trước khi đổi.")

        // Another category proposes again.
        run.state.name = "typed.pdf"
        run.page.page.card.category = run.page.page.card.category === "Export" ? "Working" : "Export"
        verify(run.state.name !== "typed.pdf")
    }
}
