import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting
import "waits.js" as Waits

// The sorting page's review tray and card flight over the real engine on temporary folders: staged
// rows with their folders and checks, names edited and refused, rows removed, the plan dropped, run
// and undone in the same tray, an undo asked for elsewhere while the tray is full; the flying card,
// its target tile, reduced motion and flights that replace each other.
TestCase {
    id: testCase

    name: "ReviewTray"
    when: windowShown
    visible: true
    width: 960
    height: 900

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

    // The page over files in a watched inbox and project folders, laid out and still.
    function open(files, projects, options) {
        const model = ViewModelLab.onDisk(Object.assign({ files: files, projects: projects }, options || {}))
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        const state = page.page
        tryCompare(state.card, "hasCard", true, 20000)
        tryCompare(state.shelf.projects, "count", projects.length, 20000)
        const card = child(page, "deckCard")
        let at = card.mapToItem(null, 0, 0)
        for (;;) {
            waitForRendering(page)
            const now = card.mapToItem(null, 0, 0)
            if (now.x === at.x && now.y === at.y)
                break
            at = now
        }
        return { model: model, page: page, state: state }
    }

    function projectId(deck, name) {
        for (let index = 0; index < deck.state.shelf.projects.count; ++index) {
            const row = deck.state.shelf.projects.get(index)
            if (row.name === name)
                return row.id
        }
        fail("no project " + name)
    }

    function tile(deck, name) {
        return child(child(deck.page, "folderViewport"), projectId(deck, name))
    }

    // Sends the top card to the project and waits until the view model has staged it.
    function stage(deck, project) {
        const before = deck.model.quickMove.operationCount
        deck.state.card.choose(projectId(deck, project))
        tryCompare(deck.model.quickMove, "operationCount", before + 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
    }

    function openTray(deck) {
        const toggle = child(deck.page, "reviewToggle")
        compare(toggle.text, "Xem tên và thư mục đích")
        mouseClick(toggle)
        compare(deck.state.review.showReview, true)
        compare(toggle.text, "Thu gọn khay duyệt")
        const tray = child(deck.page, "reviewTray")
        tryCompare(tray, "opacity", 1)
        return tray
    }

    // The list makes its rows as it lays itself out.
    function row(deck, fileName) {
        const tray = child(deck.page, "reviewTray")
        // Rows the list let go are deleted first: until then they are found by their name too, with
        // what they showed before.
        wait(0)
        tryVerify(() => findChild(tray, "reviewRow " + fileName) !== null, 20000, "a row for " + fileName)
        return findChild(tray, "reviewRow " + fileName)
    }

    // The path of `path` (absolute) under the run's own folder.
    function relative(deck, path) {
        const folder = ViewModelLab.folder(deck.model) + "/"
        verify(path.startsWith(folder), path)
        return path.slice(folder.length)
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of text)
            keyClick(character)
    }

    function flightViews(deck) {
        const layer = child(deck.page, "flightLayer")
        let views = 0
        for (let index = 0; index < layer.children.length; ++index) {
            if (layer.children[index].objectName === "flightView")
                ++views
        }
        return views
    }

    function test_twoStagedFilesListTheirRowsAndTheRun() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"])
        compare(child(deck.page, "reviewToggle").visible, false)
        stage(deck, "Alpha")
        stage(deck, "Alpha")
        const tray = openTray(deck)
        compare(child(tray, "trayTitle").text, "Đã chọn 2 tệp")
        const rows = [row(deck, "a.png"), row(deck, "b.png")]
        verify(rows[0].y < rows[1].y, "in plan order")
        for (const staged of rows) {
            compare(child(staged, "destinationFolder").text, "→ 📁 Alpha/Export/")
            compare(child(staged, "destinationName").text, staged.destinationName)
            compare(child(staged, "issue").visible, false)
            verify(child(staged, "reviewName"))
            compare(child(staged, "removeRow").Accessible.name, "Bỏ lựa chọn " + staged.sourceName)
        }
        const execute = child(tray, "executeButton")
        compare(execute.text, "Sắp xếp 2 tệp")
        compare(execute.enabled, true)
        // The whole tray rests while the view model works.
        ViewModelLab.beginAction(deck.model)
        compare(tray.enabled, false)
        compare(execute.enabled, false)
        ViewModelLab.finishAction()
        tryCompare(tray, "enabled", true)
        compare(execute.enabled, true)
    }

    // The last two folders of a destination show whole whenever they fit: a name too long for the
    // line gives way, cut in its middle, and a folder is cut only when it would take more than the
    // line's 60% beside such a name.
    // The name a move suggests says the project once, even where emoji stand before its name.
    function test_aSuggestedNameSaysTheProjectOnce_data() {
        return [
            { tag: "emoji first", file: "🎉 Lumen launch party 🎉.png", named: "Lumen-LaunchParty.png" },
            { tag: "in brackets", file: "[Lumen] brief 2026.png", named: "Lumen-Brief2026.png" },
            { tag: "plain", file: "Lumen launch party.png", named: "Lumen-LaunchParty.png" },
        ]
    }
    function test_aSuggestedNameSaysTheProjectOnce(data) {
        Platform.reduceMotion = true
        const deck = open([data.file], ["Lumen"])
        stage(deck, "Lumen")
        openTray(deck)
        compare(row(deck, data.file).destinationName, data.named)
    }

    // A file may be named with a line break on Linux: the card and the tray show all of its name on
    // one line, the break as "⏎", never the part before it alone.
    function test_aNameWithALineBreakShowsWholeOnTheCardAndInTheTray() {
        Platform.reduceMotion = true
        const name = "launch\nparty 2026.png"
        const shown = "launch⏎party 2026.png"
        const deck = open([name], ["Alpha"])
        compare(deck.state.card.topName, name)
        const onCard = child(child(child(deck.page, "deckCard"), "fileName"), "editor")
        compare(onCard.text, shown)
        compare(onCard.lineCount, 1)
        stage(deck, "Alpha")
        openTray(deck)
        const staged = row(deck, name)
        compare(child(staged, "sourceName").shownText, shown)
        const destination = child(child(staged, "destinationName"), "editor")
        verify(destination.text.indexOf("\n") < 0, destination.text)
        compare(destination.lineCount, 1)
    }

    // Kivo never moves nor follows a link; one in the inbox to a file the run moved is told to point
    // at nothing once the run has answered, among the page's problems.
    function test_aLinkToAFileTheRunMovedIsToldToPointAtNothing() {
        Platform.reduceMotion = true
        const deck = open(["poster.png"], ["Alpha"])
        ViewModelLab.makeLink(deck.model, "Inbox/poster shortcut.png", "Inbox/poster.png")
        stage(deck, "Alpha")
        compare(deck.model.issues.length, 0)
        ViewModelLab.runQuickMove(deck.model)
        verify(ViewModelLab.exists(deck.model, "Inbox/poster shortcut.png") === false, "the link points at nothing")
        const told = "poster shortcut.png: Liên kết tượng trưng trỏ tới “" + ViewModelLab.folder(deck.model)
                     + "/Inbox/poster.png”, nơi không còn tệp nào. Kivo không đi theo và không di chuyển liên kết; "
                     + "hãy trỏ lại hoặc xóa nó."
        tryCompare(deck.model, "issues", [told], 20000)
        const disclosure = child(deck.page, "checksDisclosure")
        tryCompare(disclosure, "visible", true)
        compare(disclosure.title, "Cần kiểm tra (1)")
        disclosure.expanded = true
        tryVerify(() => {
            const line = findChild(disclosure, "issueLine")
            return line && line.visible && line.text === told
        }, 20000, "the line is shown")
    }

    function test_theDestinationFolderShowsWholeWhenItFits_data() {
        const filler = "x".repeat(160)
        return [
            { tag: "a long name", file: "Lumen brief " + filler + ".pdf", project: "Lumen", subjob: false,
              folder: "→ 📁 Lumen/Reference/", nameCut: true },
            { tag: "a sub-job folder", file: "Lumen post 100 " + filler + ".png", project: "Lumen", subjob: true,
              folder: "→ 📁 Lumen/Export/Post100/", nameCut: true },
            { tag: "a short name", file: "brief.pdf", project: "Lumen", subjob: false,
              folder: "→ 📁 Lumen/Reference/", nameCut: false },
            { tag: "a folder too long for the line", file: "Lumen brief " + filler + ".pdf",
              project: "Lumen " + "r".repeat(150), subjob: false, folder: "", nameCut: true },
        ]
    }
    function test_theDestinationFolderShowsWholeWhenItFits(data) {
        Platform.reduceMotion = true
        const deck = open([data.file], [data.project])
        deck.state.card.suggestSortName = false
        deck.state.subfolder.groupBySubjob = data.subjob
        stage(deck, data.project)
        openTray(deck)
        const staged = row(deck, data.file)
        const folder = child(staged, "destinationFolder")
        const name = child(staged, "destinationName")
        waitForRendering(deck.page)
        const line = folder.parent
        if (data.folder !== "") {
            compare(folder.editor.text, data.folder)
        } else {
            // No room: the folder keeps its start and its end, and the name the rest of the line.
            const cut = folder.editor.text
            verify(cut.indexOf("…") > 0, cut)
            verify(cut.endsWith("/Reference/"), cut)
            fuzzyCompare(folder.width, line.width * 0.6, 1)
        }
        compare(name.editor.text.indexOf("…") > 0, data.nameCut, name.editor.text)
        verify(name.editor.text.endsWith(data.file.slice(-4)), name.editor.text)
        if (data.nameCut)
            fuzzyCompare(folder.width + line.spacing + name.width, line.width, 1)
    }

    // An original with its copy, two photos of one minute, a document with a number and two names
    // the rules make alike, all sent to one project with suggested names: each move has a place of
    // its own, no row carries a clash, and the tray can run.
    function test_namesTheProgramSuggestsNeverClash() {
        Platform.reduceMotion = true
        const project = "Tết 2027"
        const files = ["Tet2027_banner_1200x628.jpg", "Tet2027_banner_1200x628 (1).jpg",
                       "photo_2026-04-10_14-22-31.jpg", "photo_2026-04-10_14-22-45.jpg", "Lumen brief 2026.pdf",
                       "Tết 2027 ảnh 2.jpg", "Tet 2027 anh 2.jpg"]
        const deck = open(files, [project])
        compare(deck.state.card.suggestSortName, true)
        for (let staged = 0; staged < files.length; ++staged)
            stage(deck, project)
        const tray = openTray(deck)
        const moves = ViewModelLab.quickMoves(deck.model).map(move => move.split(" -> ")[1]).sort()
        const folder = "Projects/" + project + "/"
        const alike = [folder + "Export/Tet2027-Anh2.jpg", folder + "Export/Tet2027-Anh2_2.jpg"]
        compare(moves, [alike[0], alike[1],
                        folder + "Export/Tet2027-Photo2026_04_10_14_22_31.jpg",
                        folder + "Export/Tet2027-Photo2026_04_10_14_22_45.jpg",
                        folder + "Export/Tet2027-Banner1200x628.jpg",
                        folder + "Export/Tet2027-Banner1200x628_1.jpg",
                        folder + "Reference/Tet2027-LumenBrief2026.pdf"].sort())
        for (const file of files)
            compare(child(row(deck, file), "issue").visible, false, file)
        compare(child(tray, "executeButton").enabled, true)
    }

    // Rows the list makes as it scrolls are laid out as the first ones: the folder whole, and the
    // name editor no taller than its field (its "Áp dụng tên" hidden from the start).
    function test_rowsMadeWhileTheListScrollsLookLikeTheFirst() {
        const files = []
        for (let index = 0; index < 14; ++index)
            files.push("file number " + index + " with a rather long name here.pdf")
        const deck = open(files, ["Tết 2027"])
        for (let staged = 0; staged < files.length; ++staged)
            stage(deck, "Tết 2027")
        openTray(deck)
        const list = child(deck.page, "trayList")
        const seen = new Set()
        for (let turn = 0; turn < 30 && !list.atYEnd; ++turn) {
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            waitForRendering(deck.page)
            for (const file of files) {
                const staged = findChild(list, "reviewRow " + file)
                if (!staged || seen.has(file))
                    continue
                seen.add(file)
                compare(child(staged, "destinationFolder").editor.text, "→ 📁 Tết 2027/Reference/", file)
                // A row the list makes ahead of the scroll is incubated over several frames: its name
                // editor may come a little after the row itself on a busy machine.
                tryVerify(() => findChild(staged, "reviewName"), 10000, file)
                const editor = child(staged, "reviewName")
                compare(child(editor, "applyName").visible, false, file)
                tryCompare(editor, "height", child(editor, "reviewNameField").height, 5000, file)
            }
        }
        verify(list.atYEnd)
        compare(seen.size, files.length)
    }

    function test_renamingADestination() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        openTray(deck)
        const staged = row(deck, "a.png")
        const before = staged.destinationPath
        const field = child(staged, "reviewNameField")
        compare(field.text, staged.destinationName)
        compare(child(staged, "applyName").visible, false)

        // The extension changed: refused, and everything stays as typed.
        const refused = staged.destinationName.replace(/\.png$/, ".jpg")
        typeInto(field, refused)
        compare(child(staged, "applyName").visible, true)
        keyClick(Qt.Key_Return)
        const error = child(deck.page, "errorLine")
        compare(error.visible, true)
        compare(error.text, "Tên mới phải hợp lệ và giữ nguyên đuôi tệp.")
        compare(field.text, refused)
        compare(child(staged, "applyName").visible, true)
        compare(staged.destinationPath, before)

        typeInto(field, "Menu-moi.png")
        mouseClick(child(staged, "applyName"))
        tryCompare(staged, "destinationName", "Menu-moi.png", 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(error.visible, false)
        // A fresh editor on the new name.
        const fresh = child(staged, "reviewNameField")
        compare(fresh.text, "Menu-moi.png")
        compare(child(staged, "applyName").visible, false)
        compare(child(staged, "destinationName").text, "Menu-moi.png")
        verify(ViewModelLab.quickMoves(deck.model)[0].endsWith("/Menu-moi.png"))
    }

    function test_aFileWrittenJustNowIsBlockedAndDoesNotFly() {
        const deck = open(["a.png"], ["Alpha"])
        ViewModelLab.writeFile(deck.model, "Inbox/fresh.png")
        deck.state.emptyDeck.scan()
        tryCompare(deck.state.card, "remainingCount", 2, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        while (deck.state.card.topName !== "fresh.png")
            deck.state.card.skip()
        waitForRendering(deck.page)
        const flights = []
        const record = () => { if (deck.state.flights.flying) flights.push(deck.state.flights.flight.id) }
        deck.state.flights.flightChanged.connect(record)
        stage(deck, "Alpha")
        deck.state.flights.flightChanged.disconnect(record)
        compare(deck.state.flights.hasPendingFlight, false)
        compare(flights.length, 0)
        compare(flightViews(deck), 0)
        const tray = openTray(deck)
        const staged = row(deck, "fresh.png")
        const issue = child(staged, "issue")
        compare(issue.visible, true)
        compare(issue.text, "Tệp có thể đang được sửa. Đã giữ nguyên.")
        compare(Qt.colorEqual(issue.color, KivoPalette.red), true)
        compare(child(tray, "executeButton").enabled, false)
    }

    function test_aFileAtADestinationTurnsTheRowIntoANameConflict() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        const tray = openTray(deck)
        const staged = row(deck, "a.png")
        compare(child(tray, "executeButton").enabled, true)
        ViewModelLab.writeFile(deck.model, relative(deck, staged.destinationPath))
        deck.state.emptyDeck.scan()
        const conflict = "Trùng tên: " + staged.destinationName + " đã tồn tại. Chưa ghi đè tệp nào."
        tryCompare(staged, "issue", conflict, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(child(staged, "issue").text, conflict)
        compare(child(tray, "executeButton").enabled, false)
    }

    function test_removingRowsAndDroppingThePlanBringCardsBack() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"])
        stage(deck, "Alpha")
        stage(deck, "Alpha")
        compare(deck.state.card.remainingCount, 0)
        openTray(deck)
        mouseClick(child(row(deck, "a.png"), "removeRow"))
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.state.card.remainingCount, 1)
        compare(deck.state.card.topName, "a.png")
        compare(child(child(deck.page, "reviewTray"), "trayTitle").text, "Đã chọn 1 tệp")
        mouseClick(child(row(deck, "b.png"), "removeRow"))
        tryCompare(deck.model.quickMove, "operationCount", 0, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.state.card.remainingCount, 2)
        compare(child(deck.page, "reviewTray").visible, false)
        compare(child(deck.page, "reviewToggle").visible, false)

        stage(deck, "Alpha")
        stage(deck, "Alpha")
        const tray = child(deck.page, "reviewTray")
        tryCompare(tray, "visible", true)
        mouseClick(child(tray, "cancelTray"))
        compare(deck.model.quickMove.operationCount, 0)
        compare(deck.model.quickMove.checkList.count, 0)
        compare(tray.visible, false)
        compare(deck.state.card.remainingCount, 2)
    }

    function test_runAndUndoInTheSameTray() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        const tray = openTray(deck)
        const moved = relative(deck, row(deck, "a.png").destinationPath)
        const execute = child(tray, "executeButton")
        compare(execute.text, "Sắp xếp 1 tệp")
        mouseClick(execute)
        tryCompare(deck.model.quickMove, "operationCount", 0, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(ViewModelLab.exists(deck.model, moved))
        compare(tray.visible, false)
        const notice = child(deck.page, "noticeRow")
        tryCompare(notice, "visible", true, 20000)
        compare(child(child(deck.page, "noticeRow"), "noticeText").text, "Đã xếp gọn 1 tệp!")
        const undo = child(deck.page, "undoQuickMove")
        compare(undo.visible, true)

        mouseClick(undo)
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(tray.visible, true)
        compare(execute.text, "Hoàn tác 1 tệp")
        compare(execute.enabled, true)
        // The undo moves the file from where it went.
        const back = row(deck, moved.split("/").pop())
        compare(back.type, "undo")
        verify(findChild(back, "reviewName") === null, "no name editor")
        mouseClick(execute)
        tryCompare(deck.model.quickMove, "operationCount", 0, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        verify(ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(!ViewModelLab.exists(deck.model, moved))
        compare(child(child(deck.page, "noticeRow"), "noticeText").text, "Đã hoàn tác 1 tệp.")
        compare(undo.visible, false)
    }

    function test_anUndoAskedForElsewhereWaitsForTheTray() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"])
        stage(deck, "Alpha")
        ViewModelLab.runQuickMove(deck.model)
        const batch = deck.model.quickMove.undoBatchText
        verify(batch !== "")
        stage(deck, "Alpha")
        openTray(deck)
        deck.model.history.prepareUndoBatch(batch)
        const error = child(deck.page, "errorLine")
        compare(error.visible, true)
        compare(error.text, "Duyệt hoặc bỏ lựa chọn hiện tại trước khi hoàn tác.")
        compare(deck.model.quickMove.operationCount, 1)
        compare(deck.model.quickMove.isUndo, false)
        compare(child(deck.page, "reviewTray").visible, true)
        verify(row(deck, "b.png"))
    }

    // Runs the tray with its button and waits until the engine has answered.
    function execute(deck) {
        const button = child(child(deck.page, "reviewTray"), "executeButton")
        tryCompare(button, "enabled", true, 20000)
        // A card back on the deck can push the tray below the window: the page scrolls to it, once the
        // tray has been laid out at its new size.
        waitForRendering(deck.page)
        const scroller = child(deck.page, "scroller")
        const at = button.mapToItem(scroller.contentItem, 0, 0).y
        if (at + button.height > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(at + button.height - scroller.height + 20, scroller.contentHeight - scroller.height)
        waitForRendering(deck.page)
        busyChanges.clear()
        busyChanges.target = deck.model
        mouseClick(button)
        tryVerify(() => busyChanges.count >= 2 && !deck.model.busy, 20000, "the run answered")
    }
    function scan(deck) {
        busyChanges.clear()
        busyChanges.target = deck.model
        deck.state.emptyDeck.scan()
        tryVerify(() => busyChanges.count >= 2 && !deck.model.busy, 20000, "the scan answered")
    }
    SignalSpy {
        id: busyChanges
        signalName: "busyChanged"
    }

    function test_aDryRunKeepsTheChoicesAndTheRealRunTakesThemWithOnePress() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"], { dryRun: true })
        compare(deck.model.dryRun, true)
        stage(deck, "Alpha")
        stage(deck, "Alpha")
        const tray = openTray(deck)
        const names = [row(deck, "a.png").destinationName, row(deck, "b.png").destinationName]
        const execute_ = child(tray, "executeButton")
        compare(execute_.text, "Sắp xếp 2 tệp")
        execute(deck)

        // Nothing moved, nothing was dropped: the same two choices wait in the tray.
        verify(ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/b.png"))
        compare(deck.model.quickMove.operationCount, 2)
        compare(deck.state.card.remainingCount, 0)
        compare(tray.visible, true)
        compare(execute_.text, "Sắp xếp 2 tệp")
        compare(execute_.enabled, true)
        // One result, not a list of problems.
        compare(child(deck.page, "errorLine").visible, false)
        compare(child(deck.page, "checksDisclosure").visible, false)
        const notice = child(child(deck.page, "noticeRow"), "noticeText")
        tryCompare(child(deck.page, "noticeRow"), "visible", true, 20000)
        const lines = notice.text.split("\n")
        compare(lines[0], "Mô phỏng xong; chưa thay đổi tệp. Khi chạy thật, Kivo sẽ xếp 2 tệp:")
        compare(lines[1], "a.png → Alpha / Export / " + names[0])
        compare(lines[2], "b.png → Alpha / Export / " + names[1])

        // Real mode: the result of the dry run goes, and one press sorts the same files.
        deck.model.settings.setDryRun(false)
        tryCompare(deck.model, "dryRun", false, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.model.quickMove.notice.shown, false)
        execute(deck)
        compare(deck.model.quickMove.operationCount, 0)
        verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(ViewModelLab.exists(deck.model, "Projects/Alpha/Export/" + names[0]))
        verify(ViewModelLab.exists(deck.model, "Projects/Alpha/Export/" + names[1]))
        compare(notice.text, "Đã xếp gọn 2 tệp!")
        compare(child(deck.page, "errorLine").visible, false)
        // And it can be undone.
        mouseClick(child(deck.page, "undoQuickMove"))
        tryCompare(deck.model.quickMove, "operationCount", 2, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(execute_.text, "Hoàn tác 2 tệp")
        execute(deck)
        verify(ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/b.png"))
        compare(notice.text, "Đã hoàn tác 2 tệp.")
    }

    // A dry run changes nothing, so nothing beside its result can be undone: "Hoàn tác" of the earlier
    // real run leaves the notice (the popover still offers that batch) instead of answering only that
    // the tray must be dealt with first.
    // The tray's rows lay out one after another: waits until the run button has settled.
    function settle(deck) {
        const button = child(child(deck.page, "reviewTray"), "executeButton")
        let at = button.mapToItem(deck.page, 0, 0)
        for (;;) {
            waitForRendering(deck.page)
            const now = button.mapToItem(deck.page, 0, 0)
            if (now.x === at.x && now.y === at.y)
                break
            at = now
        }
    }

    function test_theResultOfADryRunOffersNoUndo() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"])
        stage(deck, "Alpha")
        openTray(deck)
        settle(deck)
        execute(deck)
        const undo = child(deck.page, "undoQuickMove")
        tryCompare(child(child(deck.page, "noticeRow"), "noticeText"), "text", "Đã xếp gọn 1 tệp!", 20000)
        verify(undo.visible, "a real run can be undone beside its notice")

        deck.model.settings.setDryRun(true)
        tryCompare(deck.model, "dryRun", true, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        stage(deck, "Alpha")
        if (!deck.state.review.showReview)
            openTray(deck)
        settle(deck)
        execute(deck)
        tryVerify(() => child(child(deck.page, "noticeRow"), "noticeText").text.startsWith("Mô phỏng xong; chưa thay đổi tệp."), 20000)
        verify(child(deck.page, "noticeRow").visible)
        verify(!undo.visible, "nothing beside a dry run's result to undo")
        verify(deck.model.history.popoverUndoBatch !== "", "the earlier run can still be undone from the popover")
    }

    // A dry run of many files names each of them, a line a file: the report scrolls in a box a few
    // lines high rather than pushing the tray and its run button a page down for every few files.
    function test_aDryRunOfManyFilesKeepsTheRunButtonInReach() {
        Platform.reduceMotion = true
        const names = []
        for (let index = 0; index < 12; ++index)
            names.push("poster " + index + ".png")
        const deck = open(names, ["Alpha"], { dryRun: true })
        for (let index = 0; index < names.length; ++index)
            stage(deck, "Alpha")
        const tray = openTray(deck)
        // The tray's rows lay out one after another: the run button settles below them.
        const button = child(tray, "executeButton")
        let at = button.mapToItem(deck.page, 0, 0)
        for (;;) {
            waitForRendering(deck.page)
            const now = button.mapToItem(deck.page, 0, 0)
            if (now.x === at.x && now.y === at.y)
                break
            at = now
        }
        execute(deck)
        tryCompare(child(deck.page, "noticeRow"), "visible", true, 20000)
        const notice = child(child(deck.page, "noticeRow"), "noticeText")
        compare(notice.text.split("\n").length, names.length + 2)
        const box = child(child(deck.page, "noticeRow"), "noticeBox")
        waitForRendering(deck.page)
        verify(notice.contentHeight > 1.4 * box.height, "the whole report " + notice.contentHeight + " high in " + box.height)
        verify(child(child(deck.page, "noticeRow"), "noticeScrollBar").visible, "the report shows it scrolls")
        box.contentY = box.contentHeight - box.height
        waitForRendering(deck.page)
        compare(box.contentY, box.contentHeight - box.height, "the box scrolls to the report's end")
    }

    // "Bỏ lựa chọn" on a long tray, with the page scrolled down to it: the page comes back up to the
    // deck instead of staying on the blank space where the tray was.
    function test_droppingALongTrayBringsTheDeckBack() {
        Platform.reduceMotion = true
        const names = []
        for (let index = 0; index < 14; ++index)
            names.push("poster " + index + ".png")
        const deck = open(names, ["Alpha"])
        for (let index = 0; index < 12; ++index)
            stage(deck, "Alpha")
        const tray = openTray(deck)
        deck.page.openReview()
        const scroller = child(deck.page, "scroller")
        tryVerify(() => scroller.contentY > 0, 5000, "the page went down to the tray")
        mouseClick(child(tray, "cancelTray"))
        compare(deck.model.quickMove.operationCount, 0)
        waitForRendering(deck.page)
        verify(scroller.contentY <= Math.max(0, scroller.contentHeight - scroller.height), "never past the end")
        const top = child(deck.page, "deck").mapToItem(scroller, 0, 0).y
        verify(top >= 0 && top < scroller.height / 2, "the deck is in view at " + top)
    }

    function test_aFileDeletedBehindKivosBackLeavesAtOnce_data() {
        return [{ tag: "dry run", dryRun: true }, { tag: "real run", dryRun: false }]
    }
    function test_aFileDeletedBehindKivosBackLeavesAtOnce(data) {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png"], ["Alpha"], { dryRun: data.dryRun })
        stage(deck, "Alpha")
        stage(deck, "Alpha")
        openTray(deck)
        const moved = relative(deck, row(deck, "a.png").destinationPath)
        ViewModelLab.removeFile(deck.model, "Inbox/b.png")
        execute(deck)

        // The run says which file it could not take, and the file is no card any more.
        const error = child(deck.page, "errorLine")
        compare(error.visible, true)
        verify(deck.model.quickMove.error.text !== "")
        compare(deck.state.card.remainingCount, 0)
        compare(deck.model.waitingCount, data.dryRun ? 1 : 0)
        const notice = child(child(deck.page, "noticeRow"), "noticeText")
        if (data.dryRun) {
            // The other choice stays for the real run.
            compare(ViewModelLab.quickMoves(deck.model).length, 1)
            verify(ViewModelLab.quickMoves(deck.model)[0].startsWith("Inbox/a.png -> "))
            verify(notice.text.indexOf("Kivo sẽ xếp 1 tệp:") >= 0, notice.text)
        } else {
            // The file that moved gets its success line all the same.
            compare(deck.model.quickMove.operationCount, 0)
            verify(ViewModelLab.exists(deck.model, moved))
            compare(notice.text, "Đã xếp gọn 1 tệp!")
            compare(child(deck.page, "undoQuickMove").visible, true)
        }
    }

    function test_aMoveHeldBackWaitsWhileTheRestRunsAndBecomesReadyByItself() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        // Saved 20 seconds ago: ten more and it may be moved.
        ViewModelLab.writeFile(deck.model, "Inbox/fresh.png", "fresh", 20)
        scan(deck)
        compare(deck.state.card.remainingCount, 2)
        stage(deck, "Alpha")
        stage(deck, "Alpha")
        const tray = openTray(deck)
        const held = row(deck, "fresh.png")
        // On a busy machine the file may have rested already; then there is nothing to hold.
        if (held.issue === "Tệp có thể đang được sửa. Đã giữ nguyên.") {
            const button = child(tray, "executeButton")
            compare(button.text, "Sắp xếp 1 tệp")
            compare(button.enabled, true)
            execute(deck)
            verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
            compare(child(child(deck.page, "noticeRow"), "noticeText").text, "Đã xếp gọn 1 tệp!")
            compare(ViewModelLab.quickMoves(deck.model).length, 1)
            verify(ViewModelLab.quickMoves(deck.model)[0].startsWith("Inbox/fresh.png -> "))
        }
        // Nobody asks: once it has rested, it is checked again and may run.
        const waiting = row(deck, "fresh.png")
        tryCompare(waiting, "issue", "", 20000)
        const button = child(tray, "executeButton")
        tryCompare(button, "enabled", true, 20000)
        compare(button.text, "Sắp xếp 1 tệp")
        execute(deck)
        verify(!ViewModelLab.exists(deck.model, "Inbox/fresh.png"))
        compare(deck.model.quickMove.operationCount, 0)
    }

    function test_aMessageGoesWhenItsCauseDoes() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        openTray(deck)
        // The watched folder goes away: the run cannot reach it.
        ViewModelLab.moveItem(deck.model, "Inbox", "Inbox moved")
        execute(deck)
        const error = child(deck.page, "errorLine")
        compare(error.visible, true)
        const text = deck.model.quickMove.error.text
        // The line names the file and the folder; the move waits in the tray, and the button says for what.
        const inbox = ViewModelLab.folder(deck.model) + "/Inbox"
        verify(error.text.startsWith("a.png: Không mở được thư mục đã cấp quyền " + inbox + " "), error.text)
        compare(deck.model.quickMove.operationCount, 1)
        const tray = child(deck.page, "reviewTray")
        const execute_ = child(tray, "executeButton")
        compare(execute_.enabled, false)
        compare(child(tray, "executeBlockedReason").text, "Chờ cấp quyền lại thư mục của tệp a.png.")
        // Still away: a scan keeps the line.
        scan(deck)
        compare(deck.model.quickMove.error.text, text)
        // Back in place: the line goes with the next scan, and the same choice runs.
        ViewModelLab.moveItem(deck.model, "Inbox moved", "Inbox")
        scan(deck)
        compare(error.visible, false)
        compare(deck.model.quickMove.error.shown, false)
        compare(child(tray, "executeBlockedReason").text, "")
        execute(deck)
        compare(deck.model.quickMove.operationCount, 0)
        verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
        compare(child(child(deck.page, "noticeRow"), "noticeText").text, "Đã xếp gọn 1 tệp!")
    }

    // Of four staged moves, one source is replaced and one destination becomes a file where its folder
    // belongs before the run. The two others move; the two refused stay in the tray, each with its reason
    // on its row, named on the error line; the button says why it is off. Once the folder is back and the
    // replaced file's move is dropped, the waiting move runs with one press.
    function test_refusedMovesStayWithTheirReasonsUntilTheirCauseIsGone() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png", "c.png", "d.png"], ["Alpha", "Beta"])
        stage(deck, "Alpha") // a.png
        stage(deck, "Alpha") // b.png
        stage(deck, "Beta")  // c.png
        stage(deck, "Alpha") // d.png
        const tray = openTray(deck)
        compare(child(tray, "executeBlockedReason").text, "")
        const cDestination = relative(deck, row(deck, "c.png").destinationPath)
        const betaExport = cDestination.split("/").slice(0, -1).join("/")
        compare(betaExport, "Projects/Beta/Export")
        ViewModelLab.writeFile(deck.model, "Inbox/b.png", "another picture of the same name")
        ViewModelLab.writeFile(deck.model, betaExport, "a file where the folder belongs")
        execute(deck)

        verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(!ViewModelLab.exists(deck.model, "Inbox/d.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/b.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/c.png"))
        compare(child(child(deck.page, "noticeRow"), "noticeText").text, "Đã xếp gọn 2 tệp!")
        const folder = ViewModelLab.folder(deck.model) + "/" + betaExport
        compare(child(deck.page, "errorLine").text,
                "b.png: Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp.\n"
                + "c.png: Không ghi được vào thư mục đích: " + folder)
        compare(deck.model.quickMove.operationCount, 2)
        tryCompare(child(tray, "trayTitle"), "text", "Đã chọn 2 tệp")
        compare(child(row(deck, "b.png"), "issue").text, "Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp.")
        compare(child(row(deck, "c.png"), "issue").text, "Không ghi được vào thư mục đích: " + folder)
        const button = child(tray, "executeButton")
        compare(button.enabled, false)
        const reason = child(tray, "executeBlockedReason")
        compare(reason.text, "Chưa chạy được: 2 tệp (b.png, c.png) bị chặn, lý do ở dòng của tệp. Bỏ chọn, đổi tên, "
                + "hoặc xử lý lý do rồi quét lại.")
        verify(reason.visible && reason.width > 0, "beside the button")
        fuzzyCompare(reason.mapToItem(tray, 0, reason.height / 2).y, button.mapToItem(tray, 0, button.height / 2).y, 2)
        verify(reason.mapToItem(tray, reason.width, 0).x <= button.mapToItem(tray, 0, 0).x, "to its left")

        // The replaced file's move is dropped: its card comes back, as the new file it now is.
        mouseClick(child(row(deck, "b.png"), "removeRow"))
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.state.card.topName, "b.png")
        compare(reason.text, "Chưa chạy được: tệp c.png bị chặn, lý do ở dòng của tệp. Bỏ chọn, đổi tên, hoặc xử lý "
                + "lý do rồi quét lại.")
        // The cause goes: the move that waited runs.
        ViewModelLab.removeFile(deck.model, betaExport)
        scan(deck)
        compare(child(row(deck, "c.png"), "issue").text, "")
        compare(reason.text, "")
        compare(button.text, "Sắp xếp 1 tệp")
        execute(deck)
        compare(deck.model.quickMove.operationCount, 0)
        verify(!ViewModelLab.exists(deck.model, "Inbox/c.png"))
        verify(ViewModelLab.exists(deck.model, cDestination))
    }

    // Every move into Beta is refused for one reason (a file stands where its folder belongs): one
    // press on either of their rows takes both out of the tray, and the move into Alpha runs.
    function test_movesRefusedForOneReasonLeaveTheTrayTogether() {
        Platform.reduceMotion = true
        const deck = open(["a.png", "b.png", "c.png"], ["Alpha", "Beta"])
        stage(deck, "Beta")  // a.png
        stage(deck, "Alpha") // b.png
        stage(deck, "Beta")  // c.png
        const tray = openTray(deck)
        for (const name of ["a.png", "b.png", "c.png"])
            compare(child(row(deck, name), "removeAlike").visible, false, name)
        const betaExport = relative(deck, row(deck, "a.png").destinationPath).split("/").slice(0, -1).join("/")
        ViewModelLab.writeFile(deck.model, betaExport, "a file where the folder belongs")
        scan(deck)
        const folder = ViewModelLab.folder(deck.model) + "/" + betaExport
        for (const name of ["a.png", "c.png"]) {
            compare(child(row(deck, name), "issue").text, "Không ghi được vào thư mục đích: " + folder, name)
            const alike = child(row(deck, name), "removeAlike")
            verify(alike.visible, name)
            compare(alike.text, "Bỏ cả 2 tệp cùng lý do")
        }
        compare(child(row(deck, "b.png"), "removeAlike").visible, false)

        mouseClick(child(row(deck, "c.png"), "removeAlike"))
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        tryCompare(deck.model, "busy", false, 20000)
        tryCompare(child(tray, "trayTitle"), "text", "Đã chọn 1 tệp")
        compare(ViewModelLab.quickMoves(deck.model).length, 1)
        verify(ViewModelLab.quickMoves(deck.model)[0].startsWith("Inbox/b.png -> Projects/Alpha/"))
        execute(deck)
        verify(!ViewModelLab.exists(deck.model, "Inbox/b.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/a.png"))
        verify(ViewModelLab.exists(deck.model, "Inbox/c.png"))
    }

    // A file edited after it was staged: the run refuses it and its row says so, naming the scan as the
    // way out. The scan plans it again as the file is now, and it runs.
    function test_aFileChangedAfterItWasStagedIsPlannedAgainByTheScan() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        stage(deck, "Alpha")
        const tray = openTray(deck)
        const destination = relative(deck, row(deck, "a.png").destinationPath)
        // Edited an hour ago as far as its date says, so that it has rested.
        ViewModelLab.writeFile(deck.model, "Inbox/a.png", "edited since it was staged", 3600)
        execute(deck)
        verify(ViewModelLab.exists(deck.model, "Inbox/a.png"))
        compare(child(row(deck, "a.png"), "issue").text, "Tệp đã thay đổi sau khi lập kế hoạch. Đã giữ nguyên tệp.")
        compare(child(tray, "executeBlockedReason").text, "Chưa chạy được: tệp a.png bị chặn, lý do ở dòng của tệp. "
                + "Bỏ chọn, đổi tên, hoặc xử lý lý do rồi quét lại.")
        scan(deck)
        compare(child(row(deck, "a.png"), "issue").text, "")
        compare(child(tray, "executeBlockedReason").text, "")
        execute(deck)
        compare(deck.model.quickMove.operationCount, 0)
        verify(!ViewModelLab.exists(deck.model, "Inbox/a.png"))
        compare(ViewModelLab.fileBytes(ViewModelLab.folder(deck.model) + "/" + destination).byteLength,
                "edited since it was staged".length, "the file as it is now")
    }

    function test_aChosenCardFliesIntoItsTile() {
        const deck = open(["a.png", "b.png"], ["Alpha"])
        const alpha = tile(deck, "Alpha")
        compare(alpha.targeted, false)
        deck.state.card.choose(projectId(deck, "Alpha"))
        tryVerify(() => flightViews(deck) === 1, 20000, "a flight view")
        compare(alpha.targeted, true)
        compare(deck.state.flights.landedProject, projectId(deck, "Alpha"))
        const view = findChild(child(deck.page, "flightLayer"), "flightView")
        compare(view.flight.projectID, projectId(deck, "Alpha"))
        // It flies from the deck towards the tile and lands on its own.
        tryVerify(() => flightViews(deck) === 0, 20000, "landed")
        compare(deck.state.flights.flying, false)
        compare(alpha.targeted, false)
    }

    function test_noFlightUnderReducedMotion() {
        Platform.reduceMotion = true
        const deck = open(["a.png"], ["Alpha"])
        const flights = []
        const record = () => flights.push(deck.state.flights.flight)
        deck.state.flights.flightChanged.connect(record)
        stage(deck, "Alpha")
        deck.state.flights.flightChanged.disconnect(record)
        compare(flights.length, 0)
        compare(flightViews(deck), 0)
        compare(tile(deck, "Alpha").targeted, false)
    }

    function test_aSecondSendBeforeTheFlightStartedFliesAlone() {
        const deck = open(["a.png", "b.png"], ["Alpha", "Beta"])
        const flights = []
        const record = () => { if (deck.state.flights.flying) flights.push(deck.state.flights.flight.projectID) }
        deck.state.flights.flightChanged.connect(record)
        deck.state.card.choose(projectId(deck, "Alpha"))
        deck.state.card.choose(projectId(deck, "Beta"))
        tryCompare(deck.model, "busy", false, 20000)
        tryVerify(() => flightViews(deck) === 0 && !deck.state.flights.flying, 20000, "landed")
        deck.state.flights.flightChanged.disconnect(record)
        compare(flights, [projectId(deck, "Beta")])
    }

    function test_aSecondFlightReplacesTheFirst() {
        const deck = open(["a.png", "b.png"], ["Alpha", "Beta"])
        const alpha = tile(deck, "Alpha")
        const beta = tile(deck, "Beta")
        deck.state.card.choose(projectId(deck, "Alpha"))
        tryVerify(() => flightViews(deck) === 1, 20000, "the first flight")
        const first = findChild(child(deck.page, "flightLayer"), "flightView")
        const firstId = first.flight.id
        let firstLandings = 0
        first.finished.connect(() => ++firstLandings)
        compare(alpha.targeted, true)
        deck.state.card.choose(projectId(deck, "Beta"))
        tryVerify(() => deck.state.flights.flying && deck.state.flights.flight.id !== firstId, 20000, "the second flight")
        compare(firstLandings, 0, "the first flight was still in the air")
        compare(beta.targeted, true)
        compare(alpha.targeted, false)
        tryVerify(() => flightViews(deck) === 1)
        compare(findChild(child(deck.page, "flightLayer"), "flightView").flight.projectID, projectId(deck, "Beta"))
        tryVerify(() => !deck.state.flights.flying, 20000, "the second landed")
        compare(beta.targeted, false)
        compare(firstLandings, 0)
    }

    Component {
        id: flightComponent
        SortingFlightView {}
    }
    SortingPage {
        id: bareState
    }

    function test_aFlightViewUnderReducedMotionIsInvisibleAndLandsAtOnce() {
        Platform.reduceMotion = true
        const view = createTemporaryObject(flightComponent, testCase,
                                           { flight: PreviewFixtures.sortingFlight(Qt.point(10, 300), Qt.point(400, 60), ""),
                                             flights: bareState.flights })
        const landed = landings
        landed.clear()
        landed.target = view
        // It lands without travelling: the flight would take half a second, and a busy machine may
        // take longer than that to get to the landing at all.
        tryCompare(landed, "count", 1, 20000)
        compare(view.progress, 0, "landed at once, without its flight")
        compare(child(view, "flightTile").opacity, 0)
        compare(child(view, "flightSymbol").visible, true)
        // Once, not again when a flight would have landed, about 540 ms after it appeared.
        Waits.letAnimationsRun(testCase, 600)
        compare(landed.count, 1)
    }

    function test_aFlightViewTakenAwayNeverLands() {
        const flight = { flight: PreviewFixtures.sortingFlight(Qt.point(10, 300), Qt.point(400, 60), ""),
                         flights: bareState.flights }
        const view = createTemporaryObject(flightComponent, testCase, flight)
        // One that set off right after it lands after it would have.
        const later = createTemporaryObject(flightComponent, testCase, flight)
        const landed = landings
        landed.clear()
        landed.target = view
        laterLandings.clear()
        laterLandings.target = later
        tryVerify(() => view.progress > 0, 20000, "in the air")
        compare(child(view, "flightTile").opacity, 1)
        view.cancel()
        view.destroy()
        tryCompare(laterLandings, "count", 1, 20000)
        compare(landed.count, 0)
    }

    SignalSpy {
        id: landings
        signalName: "finished"
    }
    SignalSpy {
        id: laterLandings
        signalName: "finished"
    }
}
