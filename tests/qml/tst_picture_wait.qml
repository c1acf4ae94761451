import QtQuick
import QtTest
import Kivo
import KivoTesting

// A picture the user picks is read off the interface's thread: the window keeps drawing while an
// 8000 × 8000 PNG loads, the sheet that waits for it says so and lets no click, wheel turn or key
// through to its controls, and a refusal names its file where the user looks, gone after a later
// pick is taken. Over the real engine on a temporary project home.
TestCase {
    id: testCase

    name: "PictureWait"
    when: windowShown
    visible: true
    width: 960
    height: 720

    Component {
        id: studioViewComponent
        FolderStickerStudioView {
            width: 930
            height: 690
            studio: StickerStudio {}
        }
    }
    Component {
        id: editorComponent
        ProjectEditor {}
    }

    // The moments the window was drawn, while `counting`.
    property bool counting: false
    property var frames: []

    Connections {
        target: testCase.Window.window
        function onFrameSwapped() {
            if (testCase.counting)
                testCase.frames.push(ViewModelLab.steadyMs())
        }
    }

    function cleanup() {
        counting = false
        frames = []
    }

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found, name)
        return found
    }

    function openStudio() {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Atlas", [])
        tryCompare(model, "busy", false, 20000)
        const view = createTemporaryObject(studioViewComponent, testCase)
        view.studio.viewModel = model
        view.studio.startWithProject(id)
        view.studio.onAppear()
        view.studio.activeTab = "Ảnh riêng"
        waitForRendering(view)
        return { model: model, view: view, studio: view.studio }
    }

    function test_a_huge_own_sticker_loads_while_the_window_draws_and_nothing_gets_through() {
        const run = openStudio()
        const studio = run.studio
        const path = ViewModelLab.writeLargePicture(run.model, "poster 8000.png", 8000, 8000)
        ViewModelLab.answerImagePanel(run.model, path)

        counting = true
        mouseClick(child(run.view, "uploadSticker"))
        verify(studio.pictureLoad.loading, "the pick came back before its picture was read")
        compare(studio.pictureLoad.fileName, "poster 8000.png")
        const wait = child(run.view, "pictureWait")
        verify(wait.visible)

        // Everything the user does meanwhile lands on the wait, whatever lies under it: the header's
        // random design, the upload button again, the side panel's wheel, the keys.
        const random = child(run.view, "randomButton")
        mouseClick(random)
        mouseDoubleClickSequence(random)
        mouseClick(child(run.view, "uploadSticker"))
        mouseWheel(child(run.view, "customStickerUploadView"), 10, 10, 0, -240)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(studio.canvas.stickers.count, 0)
        compare(ViewModelLab.imagePanels(run.model), 1, "no second panel")

        tryCompare(wait, "veiled", true, 20000)
        compare(child(wait, "pictureWaitText").text, "Đang đọc ảnh “poster 8000.png”…")
        tryCompare(studio.pictureLoad, "loading", false, 120000)
        const whileLoading = frames.length
        counting = false

        // The window was drawn all along, not once at the end.
        verify(whileLoading >= 5, "frames drawn while the picture loaded: " + whileLoading)
        tryCompare(wait, "visible", false)
        compare(studio.canvas.stickers.count, 1, "only the picture chosen, and nothing the clicks hit")
        compare(studio.canvas.stickers.get(0).customImageData.byteLength,
                ViewModelLab.fileBytes(path).byteLength)
        const face = child(run.view, "stickerPainting")
        tryCompare(face, "kind", "picture")
        verify(face.contentWidth > 0)

        // The controls answer again.
        mouseClick(random)
        verify(studio.canvas.stickers.count >= 2)
    }

    // The panel closes under the pointer: the second click of a double click on its "Mở" lands on
    // nothing, however quickly a small picture is in.
    function test_a_click_right_after_a_quick_pick_lands_on_nothing() {
        const run = openStudio()
        const wait = child(run.view, "pictureWait")
        // A double click's time longer than any reading of a small picture here takes.
        wait.holdMs = 60000
        ViewModelLab.answerImagePanel(run.model, ViewModelLab.writePicture(run.model, "logo.png", "PNG", 60, 40))
        mouseClick(child(run.view, "uploadSticker"))
        tryCompare(run.studio.pictureLoad, "loading", false, 20000)
        compare(run.studio.canvas.stickers.count, 1)
        verify(wait.visible)
        verify(!wait.waiting, "nothing is shown once the picture is in")
        mouseClick(child(run.view, "randomButton"))
        compare(run.studio.canvas.stickers.count, 1)

        wait.holdMs = 1
        tryCompare(wait, "visible", false)
        mouseClick(child(run.view, "randomButton"))
        verify(run.studio.canvas.stickers.count >= 2)
    }

    // A refusal shows once, with its file's name and one warning mark; a later pick that is taken
    // clears it.
    function test_a_refused_pick_is_named_and_cleared_by_a_later_one() {
        const run = openStudio()
        const studio = run.studio
        ViewModelLab.writeFile(run.model, "notes.png", "plain text, not a picture")
        ViewModelLab.answerImagePanel(run.model, ViewModelLab.folder(run.model) + "/notes.png")
        mouseClick(child(run.view, "uploadSticker"))
        tryCompare(studio.pictureLoad, "loading", false, 20000)
        const notice = child(run.view, "notice")
        verify(notice.visible)
        compare(child(run.view, "noticeText").text, "Không đọc được ảnh “notes.png”: tệp hỏng hoặc không phải ảnh.")
        compare(child(run.view, "noticeIcon").name, "exclamationmark.circle.fill")
        tryCompare(child(run.view, "pictureWait"), "visible", false)

        ViewModelLab.answerImagePanel(run.model, ViewModelLab.writePicture(run.model, "logo.png", "PNG", 60, 40))
        mouseClick(child(run.view, "uploadSticker"))
        tryCompare(studio.canvas.stickers, "count", 1, 20000)
        verify(!notice.visible, "the refusal is gone with the pick that was taken")
    }

    // The project editor waits for its picture the same way, and a refused one is named under the
    // folder preview, in sight, however far down the picture button was.
    function test_the_project_picture_waits_and_its_refusal_is_named_in_sight() {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Alpha", [])
        const sheet = createTemporaryObject(editorComponent, testCase, { viewModel: model, projectId: id })
        sheet.show()
        tryCompare(sheet, "visible", true)
        waitForRendering(sheet.contentItem)
        const scroller = child(sheet.contentItem, "scroller")
        const choose = child(sheet.contentItem, "chooseArtwork")
        const reveal = () => {
            scroller.contentY = Math.max(0, Math.min(choose.mapToItem(scroller.contentItem, 0, 0).y - 20,
                                                     scroller.contentHeight - scroller.height))
        }

        ViewModelLab.writeFile(model, "ghi chú.txt", "not a picture")
        ViewModelLab.answerImagePanel(model, ViewModelLab.folder(model) + "/ghi chú.txt")
        reveal()
        verify(scroller.contentY > 0, "the button lies below the fold")
        mouseClick(choose)
        tryCompare(sheet.editor, "artworkLoading", false, 20000)
        const error = child(sheet.contentItem, "artworkError")
        compare(error.text, "“ghi chú.txt”: Không trích xuất được hình ảnh.")
        tryVerify(() => {
            const top = error.mapToItem(scroller, 0, 0).y
            return error.visible && top >= 0 && top + error.height <= scroller.height
        }, 5000, "the refusal is in sight")

        const path = ViewModelLab.writeLargePicture(model, "poster 8000.png", 8000, 8000)
        ViewModelLab.answerImagePanel(model, path)
        tryCompare(child(sheet.contentItem, "pictureWait"), "visible", false)
        reveal()
        mouseClick(choose)
        verify(sheet.editor.artworkLoading)
        compare(sheet.editor.artworkLoadingName, "poster 8000.png")
        verify(child(sheet.contentItem, "pictureWait").visible)
        // "Lưu" under the wait and Return, which saves, reach nothing.
        mouseClick(child(sheet.contentItem, "saveButton"))
        sheet.requestActivate()
        tryVerify(() => sheet.active, 20000, "the sheet takes the keys")
        keyClick(Qt.Key_Return)
        verify(sheet.visible)
        tryCompare(sheet.editor, "artworkLoading", false, 120000)
        verify(sheet.editor.hasArtwork)
        compare(error.visible, false)
    }
}
