import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// The tools page in the real main window over the real engine, at the window's default size and at
// its smallest: the preview panel shows its picture and every one of its controls can be reached,
// and it keeps exactly that layout after every tool has been opened once, and after another page
// and back.
TestCase {
    id: testCase

    name: "StudioLayout"
    when: windowShown
    visible: true
    width: 200
    height: 200

    Component {
        id: windowComponent
        DetailsWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            shell: ShellRequests {}
        }
    }

    readonly property var tools: ["Timeline", "Subjob Groups", "Sessions", "Versions", "References", "Delivery",
        "Rules", "Batch Rename", "Forgotten", "AI Suggestions", "Duplicates"]
    // The preview panel's controls, by name.
    readonly property var panelControls: ["nameField", "suggestButton", "scanButton", "applyButton", "openButton",
        "trashButton", "advancedButton", "detailsButton"]

    function cleanup() {
        Platform.reduceMotion = false
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function settle(window) {
        // Each round asks for a frame: a still window draws none, and the wait would last its whole
        // timeout.
        for (let round = 0; round < 3; ++round) {
            window.update()
            waitForRendering(window.contentItem)
        }
    }

    function studioPage(window) {
        const pages = child(window.contentItem, "pages")
        let page = null
        tryVerify(() => (page = pages.currentItem ? pages.currentItem.item : null) !== null
                  && page.objectName === "StudioView" && !pages.busy, 20000, "the tools page")
        return page
    }

    // The window at `size` on the tools page for the project Alpha, its picture previewed.
    // `more` pictures of Alpha's besides, for a file grid longer than the pane, and `posts` named
    // as parts of one post, for a group card in the sub-job groups tool.
    function open(size, more, posts) {
        const model = ViewModelLab.onDisk({ files: ["brief.txt"], projects: ["Alpha"] })
        ViewModelLab.writePicture(model, "Projects/Alpha/Export/cover.png", "PNG", 800, 600, 3600)
        ViewModelLab.writePicture(model, "Projects/Alpha/Export/poster.pdf", "PDF", 400, 600, 7200)
        const extra = more || 0
        for (let index = 0; index < extra; ++index)
            ViewModelLab.writePicture(model, "Projects/Alpha/Export/shot " + index + ".png", "PNG", 80, 60, 3600)
        const grouped = posts || 0
        for (let index = 0; index < grouped; ++index)
            ViewModelLab.writePicture(model, "Projects/Alpha/Export/alpha-post-2024061501-anh" + (index + 1) + ".png", "PNG", 80, 60, 3600)
        Platform.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase,
                                             { viewModel: model, width: size.width, height: size.height })
        verify(window)
        tryCompare(window, "visible", true)
        tryCompare(model, "busy", false, 20000)
        model.navigation.pageName = "Studio"
        let page = studioPage(window)
        const alpha = model.projectList.get(0).id
        page.page.selectProjectById(alpha)
        tryVerify(() => page.page.recordCount === 2 + extra + grouped, 20000, "Alpha's files")
        tryCompare(model, "busy", false, 20000)
        page.page.inspector.previewID = ViewModelLab.folder(model) + "/Projects/Alpha/Export/cover.png"
        tryVerify(() => findChild(page, "quickRename") !== null, 20000, "the rename editor")
        const thumbnail = child(child(page, "previewPane"), "previewThumbnail")
        tryCompare(thumbnail.loader, "hasImage", true, 20000)
        settle(window)
        return { model: model, window: window }
    }

    // Where each of the panel's controls lies in the panel, and the picture's height.
    function panelLayout(run) {
        const panel = child(studioPage(run.window), "previewPane")
        const places = { picture: child(panel, "imageArea").height }
        for (const name of panelControls) {
            const control = child(panel, name)
            const frame = control.mapToItem(panel, 0, 0, control.width, control.height)
            places[name] = control.visible ? [frame.x, frame.y, frame.width, frame.height].map(Math.round).join(" ")
                                           : "hidden"
        }
        return JSON.stringify(places)
    }

    // The panel shows its picture, and each of its controls can be scrolled to and lies inside the
    // panel and the window, with nothing over it.
    function checkPanel(run, label) {
        const page = studioPage(run.window)
        const panel = child(page, "previewPane")
        const picture = child(panel, "imageArea")
        verify(picture.height >= 96, label + ": a picture area " + picture.height + " high")
        Checks.scrollTo(picture)
        settle(run.window)
        compare(Checks.coverProblem(run.window.contentItem, child(picture, "previewThumbnail")), "", label + ": the picture")
        for (const name of panelControls) {
            const control = child(panel, name)
            if (name === "scanButton" && !control.visible)
                continue
            Checks.scrollTo(control)
            settle(run.window)
            const frame = control.mapToItem(panel, 0, 0, control.width, control.height)
            verify(frame.x >= 0 && frame.x + frame.width <= panel.width + 0.5,
                   label + ": " + name + " inside the panel: " + JSON.stringify(frame) + " of " + panel.width)
            compare(Checks.coverProblem(run.window.contentItem, control), "", label + ": " + name)
        }
        child(panel, "fileScroll").contentY = 0
        settle(run.window)
    }

    function test_the_preview_panel_keeps_its_layout_after_every_tool_data() {
        return [
            { tag: "default", size: { width: 1100, height: 780 } },
            { tag: "minimum", size: { width: 780, height: 540 } }
        ]
    }
    function test_the_preview_panel_keeps_its_layout_after_every_tool(data) {
        const run = open(data.size)
        checkPanel(run, "at first")
        const first = panelLayout(run)

        for (const tool of tools) {
            run.model.studioSectionName = tool
            settle(run.window)
        }
        run.model.studioSectionName = "Timeline"
        settle(run.window)
        compare(panelLayout(run), first, "after every tool")
        checkPanel(run, "after every tool")

        run.model.navigation.pageName = "History"
        tryVerify(() => child(run.window.contentItem, "pages").currentItem.item.objectName === "HistoryView", 20000)
        run.model.navigation.pageName = "Studio"
        studioPage(run.window)
        tryVerify(() => findChild(studioPage(run.window), "quickRename") !== null, 20000, "the rename editor again")
        settle(run.window)
        compare(panelLayout(run), first, "after another page and back")
    }


    // Every tool lies within the tool pane at both sizes: a tool whose rows ask for more than the
    // pane offers is laid out wider than its column and runs under the preview pane, its scroll bar
    // over its fields (a group card's button and file chips among them). The batch rename tool's
    // buttons go under each other where they do not fit side by side, and back beside each other
    // where they do.
    function test_every_tool_fits_its_pane_data() {
        return [
            { tag: "default", size: { width: 1100, height: 780 }, oneRow: true },
            { tag: "minimum", size: { width: 780, height: 540 }, oneRow: false }
        ]
    }
    function test_every_tool_fits_its_pane(data) {
        const run = open(data.size, 0, 3)
        const content = child(studioPage(run.window), "toolContent")
        const column = content.parent
        for (const tool of tools) {
            run.model.studioSectionName = tool
            settle(run.window)
            for (const parts of [column.children, content.children]) {
                for (let index = 0; index < parts.length; ++index) {
                    const part = parts[index]
                    verify(!part.visible || part.width <= column.width + 0.5,
                           tool + ": " + (part.objectName || part) + " " + part.width + " wide in a column of "
                           + column.width)
                }
            }
        }
        run.model.studioSectionName = "Subjob Groups"
        settle(run.window)
        let groupButton = null
        const groups = child(content, "StudioGroupsTool")
        tryVerify(() => (groupButton = findChild(groups, "groupButton")) !== null && groupButton.visible, 20000,
                  "a group card with its button")
        settle(run.window)
        const groupFrame = groupButton.mapToItem(column, 0, 0, groupButton.width, groupButton.height)
        verify(groupFrame.x >= 0 && groupFrame.x + groupFrame.width <= column.width + 0.5,
               "the group button inside the column: " + JSON.stringify(groupFrame) + " of " + column.width)
        run.model.studioSectionName = "Batch Rename"
        settle(run.window)
        const actions = child(content, "batchActions")
        compare(actions.oneRow, data.oneRow, "the rename tool's buttons in one row")
        const review = child(actions, "reviewBatchButton")
        const frame = review.mapToItem(column, 0, 0, review.width, review.height)
        verify(frame.x >= 0 && frame.x + frame.width <= column.width + 0.5,
               "the review button inside the column: " + JSON.stringify(frame) + " of " + column.width)
        const remember = child(actions, "rememberButton")
        const below = review.mapToItem(actions, 0, 0).y >= remember.mapToItem(actions, 0, 0).y + remember.height
        compare(below, !data.oneRow, "the review button under the other")
    }

    // What Tab reaches in the tool pane comes into view, going back up as well as down: at the
    // smallest window the naming fields and the file grid do not fit in the pane together.
    function test_the_tool_pane_scrolls_to_what_tab_reaches() {
        const run = open({ width: 780, height: 540 }, 12)
        run.model.studioSectionName = "Batch Rename"
        settle(run.window)
        const page = studioPage(run.window)
        const pane = child(page, "toolPane")
        const inView = item => {
            const frame = item.mapToItem(pane, 0, 0, item.width, item.height)
            return frame.y >= -0.5 && frame.y + frame.height <= pane.height + 0.5
        }
        const tool = child(page, "StudioRenameTool")
        const search = child(tool, "searchField")
        const detail = child(tool, "detailField")
        pane.contentY = pane.contentHeight - pane.height
        settle(run.window)
        verify(!inView(search) && !inView(detail), "the search and the detail field out of sight")
        detail.forceActiveFocus()
        settle(run.window)
        verify(inView(detail), "the detail field in view")
        for (let press = 0; press < 8 && !Checks.within(run.window.activeFocusItem, search); ++press)
            keyClick(Qt.Key_Tab)
        verify(Checks.within(run.window.activeFocusItem, search), "Tab reaches the search")
        settle(run.window)
        verify(inView(search), "the search in view")
        pane.contentY = pane.contentHeight - pane.height
        settle(run.window)
        for (let press = 0; press < 8 && !Checks.within(run.window.activeFocusItem, detail); ++press)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(Checks.within(run.window.activeFocusItem, detail), "Shift+Tab reaches the detail field")
        settle(run.window)
        verify(inView(detail), "the detail field in view again")
    }
}
