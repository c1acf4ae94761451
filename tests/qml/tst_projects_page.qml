import QtQuick
import QtTest
import Kivo
import KivoTesting

// The projects page over the real engine on a temporary project home, with folder styling written
// into a fake, a file manager that records and, where a test trashes, a Trash of its own: creating,
// trashing, opening in the studio, the menu's calls, the empty states, the columns, the way to the
// sticker studio and a busy view model.
TestCase {
    id: testCase

    name: "ProjectsPage"
    when: windowShown
    visible: true
    width: 900
    height: 700

    Component {
        id: pageComponent
        ProjectsView {
            width: 848
            height: 680
        }
    }

    function page(model) {
        const view = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(view)
        waitForRendering(view)
        return view
    }

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found, name)
        return found
    }

    function idle(model) {
        tryCompare(model, "busy", false, 20000)
    }

    // The grid's cell of the project named `projectName`, made visible.
    function cell(view, projectName) {
        let found = null
        tryVerify(() => {
            for (let i = 0; i < view.grid.count; ++i) {
                const item = view.grid.itemAtIndex(i)
                if (item && item.name === projectName) {
                    found = item
                    return true
                }
            }
            return false
        }, 20000, "a tile for " + projectName)
        return found
    }

    // Opens the tile's menu by its button and picks the entry `entry`.
    function pick(view, projectName, entry) {
        const tile = cell(view, projectName)
        mouseClick(child(tile, "menu:" + projectName))
        const menu = child(tile, "tileMenu")
        tryCompare(menu, "opened", true)
        let item = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i) && menu.itemAt(i).objectName === entry)
                item = menu.itemAt(i)
        }
        verify(item, entry)
        mouseClick(item)
        tryCompare(menu, "visible", false)
    }

    function storedProject(model, projectName) {
        const state = ViewModelLab.stateDocument(model)
        return state.projects.find(project => project.name === projectName)
    }

    function test_creating_a_project() {
        const model = ViewModelLab.onDisk()
        ViewModelLab.grantProjectHome(model)
        idle(model)
        const view = page(model)
        const row = child(view, "createRow")
        const field = child(view, "nameField")
        const create = child(view, "createButton")
        verify(!row.visible)

        mouseClick(child(view, "newProjectButton"))
        verify(row.visible)
        verify(!create.enabled, "no name yet")
        verify(field.activeFocus, "the name is typed at once, without a click in the field")
        for (const key of "Job Moi")
            keyClick(key)
        compare(view.name, "Job Moi")
        verify(create.enabled)

        // Return ends the editing and makes nothing: a project would have been asked of the engine as
        // the key was pressed, and made once it answered.
        keyClick(Qt.Key_Return)
        verify(!field.activeFocus)
        idle(model)
        compare(model.projectList.count, 0)
        verify(!ViewModelLab.exists(model, "Projects/Job Moi"))

        // "Hủy" hides the row and keeps the name.
        mouseClick(child(view, "cancelCreateButton"))
        verify(!row.visible)
        mouseClick(child(view, "newProjectButton"))
        verify(row.visible)
        compare(field.text, "Job Moi")

        // The row empties and hides at once, before the engine has answered.
        mouseClick(create)
        verify(!row.visible)
        compare(view.name, "")
        idle(model)
        tryVerify(() => ViewModelLab.exists(model, "Projects/Job Moi"), 20000, "the folder is made")
        cell(view, "Job Moi")
        compare(child(view, "countLine").text, "1 job")
    }

    function test_create_needs_more_than_white_space() {
        const view = page(ViewModelLab.onDisk())
        mouseClick(child(view, "newProjectButton"))
        const create = child(view, "createButton")
        const cases = [["", false], [" \n ", false], ["\t", false], [" x ", true]]
        for (const [name, enabled] of cases) {
            view.name = name
            compare(create.enabled, enabled, JSON.stringify(name))
        }
    }

    function test_trashing_a_project() {
        const model = ViewModelLab.onDisk({ trash: true })
        const id = ViewModelLab.addProject(model, "Alpha", [])
        const folder = ViewModelLab.projectFolder(model, id)
        // Something inside, which goes along.
        ViewModelLab.answerPanel(model, "Projects/Alpha/Bản nháp")
        const view = page(model)
        const alert = child(view, "trashAlert")

        pick(view, "Alpha", "menuTrash")
        tryCompare(alert, "opened", true)
        const message = child(alert.contentItem, "alertMessage").text
        compare(message, "Alpha\n" + folder + "\n" + DesktopTexts.projectTrashNote)
        mouseClick(child(alert.contentItem, "alertCancelButton"))
        tryCompare(alert, "visible", false)
        compare(view.trashCandidate, null)
        idle(model)
        verify(storedProject(model, "Alpha"))
        verify(ViewModelLab.exists(model, folder))

        // While another action runs the destructive button holds back.
        pick(view, "Alpha", "menuTrash")
        tryCompare(alert, "opened", true)
        const confirm = child(alert.contentItem, "alertButton")
        ViewModelLab.beginAction(model)
        verify(!confirm.enabled)
        ViewModelLab.finishAction()
        idle(model)
        verify(confirm.enabled)

        mouseClick(confirm)
        tryCompare(alert, "visible", false)
        compare(view.trashCandidate, null)
        idle(model)
        const trash = ViewModelLab.trashFolder(model)
        verify(!ViewModelLab.exists(model, folder))
        verify(ViewModelLab.exists(model, trash + "/files/Alpha/Bản nháp"), "the folder and what it holds")
        verify(ViewModelLab.exists(model, trash + "/info/Alpha.trashinfo"))
        compare(storedProject(model, "Alpha"), undefined)
        compare(child(view, "countLine").text, "0 job")
    }

    function test_a_tile_opens_the_project_in_the_studio() {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Alpha", [])
        model.studioSectionName = "Versions"
        const view = page(model)
        const changes = []
        const project = () => changes.push("project:" + model.studioProjectIDText)
        const section = () => changes.push("section:" + model.studioSectionName)
        const shown = () => changes.push("page:" + model.navigation.pageName)
        model.studioProjectIDChanged.connect(project)
        model.studioSectionChanged.connect(section)
        model.navigation.pageChanged.connect(shown)

        const tile = child(cell(view, "Alpha"), "tile:Alpha")
        compare(tile.Accessible.name, "Mở job Alpha")
        mouseClick(tile)
        compare(changes, ["project:" + id, "section:Timeline", "page:Studio"])

        model.studioProjectIDChanged.disconnect(project)
        model.studioSectionChanged.disconnect(section)
        model.navigation.pageChanged.disconnect(shown)
    }

    function test_the_studio_project_as_text() {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Alpha", [])
        model.studioProjectIDText = id
        compare(model.studioProjectIDText, id)
        model.studioProjectIDText = "not an id"
        compare(model.studioProjectIDText, id)
        model.studioProjectIDText = ""
        compare(model.studioProjectIDText, "")
    }

    function test_the_menu_styles_reads_and_shows_the_folder() {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Alpha", [])
        ViewModelLab.addProject(model, "Beta", [])
        const folder = ViewModelLab.projectFolder(model, id)
        const view = page(model)
        const menuButton = child(cell(view, "Alpha"), "menu:Alpha")
        compare(menuButton.Accessible.name, "Tùy chọn Alpha")

        // A folder with neither label nor colour tag gives no colour: nothing is stored.
        let before = ViewModelLab.stateBytes(model)
        pick(view, "Beta", "menuTakeColor")
        idle(model)
        compare(ViewModelLab.stateBytes(model), before)

        // A yellow label is the peach colour.
        ViewModelLab.labelProjectFolder(model, id, 5)
        pick(view, "Alpha", "menuTakeColor")
        idle(model)
        tryVerify(() => storedProject(model, "Alpha").folderColor === "peach", 20000, "the colour is stored")

        // Restoring and restyling change the folder, never the stored projects, and the page says what
        // each did, since it shows only in the file manager.
        before = ViewModelLab.stateBytes(model)
        const notice = child(view, "folderNotice")
        const told = child(notice, "folderNoticeText")
        verify(!notice.visible)
        pick(view, "Alpha", "menuResetIcon")
        verify(!ViewModelLab.folderHasIcon(model, folder))
        compare(ViewModelLab.folderLabel(model, folder), 0)
        verify(notice.visible)
        compare(told.text, "Alpha · ✓ Đã khôi phục icon gốc trong trình quản lý tệp.")
        pick(view, "Alpha", "menuRestyle")
        verify(ViewModelLab.folderHasIcon(model, folder))
        compare(ViewModelLab.folderLabel(model, folder), 5)
        compare(told.text, "Alpha · ✓ Đã đổi màu folder trong trình quản lý tệp thành công!")
        idle(model)
        compare(ViewModelLab.stateBytes(model), before)

        // An immutable folder or a read-only mount: the desktop keeps the icon, the folder refuses the
        // label.
        ViewModelLab.refuseFolderLabels(model, true)
        pick(view, "Alpha", "menuRestyle")
        compare(told.text, "Alpha · ⚠️ Đã đổi icon folder nhưng không ghi được nhãn màu lên thư mục (thư mục chỉ "
                + "cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")
        pick(view, "Alpha", "menuResetIcon")
        compare(told.text, "Alpha · ⚠️ Đã khôi phục icon gốc nhưng không gỡ được nhãn màu khỏi thư mục (thư mục chỉ "
                + "cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")
        // A desktop without folder icons of their own still takes the label; without it too, nothing.
        ViewModelLab.refuseFolderLabels(model, false)
        ViewModelLab.supportFolderIcons(model, false)
        pick(view, "Beta", "menuRestyle")
        compare(told.text, "Beta · ⚠️ Đã ghi nhãn màu lên thư mục, nhưng trình quản lý tệp trên máy này không hỗ trợ "
                + "icon thư mục riêng.")
        ViewModelLab.refuseFolderLabels(model, true)
        pick(view, "Beta", "menuRestyle")
        compare(told.text, "Beta · ⚠️ Không thể đổi màu folder trong trình quản lý tệp.")
        pick(view, "Beta", "menuResetIcon")
        compare(told.text, "Beta · ⚠️ Không thể khôi phục.")
        mouseClick(child(notice, "dismissFolderNotice"))
        verify(!notice.visible)
        ViewModelLab.refuseFolderLabels(model, false)
        ViewModelLab.supportFolderIcons(model, true)

        pick(view, "Alpha", "menuShowFolder")
        compare(ViewModelLab.shownFolders(model), [folder])
        verify(!model.error.shown)

        // Where nothing can show the folder, the user is told so.
        ViewModelLab.refuseShowing(model, true)
        pick(view, "Alpha", "menuShowFolder")
        compare(ViewModelLab.shownFolders(model), [folder, folder])
        verify(model.error.shown)
        compare(Translator.kivoMessageVietnamese(model.problemText), "Không có ứng dụng nào mở được thư mục: " + folder)
    }

    function test_empty_states() {
        const model = ViewModelLab.onDisk()
        const view = page(model)
        const title = child(view, "emptyTitle")
        const choose = child(view, "chooseHomeButton")
        verify(child(view, "emptyState").visible)
        compare(title.text, "Chưa có dự án nào")
        verify(choose.visible)
        compare(child(view, "countLine").text, "0 job")
        mouseClick(choose)
        tryVerify(() => ViewModelLab.panels(model) === 1, 20000, "the folder panel is shown")

        ViewModelLab.addProject(model, "Alpha", [])
        verify(!child(view, "emptyState").visible)
        compare(child(view, "countLine").text, "1 job")

        view.search = "zzz"
        verify(child(view, "emptyState").visible)
        compare(title.text, "Không tìm thấy dự án")
        verify(!choose.visible)
        compare(child(view, "countLine").text, "0 job")
    }

    function test_archived_projects_follow_the_switch() {
        const model = ViewModelLab.onDisk()
        ViewModelLab.addProject(model, "Alpha", [])
        const view = page(model)
        const editor = Qt.createQmlObject("import Kivo; ProjectEditorState {}", testCase)
        editor.viewModel = model
        editor.projectId = model.projectList.get(0).id
        verify(editor.load())
        editor.status = "archived"
        verify(editor.save())
        idle(model)
        tryCompare(view.listing, "count", 0, 20000)
        mouseClick(child(view, "archivedBox"))
        compare(view.showArchived, true)
        compare(view.listing.count, 1)
        editor.destroy()
    }

    function test_columns_follow_the_width() {
        const view = page(ViewModelLab.onDisk())
        // The grid takes the page's width inside its 24-point margins.
        // What the grid lays out, not only what it was told.
        const laidOut = () => Math.floor(view.grid.width / view.grid.cellWidth)
        for (const [width, columns] of [[800, 4], [341, 1], [524, 3], [523, 2]]) {
            view.width = width + 48
            compare(view.grid.columns, columns, "width " + width)
            compare(laidOut(), columns, "laid out at width " + width)
        }
    }

    function test_the_editor_leads_to_the_sticker_studio() {
        const model = ViewModelLab.onDisk()
        ViewModelLab.addProject(model, "Alpha", [])
        const view = page(model)
        const editor = child(view, "ProjectEditor")
        const studio = child(view, "FolderStickerStudioSheet")

        pick(view, "Alpha", "menuEdit")
        tryCompare(editor, "visible", true)
        waitForRendering(editor.contentItem)
        editor.editor.name = "Alpha Neo"
        const banner = child(editor.contentItem, "stickerStudioBanner")
        const scroller = child(editor.contentItem, "scroller")
        scroller.contentY = Math.max(0, Math.min(banner.mapToItem(scroller.contentItem, 0, 0).y - 20,
                                                 scroller.contentHeight - scroller.height))
        mouseClick(banner)
        verify(!studio.visible, "not before the edit sheet has gone")
        tryCompare(editor, "visible", false)
        tryCompare(view, "editingId", "")
        tryCompare(studio, "visible", true, 20000)
        tryVerify(() => studio.studio !== null)
        compare(studio.studio.projectName, "Alpha Neo")
        compare(child(studio.contentItem, "studioSubtitle").text, "Trang trí thư mục “Alpha Neo” theo phong cách riêng")

        mouseClick(child(studio.contentItem, "saveAndCloseButton"))
        tryCompare(studio, "visible", false)
        tryCompare(view, "stickerStudioProject", null)
        // Closing saved the design: the page waits for that save.
        idle(model)

        // From the menu it opens at once, for the stored project.
        pick(view, "Alpha", "menuStickerStudio")
        tryCompare(studio, "visible", true)
        tryVerify(() => studio.studio !== null)
        compare(studio.studio.projectName, "Alpha")
        studio.close()
        tryCompare(view, "stickerStudioProject", null)
    }

    function test_a_busy_view_model_keeps_the_page_still() {
        const model = ViewModelLab.onDisk()
        ViewModelLab.addProject(model, "Alpha", [])
        const view = page(model)
        const tile = child(cell(view, "Alpha"), "tile:Alpha")
        const before = model.navigation.pageName
        ViewModelLab.beginAction(model)
        verify(!tile.enabled)
        verify(!child(view, "newProjectButton").enabled)
        mouseClick(tile)
        compare(model.navigation.pageName, before)
        compare(model.studioProjectIDText, "")
        ViewModelLab.finishAction()
        idle(model)
        verify(tile.enabled)
    }
}
