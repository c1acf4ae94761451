import QtQuick
import QtTest
import Kivo
import KivoTesting

// The studio's file grid and filter bar over the lab's view models: the 300-tile cap with select all
// over the whole list, the empty list, the smart rename, the grid without selection, tiles made only
// near the visible part of the pane, and the kind menu and filter popover.
TestCase {
    id: testCase

    name: "StudioFileGrid"
    when: windowShown
    visible: true
    width: 900
    height: 700

    // Two clicks closer than the desktop's double-click time (400 ms unless set) make a double click.
    readonly property int doubleClickGap: 500

    Component {
        id: pageComponent
        StudioView {
            width: 900
            height: 700
        }
    }

    Component {
        id: paneComponent
        Flickable {
            id: pane

            required property KivoViewModel viewModel
            required property StudioPage page
            required property StudioFiles files
            property bool selectable: true
            property alias grid: grid

            width: 700
            height: 600
            contentWidth: width
            contentHeight: grid.implicitHeight
            clip: true

            StudioFileGrid {
                id: grid
                width: pane.width
                viewModel: pane.viewModel
                page: pane.page
                files: pane.files
                source: "filtered"
                selectable: pane.selectable
                viewport: pane
            }
        }
    }

    Component {
        id: stateComponent
        StudioPage {}
    }

    function names(count, folder) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push((folder || "") + "file " + i + ".png")
        return list
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // The page showing the first project's files once they arrived.
    function openProject(files) {
        const model = ViewModelLab.started({ projects: ["Lumen"], inventory: { project: 0, files: files } })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", files.length)
        waitForRendering(page)
        return { model: model, page: page, grid: child(page, "timelineGrid") }
    }

    function test_moreThan300FilesGetAllSelected() {
        const shown = openProject(names(301))
        const grid = shown.grid
        compare(grid.gridState.count, 301)
        compare(grid.gridState.tileCount, 300)
        compare(grid.gridState.rows.count, 300)
        compare(child(grid, "capNotice").visible, true)
        compare(child(grid, "capNotice").text, "Hiện 300 tệp đầu; Chọn tất cả áp dụng cho cả 301 tệp đã lọc.")
        const button = child(grid, "selectAllButton")
        compare(button.text, "Chọn tất cả")
        compare(child(grid, "gridCount").text, "0/301")
        mouseClick(button)
        compare(shown.page.page.files.selectedCount, 301)
        compare(child(grid, "gridCount").text, "301/301")
        compare(button.text, "Bỏ chọn tất cả")
        wait(doubleClickGap)
        mouseClick(button)
        compare(shown.page.page.files.selectedCount, 0)
    }

    function test_selectAllLeavesIdsOutsideTheList() {
        const shown = openProject(["a.png", "b.pdf"])
        const state = shown.page.page
        state.files.selected = ["/elsewhere/kept.png"]
        const button = child(shown.grid, "selectAllButton")
        mouseClick(button)
        compare(state.files.selected.length, 3)
        compare(child(shown.grid, "gridCount").text, "3/2")
        wait(doubleClickGap)
        mouseClick(button)
        compare(state.files.selected, ["/elsewhere/kept.png"])
    }

    function test_emptyList() {
        const shown = openProject([])
        const grid = shown.grid
        compare(child(grid, "emptyNotice").visible, true)
        compare(child(grid, "selectAllButton").enabled, false)
        compare(child(grid, "gridCount").text, "0/0")
        compare(child(grid, "capNotice").visible, false)
        compare(child(grid, "tiles").visible, false)
    }

    function test_smartRenameNeedsAProjectASelectionAndAnIdleModel() {
        const model = ViewModelLab.started({ projects: ["Lumen"], files: ["Ready", "Ready"] })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        const grid = child(page, "timelineGrid")
        const button = child(grid, "smartRenameButton")
        tryCompare(page.page, "recordCount", 2, 20000)
        page.page.files.selected = ["/home/me/Desktop/file 0.png"]
        compare(button.visible, false, "the waiting files belong to no project")

        ViewModelLab.apply(model, { inventory: { project: 0, files: ["a.png", "b.png"] } })
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", 2, 20000)
        compare(button.visible, false, "nothing selected")
        page.page.files.selected = ["/home/me/Projects/Lumen/a.png", "/elsewhere/x.png"]
        compare(button.visible, true)
        compare(button.text, "Tên (1)")
        compare(button.enabled, true)
        ViewModelLab.beginAction(model)
        compare(button.enabled, false)
        ViewModelLab.finishAction()
    }

    function test_gridWithoutSelection() {
        const model = ViewModelLab.started({ projects: ["Lumen"], inventory: { project: 0, files: ["a.png", "b.png"] } })
        const state = createTemporaryObject(stateComponent, testCase, { viewModel: model })
        state.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(state, "recordCount", 2, 20000)
        const pane = createTemporaryObject(paneComponent, testCase,
                                           { viewModel: model, page: state, files: state.files, selectable: false })
        const grid = pane.grid
        state.files.selected = ["/home/me/Projects/Lumen/a.png"]
        compare(child(grid, "selectAllButton").visible, false)
        compare(child(grid, "smartRenameButton").visible, false)
        compare(child(grid, "gridCount").text, "2 tệp")
        const tile = child(grid, "tile_/home/me/Projects/Lumen/a.png")
        compare(child(tile, "selectionBox").visible, false)
    }

    function test_tilesAreMadeNearTheVisiblePartOnly() {
        const model = ViewModelLab.started({ projects: ["Lumen"], inventory: { project: 0, files: names(300) } })
        const state = createTemporaryObject(stateComponent, testCase, { viewModel: model })
        state.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(state, "recordCount", 300, 20000)
        const pane = createTemporaryObject(paneComponent, testCase, { viewModel: model, page: state, files: state.files })
        const grid = pane.grid
        compare(grid.gridState.tileCount, 300)
        waitForRendering(pane)
        const rowsOnScreen = Math.ceil(pane.height / (grid.tileHeight + 12)) + 2
        verify(grid.builtTiles() > 0)
        verify(grid.builtTiles() <= rowsOnScreen * grid.columns, "built " + grid.builtTiles())
        // The newest file is first; the last tile is the oldest.
        const first = state.inspector.previewID
        verify(findChild(grid, "tile_/home/me/Projects/Lumen/file 0.png"))
        verify(!findChild(grid, "tile_/home/me/Projects/Lumen/file 299.png"))
        pane.contentY = pane.contentHeight - pane.height
        tryVerify(() => findChild(grid, "tile_/home/me/Projects/Lumen/file 299.png"))
        verify(!findChild(grid, "tile_/home/me/Projects/Lumen/file 0.png"))
        verify(grid.builtTiles() <= rowsOnScreen * grid.columns)
        compare(state.inspector.previewID, first)
    }

    function test_openingAndTickingATile() {
        const shown = openProject(["Export/a.png", "b.png"])
        const state = shown.page.page
        state.inspector.reachedEnd = true
        const tileA = child(shown.grid, "tile_/home/me/Projects/Lumen/Export/a.png")
        mouseClick(child(tileA, "openButton"))
        compare(state.inspector.previewID, "/home/me/Projects/Lumen/Export/a.png")
        compare(state.inspector.reachedEnd, false)
        compare(state.files.selectedCount, 0)
        compare(state.naming.renamePurpose, "Export")
        const tileB = child(shown.grid, "tile_/home/me/Projects/Lumen/b.png")
        mouseClick(child(tileB, "selectionBox"))
        compare(state.files.selected, ["/home/me/Projects/Lumen/b.png"])
        compare(state.inspector.previewID, "/home/me/Projects/Lumen/b.png")
        compare(state.naming.renamePurpose, "General")
        compare(tileB.focused, true)
        compare(tileA.focused, false)
        wait(doubleClickGap)
        mouseClick(child(tileB, "selectionBox"))
        compare(state.files.selectedCount, 0)
        compare(state.inspector.previewID, "/home/me/Projects/Lumen/b.png")
    }

    function test_kindMenuEmptiesTheSelectionAndPreviewsTheFirstFile() {
        const shown = openProject(["clip.mp4", "a.png", "b.png"])
        const state = shown.page.page
        const menu = child(shown.page, "kindMenu")
        compare(menu.text, "Loại tệp")
        state.files.quickFilter = "Ảnh"
        state.files.selected = ["/home/me/Projects/Lumen/a.png"]
        state.files.search = "b"
        compare(state.files.selectedCount, 1, "the search keeps the selection")
        state.files.search = ""
        menu.activated("Video")
        compare(state.files.quickFilter, "Video")
        compare(state.files.selectedCount, 0)
        compare(state.inspector.previewID, "/home/me/Projects/Lumen/clip.mp4")
        compare(menu.text, "Video")
        state.files.selected = ["/home/me/Projects/Lumen/clip.mp4"]
        state.files.search = "nothing like it"
        menu.activated("Video")
        compare(state.files.selectedCount, 0, "the same kind empties the selection too")
        compare(state.inspector.previewID, "")
    }

    function test_filterPopover() {
        const shown = openProject(["a.pdf"])
        const state = shown.page.page
        const symbol = child(shown.page, "filterSymbol")
        compare(symbol.name, "slider.horizontal.3")
        state.files.quickFilter = "PDF"
        state.files.search = "a"
        compare(symbol.name, "slider.horizontal.3", "the kind and the search have their own controls")
        mouseClick(child(shown.page, "filterButton"))
        compare(state.files.showsFilters, true)
        const popover = child(shown.page, "filterPopover")
        tryCompare(popover, "opened", true)
        const stepper = child(popover.contentItem, "sizeStepper")
        compare(stepper.text, "Từ 0 MB")
        stepper.stepped(10)
        compare(state.files.minimumMB, 10)
        compare(symbol.name, "slider.horizontal.3.circle.fill")
        state.files.period = "Today"
        mouseClick(child(popover.contentItem, "resetFilters"))
        compare(state.files.period, "All")
        compare(state.files.minimumMB, 0)
        compare(state.files.quickFilter, "Tất cả")
        compare(state.files.search, "a")
        compare(state.files.showsFilters, true, "the popover stays open")
        keyClick(Qt.Key_Escape)
        tryCompare(state.files, "showsFilters", false)
    }
}
