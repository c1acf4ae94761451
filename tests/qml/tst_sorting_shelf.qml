import QtQuick
import QtTest
import Kivo
import KivoTesting

// The sorting page's folder shelf over the real engine: the card dragged with the mouse onto a tile,
// onto the trash target and into the shelf's scroll band, thrown sideways, the tiles clicked, busy
// and empty, the search and the scrolling to a tile, a long shelf that makes only the tiles near what
// it shows, and reduced motion.
TestCase {
    id: testCase

    name: "SortingShelf"
    when: windowShown
    visible: true
    width: 900
    height: 760

    Component {
        id: pageComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 760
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

    // The sorting page over files in a watched inbox and project folders, laid out and still.
    function open(files, projects, size) {
        const model = ViewModelLab.onDisk({ files: files, projects: projects || [] })
        const page = createTemporaryObject(pageComponent, testCase, Object.assign({ viewModel: model }, size || {}))
        verify(page)
        tryCompare(page.page.card, "hasCard", true, 20000)
        tryCompare(page.page.shelf.projects, "count", (projects || []).length, 20000)
        // A drag under way when the view model turns busy is cut short: let the first scan finish.
        tryCompare(model, "busy", false, 20000)
        const card = child(page, "deckCard")
        let at = card.mapToItem(null, 0, 0)
        for (;;) {
            waitForRendering(page)
            const now = card.mapToItem(null, 0, 0)
            if (now.x === at.x && now.y === at.y)
                break
            at = now
        }
        return { model: model, page: page, state: page.page, card: card, stack: child(card, "cardStack"),
                 shelf: child(page, "folderViewport"), scroller: child(page, "shelfScroller") }
    }

    function tile(deck, projectName) {
        for (let index = 0; index < deck.state.shelf.projects.count; ++index) {
            const row = deck.state.shelf.projects.get(index)
            if (row.name === projectName)
                return child(deck.shelf, row.id)
        }
        fail("no tile " + projectName)
    }

    // A point on the card's preview, in the stack's coordinates.
    function grip(deck) {
        const preview = child(deck.card, "preview")
        return preview.mapToItem(deck.stack, preview.width / 2, preview.height / 2)
    }

    // Presses on the card and moves it in steps until the pointer is at `item`'s (x, y), or by
    // (dx, dy) when `item` is null.
    function drag(deck, item, x, y) {
        const from = grip(deck)
        const to = item ? item.mapToItem(deck.stack, x, y) : Qt.point(from.x + x, from.y + y)
        mousePress(deck.stack, from.x, from.y)
        for (let step = 1; step <= 8; ++step)
            mouseMove(deck.stack, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8)
        return to
    }
    function release(deck, to) {
        mouseRelease(deck.stack, to.x, to.y)
    }
    // The engine has answered whatever the gestures so far asked of it: a move is staged as the card is
    // let go, and the view model is busy from then until the tray holds it.
    function answered(deck) {
        tryCompare(deck.model, "busy", false, 20000)
    }

    function test_dropOnATileOrAClickStagesTheMove_data() {
        return [{ tag: "drop", click: false }, { tag: "click", click: true }]
    }
    function test_dropOnATileOrAClickStagesTheMove(data) {
        const deck = open(["a.png", "b.png"], ["Alpha", "Beta"])
        const alpha = tile(deck, "Alpha")
        if (data.click) {
            mouseClick(alpha)
        } else {
            const to = drag(deck, alpha, alpha.width / 2, alpha.height / 2)
            compare(deck.state.shelf.hoveredProject, alpha.objectName)
            compare(alpha.targeted, true)
            compare(child(alpha, "folderSymbol").name, "folder.badge.plus")
            release(deck, to)
            compare(alpha.targeted, false)
        }
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        const moves = ViewModelLab.quickMoves(deck.model)
        verify(moves[0].startsWith("Inbox/a.png -> Projects/Alpha/"), moves[0])
        compare(deck.state.card.topName, "b.png")
    }

    function test_dropOnTheTrashAndUndo() {
        const deck = open(["a.png", "b.png"], ["Alpha"])
        const trash = child(deck.shelf, "trashTarget")
        const scrollerTop = deck.scroller.y
        compare(trash.text, "Thùng rác")
        const to = drag(deck, trash, trash.width / 2, trash.height / 2)
        compare(deck.state.trash.hovered, true)
        compare(trash.text, "Thả để xóa")
        release(deck, to)
        compare(trash.text, "Thùng rác")
        tryVerify(() => !ViewModelLab.exists(deck.model, "Inbox/a.png"), 20000)
        tryCompare(deck.state.card, "topName", "b.png", 20000)
        // The way back sits in a row of its own right under the trash, whose label keeps the whole
        // width, and the tiles move down to make room.
        const undo = child(deck.page, "shelfUndoTrash")
        tryCompare(undo, "visible", true, 20000)
        tryCompare(undo, "enabled", true, 20000)
        compare(child(deck.page, "undoTrash").visible, false)
        verify(undo.y >= trash.y + trash.height, "under the trash")
        verify(deck.scroller.y >= undo.y + undo.height, "above the tiles")
        verify(deck.scroller.y > scrollerTop)
        compare(trash.width, deck.shelf.width - 6)
        const title = child(trash, "buttonTitle")
        compare(title.text, "Thùng rác")
        compare(title.truncated, false)
        compare(child(undo, "buttonTitle").truncated, false)
        mouseClick(undo)
        tryVerify(() => ViewModelLab.exists(deck.model, "Inbox/a.png"), 20000)
        tryCompare(undo, "visible", false, 20000)
        compare(trash.width, deck.shelf.width - 6)
        compare(deck.scroller.y, scrollerTop)
    }

    function test_theTrashActsAtOnceInADryRunToo() {
        const model = ViewModelLab.onDisk({ files: ["a.png", "b.png"], projects: ["Alpha"], dryRun: true, trash: true })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        tryCompare(page.page.card, "hasCard", true, 20000)
        tryCompare(model, "busy", false, 20000)
        compare(model.dryRun, true)
        // It says so where the user could least expect it: beside the dry run's staged choices.
        const trash = child(page, "trashTarget")
        compare(trash.text, "Thùng rác · làm ngay")
        const help = child(trash, "trashHelp")
        verify(help.text.indexOf("Tệp vào Thùng rác ngay, kể cả khi đang mô phỏng") >= 0, help.text)
        mouseClick(trash)
        tryVerify(() => !ViewModelLab.exists(model, "Inbox/a.png"), 20000)
        tryCompare(child(page, "shelfUndoTrash"), "visible", true, 20000)
        model.settings.setDryRun(false)
        tryCompare(model, "dryRun", false, 20000)
        compare(trash.text, "Thùng rác")
    }

    function test_swipes_data() {
        return [
            { tag: "150 left postpones", files: ["a.png", "b.png"], dx: -150, top: "b.png", moves: 0 },
            { tag: "150 right takes the suggestion", files: ["Alpha_a.png"], dx: 150, top: "", moves: 1 },
            { tag: "exactly 100 left", files: ["a.png", "b.png"], dx: -100, top: "a.png", moves: 0 },
            { tag: "exactly 100 right", files: ["Alpha_a.png"], dx: 100, top: "Alpha_a.png", moves: 0 },
        ]
    }
    function test_swipes(data) {
        const deck = open(data.files, ["Alpha"])
        release(deck, drag(deck, null, data.dx, 0))
        if (data.moves > 0)
            tryCompare(deck.model.quickMove, "operationCount", data.moves, 20000)
        compare(deck.state.card.topName, data.top)
        answered(deck)
        compare(deck.model.quickMove.operationCount, data.moves)
    }

    function test_theCardDragScrollsNothing() {
        const deck = open(["a.png", "b.png"], ["Alpha"], { height: 420 })
        const scroller = child(deck.page, "scroller")
        verify(scroller.contentHeight > scroller.height)
        const to = drag(deck, null, 40, 300)
        compare(scroller.contentY, 0)
        compare(deck.scroller.contentY, 0)
        release(deck, to)
        compare(scroller.contentY, 0)
    }

    // The wheel over the tiles scrolls the shelf; at the shelf's end, or when it has nothing to
    // scroll, the page takes the wheel, both ways.
    function test_theWheelOverTheTilesReachesThePageAtTheShelfsEnds_data() {
        return [
            { tag: "a shelf that scrolls", projects: ["P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"] },
            { tag: "a shelf that holds every tile", projects: ["Alpha"] },
        ]
    }
    function test_theWheelOverTheTilesReachesThePageAtTheShelfsEnds(data) {
        const deck = open(["a.png"], data.projects, { height: 420 })
        const page = child(deck.page, "scroller")
        const shelfEnd = () => Math.max(0, deck.scroller.contentHeight - deck.scroller.height)
        const pageEnd = () => page.contentHeight - page.height
        verify(pageEnd() > 0)
        compare(shelfEnd() > 0, data.projects.length > 1)
        // Over the middle of a tile that the shelf and the page both show.
        const turn = (notches) => {
            const shown = deck.scroller.mapToItem(deck.page, 0, 0, deck.scroller.width, deck.scroller.height)
            let at = null
            for (let index = 0; index < data.projects.length && at === null; ++index) {
                // Only the tiles near the shown part are made.
                const candidate = findChild(deck.shelf, deck.state.shelf.projects.get(index).id)
                if (!candidate)
                    continue
                const middle = candidate.mapToItem(deck.page, candidate.width / 2, candidate.height / 2)
                if (middle.y > Math.max(0, shown.y) && middle.y < Math.min(page.height, shown.y + shown.height))
                    at = middle
            }
            verify(at !== null, "a tile in view")
            mouseWheel(deck.page, at.x, at.y, 0, -120 * notches)
            waitForRendering(deck.page)
        }
        // Down: the shelf to its end, then the page.
        let turns = 0
        while (deck.scroller.contentY < shelfEnd()) {
            turn(1)
            compare(page.contentY, 0, "the page waits while the shelf scrolls")
            verify(++turns < 50)
        }
        turn(1)
        verify(page.contentY > 0, "the page took the wheel")
        compare(deck.scroller.contentY, shelfEnd())
        // Up: the shelf first, back to its top, then the page.
        const pageAt = page.contentY
        if (shelfEnd() > 0) {
            turn(-1)
            verify(deck.scroller.contentY < shelfEnd())
            compare(page.contentY, pageAt)
        }
        turns = 0
        while (deck.scroller.contentY > 0) {
            turn(-1)
            verify(++turns < 50)
        }
        turn(-1)
        verify(page.contentY < pageAt, "the page took the wheel back up")
    }

    function test_holdingInTheBottomBandScrollsARowPerTick() {
        const names = ["P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"]
        const deck = open(["a.png"], names, { height: 760 })
        verify(deck.scroller.contentHeight > deck.scroller.height)
        const to = drag(deck, deck.shelf, deck.shelf.width / 2, deck.shelf.height - 20)
        compare(deck.state.shelf.autoScrollDirection, 1)
        scrollTargets.target = deck.state.shelf
        tryVerify(() => deck.scroller.contentY > 0, 20000)
        const first = deck.scroller.contentY
        tryVerify(() => deck.scroller.contentY > first, 20000)
        // Row after row, also past the rows that went up behind the trash target, to the end.
        const end = deck.scroller.contentHeight - deck.scroller.height
        tryVerify(() => deck.scroller.contentY >= end - 1, 20000, "scrolled to the end")
        release(deck, to)
        scrollTargets.clear()
        compare(deck.state.shelf.autoScrollDirection, 0)
        // The last tick's scroll runs on for a moment, longer on a busy machine: let it come to rest
        // before watching that nothing more moves.
        let still = deck.scroller.contentY
        for (;;) {
            waitForRendering(deck.page)
            if (deck.scroller.contentY === still)
                break
            still = deck.scroller.contentY
        }
        // The ticks, a row every 220 ms, scroll only by naming the next row: past two of them none did.
        ViewModelLab.letTimersRun(500)
        compare(scrollTargets.count, 0)
        compare(deck.scroller.contentY, still)
    }
    SignalSpy {
        id: scrollTargets
        signalName: "scrollTargetChanged"
    }

    function test_aTileScrolledOutOfSightIsNotChosen() {
        const names = ["P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"]
        const deck = open(["a.png", "b.png"], names)
        const last = deck.state.shelf.projects.get(names.length - 1).id
        deck.state.shelf.scrollTarget = last
        // Let the scroll come to rest where it goes, so the tiles stay where they are while the card
        // arrives: a frame that comes late on a busy machine is no rest.
        const scroller = deck.scroller
        const rest = () => Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                                deck.shelf.rowContentY(names.length - 1)))
        tryVerify(() => rest() > 0 && scroller.contentY === rest(), 20000, "scrolled to the last row")
        waitForRendering(deck.page)
        // The lowest tile above the shelf's visible part, behind the trash target's level: the shelf
        // keeps a row beyond what it shows.
        const bottom = tile => tile.mapToItem(deck.shelf, tile.width / 2, tile.height - 4)
        let hidden = null
        for (const made of madeTiles(deck)) {
            if (bottom(made).y < deck.scroller.y && (!hidden || bottom(made).y > bottom(hidden).y))
                hidden = made
        }
        verify(hidden, "a tile scrolled out")
        const place = bottom(hidden)
        // The card jumps there in one move: a path through the shelf's top band would start the
        // automatic scroll, which on a slow machine could bring the tile back under the pointer
        // before it arrives (the tile would then rightly be chosen).
        const from = grip(deck)
        const to = deck.shelf.mapToItem(deck.stack, place.x, place.y)
        mousePress(deck.stack, from.x, from.y)
        mouseMove(deck.stack, from.x, from.y + 10)
        mouseMove(deck.stack, to.x, to.y)
        compare(deck.state.shelf.hoveredProject, "")
        release(deck, to)
        answered(deck)
        compare(deck.model.quickMove.operationCount, 0)
    }

    function test_tilesDisabledWhileBusyOrWithoutCards() {
        const deck = open(["a.png"], ["Alpha"])
        const alpha = tile(deck, "Alpha")
        const trash = child(deck.shelf, "trashTarget")
        compare(alpha.enabled, true)
        compare(trash.enabled, true)
        ViewModelLab.beginAction(deck.model)
        compare(alpha.enabled, false)
        compare(trash.enabled, false)
        ViewModelLab.finishAction()
        tryCompare(alpha, "enabled", true)
        deck.state.card.skip()
        compare(alpha.enabled, false)
    }

    function test_aDragCutShortByBusyLeavesNothingTargeted() {
        const deck = open(["a.png"], ["Alpha"])
        const alpha = tile(deck, "Alpha")
        const to = drag(deck, alpha, alpha.width / 2, alpha.height / 2)
        compare(alpha.targeted, true)
        ViewModelLab.beginAction(deck.model)
        compare(alpha.targeted, false)
        compare(deck.state.shelf.autoScrollDirection, 0)
        release(deck, to)
        compare(deck.scroller.contentY, 0)
        ViewModelLab.finishAction()
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.model.quickMove.operationCount, 0)
    }

    function test_searchByAliasWithoutAccents() {
        const model = ViewModelLab.onDisk({ files: ["a.png"], projects: ["P1", "P2", "P3", "P4", "P5", "P6"] })
        ViewModelLab.addProject(model, "Bao bì Trà Sen", ["Trà Sen"])
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        tryCompare(page.page.shelf.projects, "count", 7, 20000)
        const search = child(page, "projectSearch")
        compare(search.visible, true)
        search.text = "tra sen"
        compare(page.page.shelf.projects.count, 1)
        compare(page.page.shelf.projects.get(0).name, "Bao bì Trà Sen")
        search.text = "zzz"
        compare(child(page, "shelfEmpty").text, "Không tìm thấy dự án.")
    }

    function test_scrollTargetBringsAFarTileToTheTop() {
        const names = ["P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11", "P12"]
        Platform.reduceMotion = true
        const deck = open(["a.png"], names)
        const target = deck.state.shelf.projects.get(6)
        deck.state.shelf.scrollTarget = target.id
        const far = child(deck.shelf, target.id)
        const top = Math.min(far.mapToItem(deck.scroller.contentItem, 0, 0).y,
                             deck.scroller.contentHeight - deck.scroller.height)
        verify(deck.scroller.contentY > 0)
        fuzzyCompare(deck.scroller.contentY, top, 3)
        const at = deck.scroller.contentY
        deck.state.shelf.scrollTarget = target.id
        compare(deck.scroller.contentY, at)
    }

    // "P001" … "P200".
    function manyProjects(count) {
        const names = []
        for (let index = 1; index <= count; ++index)
            names.push("P" + String(index).padStart(3, "0"))
        return names
    }
    // The project tiles the grid holds now, the two that only measure its rows aside.
    function madeTiles(deck) {
        const grid = child(deck.shelf, "folderGrid")
        const made = []
        for (let index = 0; index < grid.children.length; ++index) {
            const item = grid.children[index]
            if (item.projectID !== undefined && item.projectID !== "")
                made.push(item)
        }
        return made
    }

    // Two hundred projects: scrolled from the top to the end and back, the shelf holds the tiles of
    // the rows it shows and of a row either side, never more, each where its row is, the rows never
    // overlapping; and the far ones it let go are made again when the shelf comes back.
    function test_aLongShelfMakesOnlyTheTilesNearWhatItShows() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], manyProjects(200))
        const grid = child(deck.shelf, "folderGrid")
        const shelf = deck.state.shelf
        const columns = grid.columns
        const bound = (Math.ceil(deck.scroller.height / grid.pitch) + 3) * columns
        verify(bound < 60, "a bound well under the projects: " + bound)
        const end = deck.scroller.contentHeight - deck.scroller.height
        verify(end > 20 * grid.pitch, "a long shelf: " + end)
        const visit = y => {
            deck.scroller.contentY = y
            const made = madeTiles(deck)
            verify(made.length <= bound, made.length + " tiles made at " + y)
            const view = deck.scroller.mapToItem(grid, 0, 0, deck.scroller.width, deck.scroller.height)
            const byPosition = new Map(made.map(tile => [tile.position, tile]))
            for (let position = 0; position < shelf.projects.count; ++position) {
                const row = Math.floor(position / columns)
                const top = grid.rowTop(row)
                if (top + grid.rowHeight(row) <= view.y || top >= view.y + view.height)
                    continue
                const tile = byPosition.get(position)
                verify(tile !== undefined, "the shown tile " + position + " is made at " + y)
                compare(tile.objectName, shelf.projects.get(position).id)
                compare(tile.y, top)
                fuzzyCompare(tile.x, (position % columns) * (grid.tileWidth + 10), 0.01)
                verify(tile.height <= grid.rowHeight(row), "the tile fits its row")
            }
        }
        for (let y = 0; y < end; y += deck.scroller.height / 3)
            visit(y)
        visit(end)
        compare(findChild(grid, shelf.projects.get(0).id), null, "the first tile is let go at the end")
        for (let y = end; y > 0; y -= deck.scroller.height / 3)
            visit(y)
        visit(0)
        verify(findChild(grid, shelf.projects.get(0).id), "and made again at the top")
        compare(findChild(grid, shelf.projects.get(199).id), null)
        compare(grid.implicitHeight, grid.rowTop(grid.rows) - 10)
    }

    // The suggested project far down a long shelf: its tile is reached by the shelf's scroll, says so
    // in a row tall enough for its caption, and a card dropped on it goes to that project.
    function test_theSuggestedTileFarDownALongShelfIsReachedAndTakesADrop() {
        Platform.reduceMotion = true
        const deck = open(["P150_a.png"], manyProjects(200))
        const shelf = deck.state.shelf
        const grid = child(deck.shelf, "folderGrid")
        let position = -1
        for (let index = 0; index < shelf.projects.count; ++index) {
            if (shelf.projects.get(index).name === "P150")
                position = index
        }
        compare(shelf.suggestedPosition, position)
        const id = shelf.projects.get(position).id
        shelf.scrollTarget = id
        const suggested = child(deck.shelf, id)
        compare(suggested.selected, true)
        verify(child(suggested, "suggestedMark").visible)
        const row = Math.floor(position / grid.columns)
        verify(suggested.height <= grid.rowHeight(row), "the caption fits the suggested tile's row")
        verify(grid.rowHeight(row) > grid.rowHeight(row + 1), "that row is the taller one")
        const below = findChild(deck.shelf, shelf.projects.get(position + grid.columns).id)
        verify(below, "the tile under it is made")
        verify(below.y >= suggested.y + suggested.height + 10, "no overlap: " + below.y)
        waitForRendering(deck.page)
        const to = drag(deck, suggested, suggested.width / 2, suggested.height / 2)
        compare(shelf.hoveredProject, id)
        compare(suggested.targeted, true)
        release(deck, to)
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        const moves = ViewModelLab.quickMoves(deck.model)
        verify(moves[0].startsWith("Inbox/P150_a.png -> Projects/P150/"), moves[0])
        compare(deck.state.card.topName, "")
    }

    function test_reducedMotionTargetsWithoutScaleOrTilt_data() {
        return [{ tag: "motion", reduce: false }, { tag: "reduced", reduce: true }]
    }
    function test_reducedMotionTargetsWithoutScaleOrTilt(data) {
        Platform.reduceMotion = data.reduce
        const deck = open(["a.png"], ["Alpha"])
        const alpha = tile(deck, "Alpha")
        const to = drag(deck, alpha, alpha.width / 2, alpha.height / 2)
        compare(alpha.targeted, true)
        const symbol = child(alpha, "folderSymbol")
        compare(symbol.name, "folder.badge.plus")
        compare(symbol.color, ProjectColors.display(alpha.folderColor))
        compare(child(alpha, "tileBackground").border.width, 2)
        if (data.reduce) {
            compare(alpha.scale, 1)
            compare(symbol.rotation, 0)
        } else {
            tryCompare(alpha, "scale", 1.04)
            tryCompare(symbol, "rotation", -7)
        }
        release(deck, to)
    }
}
