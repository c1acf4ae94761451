import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// The sorting page in the real main window over the real engine, at the window's default size and at
// its minimum size: every control lies inside the window with nothing over it (the selection bar
// included), the review tray grows with the window so that a long plan can be reviewed, and counts of
// any width keep clear of what stands beside them. From the keyboard: the card and its review come
// before a long shelf, whose tiles are one stop moved through by the arrows.
TestCase {
    id: testCase

    name: "SortingLayout"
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

    readonly property var defaultSize: ({ width: 1100, height: 780 })
    readonly property var minimumSize: ({ width: 780, height: 540 })

    function cleanup() {
        Platform.reduceMotion = false
    }

    // The real window at `size`, showing the sorting page over `files` waiting in the inbox and the
    // projects, still.
    function open(files, projects, size) {
        const model = ViewModelLab.onDisk({ files: files, projects: projects })
        Platform.reduceMotion = true
        const window = createTemporaryObject(windowComponent, testCase,
                                             { viewModel: model, width: size.width, height: size.height })
        verify(window)
        tryCompare(window, "visible", true)
        let page = null
        tryVerify(() => (page = findChild(window.contentItem, "OverviewView")) !== null, 20000, "the sorting page")
        tryCompare(model, "busy", false, 20000)
        tryCompare(page.page.card, "hasCard", true, 20000)
        return { model: model, window: window, page: page, state: page.page }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function projectId(view, name) {
        for (let index = 0; index < view.state.shelf.projects.count; ++index) {
            if (view.state.shelf.projects.get(index).name === name)
                return view.state.shelf.projects.get(index).id
        }
        fail("no project " + name)
    }

    // Sends the top card to the project and waits until the view model has staged it.
    function stage(view, project) {
        const before = view.model.quickMove.operationCount
        view.state.card.choose(projectId(view, project))
        tryCompare(view.model.quickMove, "operationCount", before + 1, 20000)
        tryCompare(view.model, "busy", false, 20000)
    }

    // Lets the layouts, the picture's room and the page's scrolling settle.
    function settle(view) {
        // Each round asks for a frame: a still window draws none, and the wait would last its whole
        // timeout.
        for (let round = 0; round < 3; ++round) {
            view.window.update()
            waitForRendering(view.window.contentItem)
        }
    }

    // The control lies inside the window and the pointer reaches it at its centre and near each
    // corner: nothing covers any of it.
    function uncovered(window, control, label) {
        compare(Checks.coverProblem(window.contentItem, control), "", label)
    }

    function shown(item, name) {
        let found = []
        for (let index = 0; index < item.children.length; ++index) {
            const next = item.children[index]
            if (!next.visible)
                continue
            if (next.objectName === name || (name.endsWith("*") && next.objectName.startsWith(name.slice(0, -1))))
                found.push(next)
            found = found.concat(shown(next, name))
        }
        return found
    }

    // The controls of the page above the review: the header, the pills, the card and the rows of the
    // stage, the trash and the folder tiles.
    function deckControls(view) {
        const page = view.page
        const controls = [["mascotButton"], ["bubbleButton"], ["pill *"], ["infoButton"], ["category *"],
                          ["renameButton"], ["suggestNameSwitch"], ["skipButton"], ["trashTarget"]]
        let found = []
        for (const [name] of controls) {
            const items = shown(page, name)
            verify(items.length > 0, name)
            found = found.concat(items.map(item => ({ label: item.objectName, item: item })))
        }
        const chip = shown(page, "subfolderChip")
        for (const name of chip.length > 0 ? ["subfolderRename", "subfolderDrop"] : ["subfolderOffer"])
            found.push({ label: name, item: child(page, name) })
        if (view.state.card.hasSuggestion)
            found.push({ label: "suggestedButton", item: child(page, "suggestedButton") })
        for (let index = 0; index < view.state.shelf.projects.count; ++index) {
            const row = view.state.shelf.projects.get(index)
            found.push({ label: "tile " + row.name, tile: row.id })
        }
        return found
    }
    // The control's item. The shelf makes the tiles near what it shows: it scrolls to a tile first.
    function reach(view, control) {
        if (control.tile === undefined)
            return control.item
        view.state.shelf.scrollTarget = control.tile
        const shelf = child(view.page, "folderViewport")
        let tile = null
        tryVerify(() => (tile = findChild(shelf, control.tile)) !== null, 20000, control.label)
        return tile
    }

    function test_at_the_default_size_the_staged_bar_leaves_the_card_and_its_buttons_in_view() {
        const names = []
        for (let index = 0; index < 6; ++index)
            names.push("bookstore-rebrand-poster-" + index + ".png")
        const view = open(names, ["Bookstore Rebrand", "Cafe Menu"], defaultSize)
        stage(view, "Bookstore Rebrand")
        stage(view, "Cafe Menu")
        const bar = child(view.page, "selectionBar")
        tryCompare(bar, "visible", true)
        verify(view.state.card.hasSuggestion, "the next card has a suggested project")
        settle(view)

        // The page as it opens, not scrolled: every control of the deck is there to use.
        compare(child(view.page, "scroller").contentY, 0)
        for (const control of deckControls(view))
            uncovered(view.window, reach(view, control), control.label)
        uncovered(view.window, child(bar, "reviewButton"), "Duyệt thay đổi")

        // "Duyệt thay đổi" brings the review into view, whole.
        mouseClick(child(bar, "reviewButton"))
        const tray = child(view.page, "reviewTray")
        tryCompare(tray, "opacity", 1)
        const scroller = child(view.page, "scroller")
        tryVerify(() => Math.abs(scroller.contentY - view.page.reviewScrollTarget) < 1, 20000)
        settle(view)
        for (const name of ["reviewToggle", "cancelTray", "executeButton"])
            uncovered(view.window, child(view.page, name), name)
        for (const row of shown(tray, "removeRow"))
            uncovered(view.window, row, "a row's remove button")
        for (const field of shown(tray, "reviewNameField"))
            uncovered(view.window, field, "a row's name")
    }

    function test_at_the_minimum_size_every_control_can_be_scrolled_to_and_nothing_covers_it() {
        const names = []
        for (let index = 0; index < 4; ++index)
            names.push("bookstore-rebrand-poster-" + index + ".png")
        const view = open(names, ["Bookstore Rebrand", "Cafe Menu", "Lumen Poster"], minimumSize)
        stage(view, "Bookstore Rebrand")
        tryCompare(child(view.page, "selectionBar"), "visible", true)
        settle(view)

        const controls = deckControls(view)
        controls.push({ label: "reviewToggle", item: child(view.page, "reviewToggle") })
        for (const control of controls) {
            const item = reach(view, control)
            Checks.scrollTo(item)
            uncovered(view.window, item, control.label)
        }
        uncovered(view.window, child(view.page, "reviewButton"), "Duyệt thay đổi")

        mouseClick(child(view.page, "reviewButton"))
        tryCompare(child(view.page, "reviewTray"), "opacity", 1)
        settle(view)
        for (const name of ["cancelTray", "executeButton", "removeRow", "reviewNameField"]) {
            const control = child(view.page, name)
            Checks.scrollTo(control)
            uncovered(view.window, control, name)
        }
    }

    function test_two_hundred_moves_are_reviewed_in_a_tray_as_tall_as_the_window_allows() {
        const names = []
        for (let index = 0; index < 200; ++index)
            names.push("bookstore-rebrand-poster-" + index + ".png")
        const view = open(names, ["Bookstore Rebrand"], defaultSize)
        for (let index = 0; index < 200; ++index)
            stage(view, "Bookstore Rebrand")
        const bar = child(view.page, "selectionBar")
        compare(child(bar, "selectionCount").text, "200 tệp đã chọn")
        mouseClick(child(bar, "reviewButton"))
        const tray = child(view.page, "reviewTray")
        tryCompare(tray, "opacity", 1)
        const scroller = child(view.page, "scroller")
        tryVerify(() => Math.abs(scroller.contentY - view.page.reviewScrollTarget) < 1, 20000)
        settle(view)

        // The tray takes what the page shows of it: the list grows far past its old 160 points.
        const list = child(tray, "trayList")
        const visibleTop = child(view.page, "reviewToggle").mapToItem(scroller, 0, 0).y
        verify(visibleTop >= 0, "the toggle is in view")
        const trayBottom = tray.mapToItem(scroller, 0, tray.height).y
        verify(trayBottom <= scroller.height + 0.5, "the tray ends inside the page")
        verify(list.height > 160 + 100, "the list is " + list.height + " high")
        for (const name of ["trayTitle", "cancelTray", "executeButton"])
            uncovered(view.window, child(view.page, name), name)
        compare(child(view.page, "trayTitle").text, "Đã chọn 200 tệp")
        apart(child(tray, "trayTitle"), child(tray, "cancelTray"), "the tray's count and its cancel")
        const execute = child(view.page, "executeButton")
        compare(execute.text, "Sắp xếp 200 tệp")
        verify(execute.width + 0.5 >= execute.implicitWidth, "the run button is " + execute.width + " of " + execute.implicitWidth)
        apart(child(bar, "selectionCount"), child(bar, "reviewButton"), "the bar's count and its button")

        // Down to the last move, every row can be reached and used.
        list.positionViewAtEnd()
        settle(view)
        const last = list.itemAtIndex(list.count - 1)
        verify(last, "the last move has a row")
        compare(list.count, 200)
        uncovered(view.window, child(last, "removeRow"), "the last row's remove button")
        uncovered(view.window, child(last, "reviewNameField"), "the last row's name")
        mouseClick(child(last, "removeRow"))
        tryCompare(view.model.quickMove, "operationCount", 199, 20000)
        tryCompare(child(view.page, "trayTitle"), "text", "Đã chọn 199 tệp")
        settle(view)
        apart(child(tray, "trayTitle"), child(tray, "cancelTray"), "the tray's count and its cancel")
        compare(execute.text, "Sắp xếp 199 tệp")
        verify(execute.width + 0.5 >= execute.implicitWidth, "the run button is " + execute.width + " of " + execute.implicitWidth)
    }

    // Two things beside each other in a row: the first ends before the second begins, and neither is
    // squeezed below its own width.
    function apart(first, second, label) {
        const a = first.mapToItem(null, 0, 0, first.width, first.height)
        const b = second.mapToItem(null, 0, 0, second.width, second.height)
        verify(a.x + a.width <= b.x + 0.5, label + ": " + JSON.stringify(a) + " runs into " + JSON.stringify(b))
        for (const item of [first, second]) {
            verify(item.width + 0.5 >= item.implicitWidth,
                   label + ": " + (item.objectName || item) + " is " + item.width + " of " + item.implicitWidth)
        }
    }

    function test_counts_of_four_digits_keep_clear_of_what_stands_beside_them() {
        const view = open(["bookstore-rebrand-poster-a.png", "bookstore-rebrand-poster-b.png"],
                          ["Bookstore Rebrand"], minimumSize)
        const count = child(view.page, "headerCount")
        compare(count.text, "2 tệp")
        settle(view)
        apart(count, child(view.page, "countdown"), "the header's count and the countdown")

        // A thousand files arrive and a scan finds them while the page is shown.
        for (let index = 0; index < 1000; ++index)
            ViewModelLab.writeFile(view.model, "Inbox/bookstore-rebrand-poster-" + index + ".png", "", 86400 * 3)
        view.model.scan()
        tryCompare(count, "text", "1002 tệp", 20000)
        tryCompare(view.model, "busy", false, 20000)
        settle(view)
        apart(count, child(view.page, "countdown"), "the header's count and the countdown")
        const pills = ["pill All", "pill Ready", "pill Probably", "pill No Idea"].map(name => child(view.page, name))
        compare(pills[0].title, "Tất cả 1002")
        for (let index = 1; index < pills.length; ++index)
            apart(pills[index - 1], pills[index], "the pills")

        // One file staged: the header counts one less, the bar counts it.
        stage(view, "Bookstore Rebrand")
        tryCompare(count, "text", "1001 tệp")
        settle(view)
        apart(count, child(view.page, "countdown"), "the header's count after a move")
        const bar = child(view.page, "selectionBar")
        apart(child(bar, "selectionCount"), child(bar, "reviewButton"), "the bar's count and its button")
    }

    function manyProjects(count) {
        const projects = []
        for (let index = 1; index <= count; ++index)
            projects.push("Khách hàng " + (index < 10 ? "0" : "") + index)
        return projects
    }

    // The window snapped to half a laptop's screen and at its smallest: the shelf goes under the
    // card, and its trash and every tile can be scrolled to and used; wide enough, it stands beside.
    function test_the_shelf_is_reached_at_every_width_the_window_allows_data() {
        return [
            { tag: "minimum", size: minimumSize, stacked: true },
            { tag: "900 wide", size: { width: 900, height: 600 }, stacked: true },
            { tag: "default", size: defaultSize, stacked: false }
        ]
    }
    function test_the_shelf_is_reached_at_every_width_the_window_allows(data) {
        const view = open(["bookstore-rebrand-poster-1.png", "bookstore-rebrand-poster-2.png"],
                          manyProjects(12), data.size)
        settle(view)
        const shelf = child(view.page, "folderViewport")
        const stage = child(view.page, "cardStage")
        compare(view.state.deckMode, data.stacked ? "stacked" : "sideBySide")
        const shelfFrame = shelf.mapToItem(view.page, 0, 0, shelf.width, shelf.height)
        const stageFrame = stage.mapToItem(view.page, 0, 0, stage.width, stage.height)
        if (data.stacked)
            verify(shelfFrame.y >= stageFrame.y + stageFrame.height, "the shelf is under the card")
        else
            verify(shelfFrame.x >= stageFrame.x + stageFrame.width, "the shelf is beside the card")
        verify(shelfFrame.x >= 0 && shelfFrame.x + shelfFrame.width <= view.page.width + 0.5,
               "the shelf is as wide as the page allows: " + JSON.stringify(shelfFrame))

        for (const control of deckControls(view)) {
            const item = reach(view, control)
            Checks.scrollTo(item)
            settle(view)
            uncovered(view.window, item, control.label)
        }
        // A tile chosen where it was scrolled to stages the card for its project. The shelf makes
        // the tiles near what it shows: the last one is made once the shelf has scrolled to it.
        const last = view.state.shelf.projects.get(view.state.shelf.projects.count - 1)
        view.state.shelf.scrollTarget = last.id
        let tile = null
        tryVerify(() => (tile = findChild(shelf, last.id)) !== null, 20000, "the last tile")
        Checks.scrollTo(tile)
        settle(view)
        mouseClick(tile)
        tryCompare(view.model.quickMove, "operationCount", 1, 20000)
    }

    function focused(view) {
        return view.window.activeFocusItem
    }
    function inside(item, ancestor) {
        return item !== null && Checks.within(item, ancestor)
    }
    // Shift+Tab comes as the desktop sends it: Backtab with Shift.
    function pressTab(view, backwards) {
        if (backwards)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
        else
            keyClick(Qt.Key_Tab)
        settle(view)
    }
    function isTile(item) {
        return item !== null && item["usesArrowKeys"] === true
    }

    // Sixty projects: Tab goes from the card through "Duyệt thay đổi" to the shelf, which is one
    // stop; the arrows walk the tiles without touching the card, and the shelf follows the focus.
    function test_tab_reaches_the_review_before_the_tiles_and_arrows_walk_the_shelf_data() {
        return [
            { tag: "default", size: defaultSize },
            { tag: "minimum", size: minimumSize }
        ]
    }
    function test_tab_reaches_the_review_before_the_tiles_and_arrows_walk_the_shelf(data) {
        const names = []
        for (let index = 0; index < 3; ++index)
            names.push("bookstore-rebrand-poster-" + index + ".png")
        const projects = manyProjects(60)
        projects.push("Bookstore Rebrand")
        const view = open(names, projects, data.size)
        stage(view, "Bookstore Rebrand")
        const bar = child(view.page, "selectionBar")
        tryCompare(bar, "visible", true)
        settle(view)
        view.window.requestActivate()
        tryVerify(() => view.window.active, 20000, "the window takes the keys")

        const shelf = child(view.page, "folderViewport")
        const review = child(bar, "reviewButton")
        const skip = child(view.page, "skipButton")
        skip.forceActiveFocus(Qt.TabFocusReason)
        let presses = 0
        while (focused(view) !== review && presses < 40) {
            pressTab(view)
            ++presses
            verify(!isTile(focused(view)), "a tile before the review, after " + presses + " presses")
        }
        compare(focused(view), review, "Tab reaches the review button in " + presses + " presses")
        verify(presses < 20, presses + " presses from the card to its review")

        // One more: the shelf's current tile, with the ring.
        pressTab(view)
        const first = focused(view)
        verify(isTile(first), "after the review comes the shelf: " + first)
        compare(first.objectName, view.state.shelf.projects.get(0).id)
        verify(first.visualFocus)
        verify(findChild(first, "focusRing").visible, "the tile shows the focus")

        // The arrows move inside the shelf and leave the card where it is.
        const top = view.state.card.topFingerprint
        const staged = view.model.quickMove.operationCount
        keyClick(Qt.Key_Right)
        settle(view)
        compare(focused(view).objectName, view.state.shelf.projects.get(1).id, "Right: the next tile")
        const columns = child(shelf, "folderGrid").columns
        keyClick(Qt.Key_Down)
        settle(view)
        compare(focused(view).objectName, view.state.shelf.projects.get(1 + columns).id, "Down: a row further")
        keyClick(Qt.Key_Left)
        settle(view)
        compare(focused(view).objectName, view.state.shelf.projects.get(columns).id, "Left: the tile before")
        compare(view.state.card.topFingerprint, top, "the arrows left the card alone")
        compare(view.model.quickMove.operationCount, staged)

        // The last tile, far down the shelf: the shelf scrolls to it and it is shown whole.
        const scroller = child(shelf, "shelfScroller")
        const before = scroller.contentY
        keyClick(Qt.Key_End)
        const last = view.state.shelf.projects.get(view.state.shelf.projects.count - 1).id
        compare(focused(view).objectName, last)
        tryVerify(() => scroller.contentY > before + 100, 20000, "the shelf scrolls to the focused tile")
        settle(view)
        uncovered(view.window, focused(view), "the focused last tile")
        keyClick(Qt.Key_Up)
        settle(view)
        uncovered(view.window, focused(view), "the tile above it")

        // Tab leaves the shelf and Shift+Tab comes back to it; from the shelf Shift+Tab goes back to
        // the review, and Tab returns to the tile last used.
        const current = focused(view)
        pressTab(view)
        const after = focused(view)
        verify(!inside(after, shelf) && after !== review, "Tab leaves the shelf: " + after)
        pressTab(view, true)
        compare(focused(view), current, "Shift+Tab from " + after + " comes back to the shelf")
        verify(current.visualFocus, "the tile shows the focus")
        pressTab(view)
        compare(focused(view), after, "Tab again leaves the shelf for the same control")
        review.forceActiveFocus(Qt.TabFocusReason)
        pressTab(view)
        compare(focused(view), current, "the shelf keeps its current tile")
        pressTab(view, true)
        compare(focused(view), review, "Shift+Tab from the shelf: the review")

        // Space on a focused tile sends the card to its project.
        pressTab(view)
        keyClick(Qt.Key_Space)
        tryCompare(view.model.quickMove, "operationCount", staged + 1, 20000)
    }

    // Whichever tiles the arrows walked, the shelf stays one stop both ways: Shift+Tab leaves it in
    // one press as Tab does, back to the control before it, in the window's own order (nothing
    // staged) as after the review button.
    function test_shift_tab_leaves_the_shelf_in_one_press_after_the_arrows_data() {
        return [
            { tag: "nothing staged", staged: false },
            { tag: "a move staged", staged: true }
        ]
    }
    function test_shift_tab_leaves_the_shelf_in_one_press_after_the_arrows(data) {
        const projects = manyProjects(12)
        projects.push("Bookstore Rebrand")
        const view = open(["bookstore-rebrand-poster-0.png", "bookstore-rebrand-poster-1.png"], projects, defaultSize)
        if (data.staged) {
            stage(view, "Bookstore Rebrand")
            tryCompare(child(view.page, "selectionBar"), "visible", true)
        }
        settle(view)
        view.window.requestActivate()
        tryVerify(() => view.window.active, 20000, "the window takes the keys")
        const shelf = child(view.page, "folderViewport")

        // Tab from the card's controls to the shelf: the control before it is the last one met.
        child(view.page, "skipButton").forceActiveFocus(Qt.TabFocusReason)
        let before = null
        for (let presses = 0; !isTile(focused(view)); ++presses) {
            verify(presses < 40, "Tab reaches the shelf")
            before = focused(view)
            pressTab(view)
        }
        const first = focused(view)
        for (const key of [Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Left])
            keyClick(key)
        settle(view)
        const current = focused(view)
        verify(isTile(current) && current !== first, "the arrows moved to another tile")

        pressTab(view, true)
        compare(focused(view), before, "Shift+Tab from the shelf: the control before it")
        pressTab(view)
        compare(focused(view), current, "Tab: back to the tile last used")
        pressTab(view)
        const after = focused(view)
        verify(!inside(after, shelf), "Tab leaves the shelf: " + after)
        pressTab(view, true)
        compare(focused(view), current, "Shift+Tab from after the shelf: the tile last used")
    }
}
