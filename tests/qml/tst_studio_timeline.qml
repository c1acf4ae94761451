import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting

// The studio's timeline section and grouped lists over the lab's view models: the selection bar and
// the group popover, the recent operations, and the sessions and versions tools with their caps and
// their open groups scrolled through fast.
TestCase {
    id: testCase

    name: "StudioTimeline"
    when: windowShown
    visible: true
    width: 900
    height: 700

    Component {
        id: pageComponent
        StudioView {
            width: 900
            height: 700
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function openProject(files, options) {
        const model = ViewModelLab.started(Object.assign({ projects: ["Lumen"], inventory: { project: 0, files: files } },
                                                         options || {}))
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", files.length)
        waitForRendering(page)
        return page
    }

    function test_selectionBarAndGroupPopover() {
        const page = openProject(["Export/Lumen post 7.png", "b.png"])
        const state = page.page.files
        const bar = child(page, "selectionBar")
        compare(bar.visible, false)
        state.selected = ["/home/me/Projects/Lumen/Export/Lumen post 7.png", "/home/me/Projects/Lumen/b.png"]
        compare(bar.visible, true)
        compare(child(bar, "selectionText").text, "Đã chọn 2 tệp")
        state.groupFolderName = "typed earlier"
        waitForRendering(page)
        mouseClick(child(bar, "groupButton"))
        compare(state.showGroupPopover, true)
        compare(state.groupFolderName, "Post7", "the name is proposed afresh on every opening")
        const popover = child(bar, "groupPopover")
        tryCompare(popover, "opened", true)
        compare(child(popover.contentItem, "groupTitle").text, "Gom 2 tệp vào thư mục")
        const field = child(popover.contentItem, "groupName")
        compare(field.placeholderText, "Tên thư mục (ví dụ: post-15)")
        const confirm = child(popover.contentItem, "groupConfirm")
        state.groupFolderName = "  \n"
        compare(confirm.enabled, false)
        state.groupFolderName = "Post 7"
        compare(confirm.enabled, true)
        mouseClick(child(popover.contentItem, "groupCancel"))
        compare(state.showGroupPopover, false)
        tryCompare(popover, "visible", false)
        compare(state.selectedCount, 2, "cancelling keeps the selection")
    }

    function test_recentOperationsStartCollapsed() {
        const history = []
        for (let i = 0; i < 3; ++i)
            history.push({ batch: ViewModelLab.newId(), type: "move", status: "completed" })
        const page = openProject(["a.png"], { history: history })
        const recent = child(page, "recentOperations")
        compare(recent.title, "Thao tác gần đây")
        compare(recent.expanded, false)
        compare(page.page.files.recentOperations.count, 3)
        verify(page.page.files.recentOperations.get(0).text.startsWith("a2.png · Hoàn tất · "))
        // Each row names the folder its file went to, under its text.
        recent.expanded = true
        waitForRendering(page)
        const row = child(recent, "recentOperation")
        verify(child(row, "operationText").text.startsWith("a2.png · Hoàn tất · "))
        compare(child(row, "operationFolder").text, "Projects/A")
        page.page.files.search = "a1"
        compare(page.page.files.recentOperations.count, 1)
    }

    function test_versionsShowTheFirst100Groups() {
        const files = []
        for (let i = 0; i < 101; ++i)
            files.push("job " + i + " v1.png", "job " + i + " v2.png")
        const page = openProject(files)
        page.viewModel.studioSectionName = "Versions"
        const list = child(page, "versionsList")
        compare(list.groupsState.total, 101)
        compare(list.groupsState.rows.count, 100)
        compare(child(list, "groupCapNotice").visible, true)
        compare(child(list, "groupCapNotice").text, "Hiện 100 nhóm đầu. Dùng bộ lọc để tìm thêm.")
        compare(child(list, "noGroups").visible, false)
        compare(child(list, "caption").text, "Nhóm theo tên. Kivo không tự chọn hoặc xóa phiên bản.")
        const group = child(list, "group_/home/me/Projects/Lumen|job_0")
        compare(group.title, "job_0 · 2 tệp · Lumen")
        compare(child(group, "groupTitle").text, "job_0 · 2 tệp")
        compare(child(group, "groupFolder").text, "Lumen")
        compare(group.expanded, false)
        verify(!findChild(group, "groupGrid"), "no grid before the group opens")
        group.expanded = true
        const grid = child(group, "groupGrid")
        compare(grid.gridState.count, 2)
        compare(child(grid, "gridCount").text, "2 tệp")
        compare(child(grid, "selectAllButton").visible, false)
        compare(child(grid, "smartRenameButton").visible, false)
    }

    // Groups of one time or one name from different folders read apart: each says its folder, and so
    // does each tile, with the project first, in view and not only in the path's tip.
    function test_groupsAndTilesSayTheirFolder_data() {
        return [
            { tag: "sessions", section: "Sessions", list: "sessionsList" },
            { tag: "versions", section: "Versions", list: "versionsList" },
        ]
    }

    function test_groupsAndTilesSayTheirFolder(data) {
        const page = openProject(["Export/Post 15/banner v1.png", "Export/Post 15/banner v2.png",
                                  "Working/banner v1.png", "Working/banner v2.png"])
        page.viewModel.studioSectionName = data.section
        const list = child(page, data.list)
        compare(list.groupsState.total, 2)
        const folders = []
        for (let i = 0; i < list.groupsState.rows.count; ++i)
            folders.push(list.groupsState.rows.get(i).folder)
        folders.sort()
        compare(folders, ["Lumen/Export/Post 15", "Lumen/Working"])
        const shown = []
        for (let i = 0; i < 2; ++i) {
            const group = child(list, "group_" + list.groupsState.rows.get(i).id)
            const line = child(group, "groupFolder")
            compare(line.visible, true)
            shown.push(line.text)
            group.expanded = true
            const grid = child(group, "groupGrid")
            tryVerify(() => grid.builtTiles() === 2)
            const tile = findChild(grid, "tile_" + grid.gridState.rows.get(0).id)
            const folder = child(tile, "folder")
            compare(folder.visible, true)
            compare(folder.text, line.text, "a tile says the folder its group says")
        }
        shown.sort()
        compare(shown, folders)
    }

    function test_sessionsWithoutGroups() {
        const page = openProject(["a.png"])
        page.viewModel.studioSectionName = "Sessions"
        const list = child(page, "sessionsList")
        compare(list.groupsState.total, 1)
        page.page.files.search = "nothing like it"
        compare(list.groupsState.total, 0)
        compare(child(list, "noGroups").visible, true)
        compare(child(list, "noGroups").text, "Chưa có nhóm tệp.")
        compare(child(list, "caption").text, "Nhóm tệp sửa cùng thư mục trong 10 phút.")
        compare(child(list, "groupCapNotice").visible, false)
    }

    // The page restored with its files already there lays the grid out before its final width; the
    // rows that appear later (the selection bar, the smart rename) must still be placed below and
    // beside what was there.
    function test_laterRowsArePlacedAfterTheFirstLayout() {
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: PreviewFixtures.studioScene() })
        waitForRendering(page)
        const rows = child(page, "timelineGrid").gridState.rows
        page.page.files.selected = [rows.get(0).id]
        waitForRendering(page)
        const filters = child(page, "filters")
        const bar = child(page, "selectionBar")
        tryVerify(() => bar.y >= filters.y + filters.height, 20000, "the selection bar sits below the filter bar")
        const selectAll = child(page, "selectAllButton")
        tryVerify(() => child(page, "smartRenameButton").x >= selectAll.x + selectAll.width, 20000,
                  "the smart rename sits beside select all")
    }

    // The tiles made now across the list's open groups.
    function builtTiles(list) {
        let built = 0
        for (let i = 0; i < list.groupsState.rows.count; ++i) {
            const grid = findChild(child(list, "group_" + list.groupsState.rows.get(i).id), "groupGrid")
            if (grid)
                built += grid.builtTiles()
        }
        return built
    }

    // Every group of a long list open, of one to five rows of tiles, flung through from the top to the
    // bottom and back, two panes' heights a step with no frame between the steps, then turned through
    // by the wheel a notch a frame: the pane's content keeps its height and the tiles made stay those
    // of a few rows, however many groups are open above and below.
    function test_openGroupsScrollAtAnySpeedWithFewTiles() {
        const files = []
        for (let i = 0; i < 60; ++i) {
            for (let v = 1; v <= 1 + (i % 5) * 4; ++v)
                files.push("job " + i + " v" + v + ".png")
        }
        const page = openProject(files)
        page.viewModel.studioSectionName = "Versions"
        const list = child(page, "versionsList")
        verify(list.groupsState.rows.count > 40, list.groupsState.rows.count + " groups")
        for (let i = 0; i < list.groupsState.rows.count; ++i)
            child(list, "group_" + list.groupsState.rows.get(i).id).expanded = true
        const pane = child(page, "toolPane")
        // The open grids settle on their columns.
        let height = -1
        tryVerify(() => {
            const settled = pane.contentHeight === height
            height = pane.contentHeight
            waitForRendering(page)
            return settled
        }, 20000, "the open groups settle")
        const columns = child(list, "groupGrid").columns
        verify(height > 40 * pane.height, height + " for " + list.groupsState.rows.count + " groups")

        let most = 0
        const look = (where) => {
            compare(pane.contentHeight, height, "the content's height " + where)
            most = Math.max(most, builtTiles(list))
        }
        for (let y = 0; y <= height; y += 2 * pane.height) {
            pane.contentY = Math.min(y, height - pane.height)
            wait(0)
            look("at " + y)
        }
        for (let y = height; y >= 0; y -= 2 * pane.height) {
            pane.contentY = Math.max(0, y - pane.height)
            wait(0)
            look("at " + y)
        }
        for (let notch = 0; notch < 40; ++notch) {
            mouseWheel(pane, 200, 300, 0, -120)
            waitForRendering(page)
            look("after " + (notch + 1) + " notches")
        }
        verify(pane.contentY > 0, "the wheel scrolled")
        verify(builtTiles(list) > 0, "tiles where the pane shows")
        verify(most <= 12 * columns, most + " tiles at most in " + columns + " columns")
    }
}
