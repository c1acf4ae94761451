import QtQuick
import QtTest
import Kivo
import KivoTesting

// The studio's preview panel, its inline rename form and the batch rename tool, on the studio page:
// which texts show when, the two modes, the numbering note, and a folder renamed file by file with
// Return over the real engine on disk.
TestCase {
    id: testCase

    name: "StudioPreviewPanel"
    when: windowShown
    visible: true
    width: 1000
    height: 760

    Component {
        id: pageComponent
        StudioView {
            width: 1000
            height: 760
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // The page over the lab's engine with Lumen's files; Lumen chosen unless `project` is false.
    function openPage(options, project, width) {
        const model = ViewModelLab.started(Object.assign({
            projects: ["Lumen"],
            inventory: { project: 0, files: ["Export/a.png", "Export/b.png", "Export/c.png"] }
        }, options || {}))
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model, width: width || 1000 })
        verify(page)
        if (project !== false) {
            page.page.selectProjectById(ViewModelLab.projectId(model, 0))
            tryCompare(page.page, "recordCount", 3, 20000)
        }
        waitForRendering(page)
        return { model: model, page: page, state: page.page, panel: child(page, "previewPane") }
    }

    function shownText(panel, name) {
        const item = findChild(panel, name)
        return item && item.visible ? item.text : null
    }

    // Each row: what is done to the page, then the panel's texts (null: not shown).
    function test_visibleTexts_data() {
        return [
            { tag: "thumbnail", project: true, act: state => {},
              advanced: "Nâng cao", details: "Chi tiết", inline: false, path: false, quick: true, undo: null },
            { tag: "advanced", project: true, act: state => state.inspector.toggleAdvanced(),
              advanced: "Ẩn nâng cao", details: "Chi tiết", inline: true, path: false, quick: true, undo: null },
            { tag: "details after advanced", project: true, act: state => { state.inspector.toggleAdvanced(); state.inspector.toggleDetails() },
              advanced: "Nâng cao", details: "Ẩn chi tiết", inline: false, path: true, quick: true, undo: null },
            { tag: "details off again", project: true, act: state => { state.inspector.toggleDetails(); state.inspector.toggleDetails() },
              advanced: "Nâng cao", details: "Chi tiết", inline: false, path: false, quick: true, undo: null },
            { tag: "without a project", project: false, act: state => {},
              advanced: null, details: "Chi tiết", inline: false, path: false, quick: false, undo: null },
            { tag: "undo offered", project: true, canUndoTrash: true, act: state => {},
              advanced: "Nâng cao", details: "Chi tiết", inline: false, path: false, quick: true, undo: "Hoàn tác xóa" },
        ]
    }

    function test_visibleTexts(data) {
        const options = data.project ? {} : { files: ["Ready", "Probably"] }
        const shown = openPage(options, data.project)
        if (data.canUndoTrash)
            ViewModelLab.apply(shown.model, { canUndoTrash: true })
        data.act(shown.state)
        waitForRendering(shown.page)
        const panel = shown.panel
        verify(shown.state.inspector.previewID !== "")
        compare(child(panel, "filePreview").visible, true)
        compare(shownText(panel, "advancedButton"), data.advanced)
        compare(shownText(panel, "detailsButton"), data.details)
        compare(child(panel, "inlineArea").visible, data.inline)
        compare(child(panel, "detailsArea").visible, data.path)
        compare(child(panel, "thumbnail").visible, !data.inline && !data.path)
        compare(findChild(panel, "quickRename") !== null, data.quick)
        compare(shownText(panel, "undoTrash"), data.undo)
        compare(child(panel, "openButton").text, "Mở tệp")
        compare(child(panel, "fileName").text, shown.state.inspector.previewFile.name)
        if (data.path)
            compare(child(panel, "fullPath").text, shown.state.inspector.previewFile.path)
    }

    // The pane is narrower than the rename editor's buttons side by side: they wrap instead of
    // running past the pane's edge.
    function test_theRenameEditorStaysInsideThePane() {
        const shown = openPage({}, true, 900)
        const editor = child(shown.panel, "quickRename")
        waitForRendering(shown.page)
        compare(child(editor, "scanButton").visible, true)
        for (const name of ["nameField", "suggestButton", "scanButton", "applyButton"]) {
            const item = child(editor, name)
            if (!item.visible)
                continue
            const right = item.mapToItem(shown.panel, item.width, 0).x
            verify(right <= shown.panel.width, name + " ends at " + right + " in a pane " + shown.panel.width + " wide")
        }
    }

    // Over the real engine and real files: the panel draws the very picture the tile beside it
    // draws, a picture and a PDF's first page alike, across the panel's picture area.
    function test_thePanelShowsThePictureTheTileShows_data() {
        return [
            { tag: "PNG moodboard", name: "moodboard.png", format: "PNG", width: 640, height: 480,
              color: Qt.rgba(240 / 255, 120 / 255, 40 / 255, 1) },
            { tag: "JPEG", name: "photo.jpg", format: "JPEG", width: 480, height: 640,
              color: Qt.rgba(240 / 255, 120 / 255, 40 / 255, 1) },
            { tag: "PDF", name: "brief.pdf", format: "PDF", width: 595, height: 842, color: Qt.rgba(1, 0, 0, 1) },
        ]
    }

    function test_thePanelShowsThePictureTheTileShows(data) {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Lumen", [])
        const path = ViewModelLab.writePicture(model, "Projects/Lumen/Export/" + data.name, data.format,
                                               data.width, data.height, 3600)
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        const state = page.page
        state.selectProjectById(id)
        tryCompare(state, "recordCount", 1, 20000)
        state.inspector.previewID = path
        const panel = child(page, "previewPane")
        tryVerify(() => findChild(panel, "previewThumbnail") !== null, 20000)
        const thumbnail = child(panel, "previewThumbnail")
        tryCompare(thumbnail.loader, "hasImage", true, 20000, "the panel's picture of " + data.name)
        compare(child(thumbnail, "caption").visible, false)
        const area = child(panel, "imageArea")
        verify(area.height > 60, "a picture area " + area.height + " high")
        compare(thumbnail.width, area.width)
        compare(thumbnail.height, area.height)
        // The picture is drawn, not only loaded: the middle of the area has the file's colour.
        const centre = area.mapToItem(page, area.width / 2, area.height / 2)
        tryVerify(() => {
            const shot = grabImage(page)
            const middle = shot.pixel(Math.floor(centre.x), Math.floor(centre.y))
            return Math.abs(middle.r - data.color.r) < 0.05 && Math.abs(middle.g - data.color.g) < 0.05
                   && Math.abs(middle.b - data.color.b) < 0.05
        }, 20000, "the middle of the picture area shows " + data.name)
        // The tile of the same file, left of the panel, shows it too.
        const panelLeft = panel.mapToItem(page, 0, 0).x
        tryVerify(() => {
            const shot = grabImage(page)
            let drawn = 0
            for (let y = 0; y < shot.height; y += 4) {
                for (let x = 0; x < panelLeft; x += 4) {
                    const pixel = shot.pixel(x, y)
                    if (Math.abs(pixel.r - data.color.r) < 0.05 && Math.abs(pixel.g - data.color.g) < 0.05
                        && Math.abs(pixel.b - data.color.b) < 0.05)
                        ++drawn
                }
            }
            return drawn > 40
        }, 20000, "the tile's picture of " + data.name)
    }

    // At the page sizes of the smallest window and of the default one (less the sidebar), every row
    // of the panel, the rename editor's field and buttons included, lies inside the panel, and the
    // panel inside the page.
    function test_everyRowStaysInsideThePanel_data() {
        return [ { tag: "smallest window", width: 780 - 209, height: 540 - 40 },
                 { tag: "default window", width: 1100 - 209, height: 780 - 40 } ]
    }

    function test_everyRowStaysInsideThePanel(data) {
        const model = ViewModelLab.started({ projects: ["Lumen"],
                                             inventory: { project: 0, files: ["Export/moodboard.png", "Export/b.png"] } })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model, width: data.width,
                                                                     height: data.height })
        verify(page)
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", 2, 20000)
        const panel = child(page, "previewPane")
        tryVerify(() => findChild(panel, "quickRename") !== null, 20000)
        const editor = child(panel, "quickRename")
        compare(child(editor, "scanButton").visible, true)
        waitForRendering(page)
        const pageRight = panel.mapToItem(page, panel.width, 0).x
        verify(pageRight <= page.width + 0.5, "the panel ends at " + pageRight + " in a page " + page.width + " wide")
        // A scroll bar is shown only while the rows need it, and nothing lies under it.
        const scroll = child(panel, "fileScroll")
        const bar = findChild(scroll, "scrollBar")
        compare(bar.visible, scroll.contentHeight > scroll.height, "the scroll bar follows the rows' height")
        const end = bar.visible ? bar.mapToItem(panel, 0, 0).x : panel.width
        const names = ["fileName", "facts", "actions", "openButton", "trashButton", "modes", "advancedButton",
                       "detailsButton", "quickRename", "nameField", "suggestButton", "scanButton", "applyButton"]
        for (const name of names) {
            const item = child(panel, name)
            if (!item.visible)
                continue
            const left = item.mapToItem(panel, 0, 0).x
            const right = item.mapToItem(panel, item.width, 0).x
            verify(left >= 0 && right <= end + 0.5,
                   name + " spans " + left + "–" + right + " in a panel " + panel.width + " wide, ending at " + end)
        }
    }

    // In the smallest window the panel scrolls, so that its last row can be reached; a long name
    // shows its start, its number and its extension.
    function test_theLastRowIsReachedInTheSmallestWindow() {
        const longName = "Bản thiết kế poster Tết 2027 phiên bản cuối cùng gửi khách duyệt lần 12.png"
        const model = ViewModelLab.started({ projects: ["Lumen"], inventory: { project: 0, files: ["Export/" + longName] } })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model, width: 780 - 209, height: 540 - 40 })
        verify(page)
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", 1, 20000)
        const panel = child(page, "previewPane")
        tryVerify(() => findChild(panel, "quickRename") !== null, 20000)
        waitForRendering(page)

        const name = child(panel, "fileName")
        compare(name.text, longName)
        const shown = child(name, "editor").text
        verify(shown.indexOf("…") > 0 && shown.endsWith("12.png"), shown)

        const scroll = child(panel, "fileScroll")
        verify(scroll.contentHeight > scroll.height, "the rows need more than the panel's height")
        scroll.contentY = scroll.contentHeight - scroll.height
        waitForRendering(page)
        const modes = child(panel, "modes")
        const top = modes.mapToItem(panel, 0, 0).y
        const bottom = modes.mapToItem(panel, 0, modes.height).y
        verify(top >= 0 && bottom <= panel.height + 0.5, "the last row spans " + top + "–" + bottom + " in a panel "
               + panel.height + " high")
        const details = child(panel, "detailsButton")
        mouseClick(details)
        compare(page.page.inspector.inspectorDetails, true, "and it answers a click")
    }

    function test_trashButtonNamesTheFile() {
        const shown = openPage()
        const button = child(shown.panel, "trashButton")
        compare(button.text, "Xóa")
        compare(button.Accessible.name, "Đưa " + shown.state.inspector.previewFile.name + " vào Thùng rác")
    }

    function test_emptyPanelOffersTheUndoOnlyWhenThereIsOne() {
        const shown = openPage()
        shown.state.inspector.previewID = ""
        const empty = child(shown.panel, "emptyPreview")
        compare(empty.visible, true)
        compare(child(shown.panel, "filePreview").visible, false)
        compare(child(shown.panel, "emptyUndoTrash").visible, false)
        ViewModelLab.apply(shown.model, { canUndoTrash: true })
        compare(child(shown.panel, "emptyUndoTrash").visible, true)
        compare(child(shown.panel, "emptyUndoTrash").text, "Hoàn tác xóa")
    }

    function test_theNumberingNoteWantsTwoSelectedFiles_data() {
        return [{ tag: "none", selected: 0, note: false }, { tag: "one", selected: 1, note: false },
                { tag: "two", selected: 2, note: true }]
    }

    function test_theNumberingNoteWantsTwoSelectedFiles(data) {
        const shown = openPage()
        shown.model.studioSectionName = "Batch Rename"
        const tool = child(shown.page, "StudioRenameTool")
        tryCompare(tool, "visible", true)
        const files = ["/home/me/Projects/Lumen/Export/a.png", "/home/me/Projects/Lumen/Export/b.png"]
        shown.state.files.selected = files.slice(0, data.selected)
        shown.state.naming.autoNumber = false
        compare(child(tool, "duplicateNote").visible, data.note)
        compare(child(tool, "reviewBatchButton").text, "Duyệt " + data.selected + " tên mới")
        shown.state.naming.autoNumber = true
        compare(child(tool, "duplicateNote").visible, false)
        compare(child(tool, "startStepper").visible, true)
    }

    function test_theBatchToolWithoutAFolder() {
        const shown = openPage()
        shown.model.studioSectionName = "Batch Rename"
        const tool = child(shown.page, "StudioRenameTool")
        compare(child(tool, "folderHint").visible, true)
        compare(child(tool, "rememberButton").enabled, false)
        compare(child(tool, "reviewBatchButton").enabled, false)
        shown.state.selectFolder("Export")
        compare(child(tool, "folderHint").visible, false)
        compare(child(tool, "rememberButton").enabled, true)
        compare(child(tool, "namePreview").text, "Lumen-Export-Tep.png")
        child(tool, "purposeField").text = ""
        child(tool, "purposeField").textEdited()
        compare(child(tool, "namePreview").text, "Job-Mục đích-Chi tiết.png")
        compare(child(tool, "rememberButton").enabled, false)
    }

    // The batch tool's review button, off, says why right under it: three waiting files chosen with
    // numbering on and no project, two of the project's files under "Tất cả thư mục", none chosen in
    // a folder, a rule that makes no name; on, it says nothing.
    function test_aReviewButtonThatIsOffSaysWhy_data() {
        const lumen = "/home/me/Projects/Lumen/Export/"
        return [
            { tag: "the waiting files", project: false, folder: "",
              selected: ["/home/me/Desktop/a.png", "/home/me/Desktop/b.png", "/home/me/Desktop/c.png"],
              reason: "Chọn một dự án ở trên: đổi tên hàng loạt đặt tên theo mẫu của một thư mục trong dự án." },
            { tag: "all folders", project: true, folder: "", selected: [lumen + "a.png", lumen + "b.png"],
              reason: "Chọn một thư mục con ở trên (không phải “Tất cả thư mục”): mỗi thư mục có mẫu tên riêng." },
            { tag: "nothing chosen", project: true, folder: "Export", selected: [],
              reason: "Chọn tệp bên dưới để đặt tên mới." },
            { tag: "a dot in the detail", project: true, folder: "Export", selected: [lumen + "a.png"], detail: "Post.2",
              reason: "Nhập đủ Job, mục đích và chi tiết; không dùng dấu chấm hoặc ký tự đường dẫn." },
            { tag: "ready", project: true, folder: "Export", selected: [lumen + "a.png", lumen + "b.png"], reason: "" },
        ]
    }

    function test_aReviewButtonThatIsOffSaysWhy(data) {
        const shown = openPage(data.project ? {} : { waitingNames: ["a.png", "b.png", "c.png"] }, data.project)
        shown.model.studioSectionName = "Batch Rename"
        const tool = child(shown.page, "StudioRenameTool")
        tryCompare(tool, "visible", true)
        if (data.folder !== "")
            shown.state.selectFolder(data.folder)
        shown.state.files.selected = data.selected
        shown.state.naming.autoNumber = true
        if (data.detail)
            shown.state.naming.draftField("detail", data.detail)
        const button = child(tool, "reviewBatchButton")
        compare(button.text, "Duyệt " + data.selected.length + " tên mới")
        compare(button.enabled, data.reason === "")
        const reason = child(tool, "reviewBlockedReason")
        compare(reason.text, data.reason)
        compare(reason.visible, data.reason !== "")
        if (data.reason !== "") {
            waitForRendering(shown.page)
            const under = reason.mapToItem(tool, 0, 0).y
            const buttonBottom = button.mapToItem(tool, 0, button.height).y
            verify(under >= buttonBottom - 0.5 && under - buttonBottom < 12, "right under the button")
            verify(reason.mapToItem(tool, reason.width, 0).x >= button.mapToItem(tool, button.width, 0).x - 0.5,
                   "ending where the button ends")
        }
    }

    // Over the real engine: a project folder with three files in Export, renamed one after the
    // other by pressing Return twice in the form.
    function onDiskPage(dryRun) {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"], dryRun: dryRun })
        for (const name of ["a.png", "b.png", "c.png"])
            ViewModelLab.writeFile(model, "Projects/Lumen/Export/" + name, "", 3600)
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        const state = page.page
        state.selectProjectById(model.projectList.get(0).id)
        tryCompare(state, "recordCount", 3, 20000)
        state.selectFolder("Export")
        waitForRendering(page)
        const panel = child(page, "previewPane")
        mouseClick(child(panel, "advancedButton"))
        const form = child(panel, "StudioInlineRename")
        // The switch lies below the fold of the form's short scrolling area.
        const numbering = child(form, "autoNumberSwitch")
        numbering.toggle()
        numbering.toggled()
        compare(state.naming.autoNumber, true)
        return { model: model, page: page, state: state, panel: panel, form: form }
    }

    function pressReturn(form) {
        const field = child(form, "detailField")
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
    }

    // Return twice for each file, the focus left where the first Return put it: the field gets it
    // back whenever the view model's work ends.
    function test_aFolderRenamedFileByFileWithReturn() {
        const shown = onDiskPage(false)
        const form = shown.form
        const renamed = []
        child(form, "detailField").forceActiveFocus()
        for (let i = 0; i < 3; ++i) {
            const before = shown.state.inspector.previewFile.name
            compare(child(form, "reviewButton").visible, true, "each file starts in the editing state")
            compare(child(form, "expectedName").text, "Lumen-Export-Tep" + (i + 1) + ".png")
            keyClick(Qt.Key_Return)
            tryCompare(shown.state.inspector, "hasInlinePlan", true, 20000)
            tryCompare(shown.model, "busy", false, 20000)
            compare(child(form, "planTarget").text, "→ Lumen-Export-Tep" + (i + 1) + ".png")
            compare(child(form, "confirmButton").text, "Đổi tên & tệp tiếp")
            compare(child(form, "confirmButton").enabled, true)
            tryCompare(child(form, "detailField"), "activeFocus", true)
            keyClick(Qt.Key_Return)
            tryVerify(() => !shown.model.busy && !shown.state.inspector.hasInlinePlan, 20000)
            renamed.push(before)
            verify(!ViewModelLab.exists(shown.model, "Projects/Lumen/Export/" + before))
            verify(ViewModelLab.exists(shown.model, "Projects/Lumen/Export/Lumen-Export-Tep" + (i + 1) + ".png"))
        }
        compare(renamed.slice().sort(), ["a.png", "b.png", "c.png"])
        compare(shown.state.inspector.reachedEnd, true)
        compare(child(shown.panel, "emptyPreview").visible, true)
        compare(shown.state.inspector.inlineExpanded, true)
    }

    // In simulation the run keeps the plan and says in the form, as the plan sheet does, that nothing
    // changed and what a real run would do: no alert, and the file keeps its name.
    function test_aDryRunRenameKeepsThePlanAndSaysWhatARealRunWouldDo() {
        const shown = onDiskPage(true)
        const form = shown.form
        const first = shown.state.inspector.previewID
        const name = shown.state.inspector.previewFile.name
        pressReturn(form)
        tryCompare(shown.state.inspector, "hasInlinePlan", true, 20000)
        tryCompare(shown.model, "busy", false, 20000)
        compare(child(form, "confirmButton").text, "Chạy thử tên mới")
        const notice = child(form, "dryRunNotice")
        verify(!notice.visible)
        pressReturn(form)
        tryVerify(() => notice.visible, 20000)
        tryCompare(shown.model, "busy", false, 20000)
        compare(notice.text, "Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\n" + name
                + " → Lumen / Export / Lumen-Export-Tep1.png\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các "
                + "lựa chọn này.")
        verify(!shown.model.error.shown, "no alert")
        compare(shown.state.inspector.hasInlinePlan, true)
        compare(child(form, "confirmButton").enabled, true, "the same choices can run again")
        compare(shown.state.inspector.previewID, first)
        verify(ViewModelLab.exists(shown.model, first))

        // Reviewed again, the plan is another one: what the simulation said goes.
        child(form, "reviewAgainButton").clicked()
        tryCompare(shown.model, "busy", false, 20000)
        verify(!notice.visible)
    }

    // The compact rename editor's "Thử tên" in simulation: the file keeps its name, no alert, and the
    // editor says what a real run would do until the name is changed.
    function test_theEditorsTrialRenameSaysWhatARealRunWouldDo() {
        const shown = onDiskPage(true)
        mouseClick(child(shown.panel, "advancedButton")) // back to the picture and the editor
        tryVerify(() => findChild(shown.panel, "quickRename") !== null, 20000)
        const editor = child(shown.panel, "quickRename")
        const first = shown.state.inspector.previewID
        const name = shown.state.inspector.previewFile.name
        editor.editor.name = "Lumen-Poster.png"
        const apply = child(editor, "applyButton")
        compare(apply.text, "Thử tên")
        const notice = child(editor, "dryRunNotice")
        verify(!notice.visible)
        mouseClick(apply)
        tryVerify(() => notice.visible, 20000)
        tryCompare(shown.model, "busy", false, 20000)
        compare(notice.text, "Mô phỏng xong, chưa thay đổi tệp nào. Khi chạy thật, Kivo sẽ đổi tên 1 tệp:\n" + name
                + " → Lumen / Export / Lumen-Poster.png\nChuyển sang Thao tác thật rồi bấm lại để chạy đúng các "
                + "lựa chọn này.")
        verify(!shown.model.error.shown, "no alert")
        verify(ViewModelLab.exists(shown.model, first))
        verify(!ViewModelLab.exists(shown.model, "Projects/Lumen/Export/Lumen-Poster.png"))
        editor.editor.name = "Lumen-Poster2.png"
        verify(!notice.visible, "about the name it ran with")
    }

    function test_aChangedPartDisablesTheConfirmButton() {
        const shown = onDiskPage(false)
        const form = shown.form
        pressReturn(form)
        tryCompare(shown.state.inspector, "hasInlinePlan", true, 20000)
        tryCompare(shown.model, "busy", false, 20000)
        compare(child(form, "confirmButton").enabled, true)
        const field = child(form, "detailField")
        field.forceActiveFocus()
        keyClick(Qt.Key_B)
        compare(child(form, "confirmButton").enabled, false)
        compare(child(form, "expectedName").text, "Lumen-Export-Tepb1.png")
        // Return reviews again instead of renaming.
        keyClick(Qt.Key_Return)
        tryCompare(child(form, "planTarget"), "text", "→ Lumen-Export-Tepb1.png", 20000)
        tryCompare(shown.model, "busy", false, 20000)
        verify(!ViewModelLab.exists(shown.model, "Projects/Lumen/Export/Lumen-Export-Tepb1.png"))
    }
    // Over the real engine: pictures in Lumen's Working folder are named as work files by the smart
    // rename, not as exports, and the panel's rename editor then keeps each name it gave.
    function test_theSmartRenameNamesWorkFilesTheEditorKeeps() {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"] })
        const sources = ["post 15.png", "launch party.png"].map(
                            name => ViewModelLab.writePicture(model, "Projects/Lumen/Working/" + name, "PNG", 40, 30, 3600))
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        const state = page.page
        state.selectProjectById(model.projectList.get(0).id)
        tryCompare(state, "recordCount", 2, 20000)
        state.files.selected = sources
        const button = child(page, "smartRenameButton")
        tryCompare(button, "visible", true)
        mouseClick(button)
        tryVerify(() => model.review.hasPlan && !model.busy, 20000)
        const rows = model.review.checkList
        compare(rows.count, 2)
        const named = []
        for (let i = 0; i < rows.count; ++i)
            named.push(rows.get(i).destinationName)
        compare(named.sort(), ["Lumen-LaunchParty-WF.png", "Lumen-Post15-WF.png"])
        ViewModelLab.runPlan(model)
        for (const name of named)
            verify(ViewModelLab.exists(model, "Projects/Lumen/Working/" + name), name)
        const folder = ViewModelLab.folder(model) + "/Projects/Lumen/Working/"
        for (const name of named) {
            state.inspector.previewID = folder + name
            tryVerify(() => state.inspector.previewInRecords && state.inspector.previewFile.name === name, 20000, name)
            // A new editor is made for each file shown, and proposes as it appears.
            const editor = child(page, "quickRename").editor
            compare(editor.notice.text, "Tên đã đúng cấu trúc rồi!", name)
            tryCompare(editor, "ocrBusy", false, 20000)
            compare(editor.name, name)
            compare(child(child(page, "quickRename"), "applyButton").enabled, false, name)
        }
    }
}
