import QtQuick
import QtTest
import Kivo
import KivoTesting

// The sorting page's card stage over the real engine: the card thrown with the mouse, its hint and
// reports, the buttons and arrow keys beside it, the sub-folder field, the details and the rename
// row, busy and reduced motion.
TestCase {
    id: testCase

    name: "SortingCard"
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
    SignalSpy {
        id: moved
        signalName: "dragMoved"
    }
    SignalSpy {
        id: ended
        signalName: "dragEnded"
    }

    function cleanup() {
        Platform.reduceMotion = false
        moved.target = null
        ended.target = null
        moved.clear()
        ended.clear()
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // The sorting page over files in a watched inbox and project folders, its card's reports spied on.
    function open(files, projects) {
        const model = ViewModelLab.onDisk({ files: files, projects: projects || [] })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        tryCompare(page.page.card, "hasCard", true, 20000)
        const card = child(page, "deckCard")
        // The page lays itself out once more after its first frame: wait until the card stays put.
        let at = card.mapToItem(null, 0, 0)
        for (;;) {
            waitForRendering(page)
            const now = card.mapToItem(null, 0, 0)
            if (now.x === at.x && now.y === at.y)
                break
            at = now
        }
        moved.target = card
        ended.target = card
        return { model: model, page: page, state: page.page, card: card,
                 stack: child(card, "cardStack"), front: child(card, "frontCard") }
    }

    // A point on the card's preview, where no control is, in the stack's coordinates.
    function previewPoint(deck) {
        const preview = child(deck.card, "preview")
        return preview.mapToItem(deck.stack, preview.width / 2, preview.height / 2)
    }

    // Presses at `from` (in the stack's coordinates, which never turn) and moves by dx, dy in steps.
    function hold(deck, from, dx, dy) {
        mousePress(deck.stack, from.x, from.y)
        for (let step = 1; step <= 5; ++step)
            mouseMove(deck.stack, from.x + dx * step / 5, from.y + dy * step / 5)
    }

    function test_suggestedProjectButtonAndRightArrowStage_data() {
        return [{ tag: "button", key: false }, { tag: "Right Arrow", key: true }]
    }
    function test_suggestedProjectButtonAndRightArrowStage(data) {
        const deck = open(["Lumen_a.png", "Lumen_b.png"], ["Lumen"])
        compare(deck.state.card.topName, "Lumen_a.png")
        compare(deck.state.card.hasSuggestion, true)
        const button = child(deck.page, "suggestedButton")
        compare(button.visible, true)
        compare(button.text, "Lumen")
        compare(child(deck.page, "chooseHint").visible, false)
        compare(child(deck.card, "question").text, "Có phải Lumen?")
        if (data.key)
            keyClick(Qt.Key_Right)
        else
            mouseClick(button)
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        compare(deck.state.card.topName, "Lumen_b.png")
        // Into the category's folder, under the suggested structured name.
        compare(ViewModelLab.quickMoves(deck.model), ["Inbox/Lumen_a.png -> Projects/Lumen/Export/Lumen-A.png"])
    }

    function test_arrowsWithoutASuggestion() {
        const deck = open(["a.png", "b.png"])
        compare(deck.state.card.hasSuggestion, false)
        compare(child(deck.page, "suggestedButton").visible, false)
        compare(child(deck.page, "chooseHint").text, "Chọn hoặc kéo vào folder")
        compare(child(deck.card, "question").visible, false)
        // A move would be asked of the engine as the key is pressed, the view model busy until the tray
        // holds it.
        keyClick(Qt.Key_Right)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.state.card.topName, "a.png")
        compare(deck.model.quickMove.operationCount, 0)
        // With a modifier the arrow is not the card's.
        keyClick(Qt.Key_Left, Qt.ShiftModifier)
        compare(deck.state.card.topName, "a.png")
        keyClick(Qt.Key_Left)
        compare(deck.state.card.topName, "b.png")
        compare(deck.state.card.skippedInGroup, 1)
        mouseClick(child(deck.page, "skipButton"))
        compare(deck.state.card.hasCard, false)
    }

    function test_arrowsInTheSubfolderFieldMoveItsCaret() {
        const deck = open(["Lumen_a.png", "Lumen_b.png"], ["Lumen"])
        const offer = child(deck.card, "subfolderOffer")
        compare(offer.visible, true)
        mouseClick(offer)
        const field = child(deck.card, "subfolderField")
        compare(field.visible, true)
        compare(field.text, "post-15")
        compare(deck.state.subfolder.activeSubfolder, "post-15")
        mouseClick(field, field.width - 4, field.height / 2)
        verify(field.activeFocus)
        compare(field.cursorPosition, 7)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(field.cursorPosition, 5)
        keyClick(Qt.Key_Right)
        compare(field.cursorPosition, 6)
        keyClick(Qt.Key_Backspace)
        compare(deck.state.subfolder.customSubfolder, "post-5")
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.state.card.topName, "Lumen_a.png")
        compare(deck.state.card.skippedInGroup, 0)
        compare(deck.model.quickMove.operationCount, 0)
        keyClick(Qt.Key_Return)
        compare(deck.state.subfolder.isEditingSubfolder, false)
        compare(child(deck.card, "subfolderName").text, "post-5")
    }

    function test_dragShowsTheHintAndReportsItsEnd_data() {
        return [
            { tag: "right with a suggestion", projects: ["Lumen"], dx: 50, hint: "CHỌN DỰ ÁN" },
            { tag: "right without one", projects: [], dx: 50, hint: "CHỌN THƯ MỤC ↓" },
            { tag: "left", projects: ["Lumen"], dx: -50, hint: "ĐỂ SAU" },
            { tag: "35 points", projects: ["Lumen"], dx: 35, hint: "" },
        ]
    }
    function test_dragShowsTheHintAndReportsItsEnd(data) {
        const deck = open(["Lumen_a.png", "Lumen_b.png"], data.projects)
        const from = previewPoint(deck)
        hold(deck, from, data.dx, 12)
        compare(deck.card.dragX, data.dx)
        compare(deck.card.dragY, 12)
        compare(deck.front.rotation, data.dx / 30)
        compare(deck.card.hint, data.hint)
        const hint = child(deck.card, "swipeHint")
        if (data.hint !== "") {
            tryCompare(hint, "opacity", 1)
            compare(child(deck.card, "swipeHintText").text, data.hint)
        } else {
            compare(hint.visible, false)
        }
        verify(moved.count > 0)
        const last = deck.stack.mapToItem(deck.page, from.x + data.dx, from.y + 12)
        compare(moved.signalArguments[moved.count - 1][0], last)
        compare(ended.count, 0)
        mouseRelease(deck.stack, from.x + data.dx, from.y + 12)
        compare(ended.count, 1)
        compare(ended.signalArguments[0][0], last)
        compare(ended.signalArguments[0][1], Qt.size(data.dx, 12))
        // Springing back, then at rest.
        verify(deck.card.dragX !== 0)
        tryCompare(deck.card, "dragX", 0)
        tryCompare(deck.card, "dragY", 0)
        compare(deck.front.rotation, 0)
        tryCompare(hint, "visible", false)
        compare(deck.state.card.topName, "Lumen_a.png")
    }

    function test_aDragFromACategoryPillMovesTheCardAClickChooses() {
        const deck = open(["Lumen_a.png"], ["Lumen"])
        compare(deck.state.card.category, "Export")
        const pill = child(deck.card, "category Assets")
        compare(pill.title, "Tài nguyên")
        compare(pill.selected, false)
        const from = pill.mapToItem(deck.stack, pill.width / 2, pill.height / 2)
        hold(deck, from, 60, 0)
        compare(deck.card.dragX, 60)
        mouseRelease(deck.stack, from.x + 60, from.y)
        compare(ended.count, 1)
        compare(ended.signalArguments[0][1], Qt.size(60, 0))
        compare(deck.state.card.category, "Export")
        tryCompare(deck.card, "dragX", 0)
        mouseClick(pill)
        compare(deck.state.card.category, "Assets")
        compare(pill.selected, true)
        compare(ended.count, 1)
    }

    function test_aDragFromTheInfoButtonOrTheNameMovesTheCard_data() {
        return [{ tag: "info button", name: "infoButton" }, { tag: "file name", name: "fileName" }]
    }
    function test_aDragFromTheInfoButtonOrTheNameMovesTheCard(data) {
        const deck = open(["Lumen_a.png"], ["Lumen"])
        const start = child(deck.card, data.name)
        const from = start.mapToItem(deck.stack, start.width / 2, start.height / 2)
        hold(deck, from, -45, 0)
        compare(deck.card.dragX, -45)
        mouseRelease(deck.stack, from.x - 45, from.y)
        compare(ended.count, 1)
        compare(deck.card.showDetails, false)
        // A click still presses the button, or selects the whole name.
        tryCompare(deck.card, "dragX", 0)
        if (data.name === "infoButton") {
            mouseClick(start)
            compare(deck.card.showDetails, true)
        } else {
            mouseClick(start)
            compare(start.selectedText, "Lumen_a.png")
        }
    }

    function test_whileBusyADragNeitherMovesNorReports() {
        const deck = open(["Lumen_a.png"], ["Lumen"])
        ViewModelLab.beginAction(deck.model)
        compare(deck.model.busy, true)
        const from = previewPoint(deck)
        hold(deck, from, 60, 0)
        compare(deck.card.dragX, 0)
        mouseRelease(deck.stack, from.x + 60, from.y)
        mouseClick(child(deck.card, "category Assets"))
        compare(deck.state.card.category, "Export")
        compare(moved.count, 0)
        compare(ended.count, 0)
        ViewModelLab.finishAction()
        tryCompare(deck.model, "busy", false, 20000)
    }

    function test_aDragUnderWayWhenTheModelTurnsBusyEndsAtRestOnce() {
        const deck = open(["Lumen_a.png"], ["Lumen"])
        const from = previewPoint(deck)
        hold(deck, from, 60, 0)
        compare(deck.card.dragX, 60)
        ViewModelLab.beginAction(deck.model)
        compare(ended.count, 1)
        compare(ended.signalArguments[0][1], Qt.size(60, 0))
        tryCompare(deck.card, "dragX", 0)
        const reported = moved.count
        mouseMove(deck.stack, from.x + 80, from.y)
        mouseRelease(deck.stack, from.x + 80, from.y)
        compare(deck.card.dragX, 0)
        compare(moved.count, reported)
        compare(ended.count, 1)
        ViewModelLab.finishAction()
        tryCompare(deck.model, "busy", false, 20000)
    }

    function test_detailsShowPathAndSizeAndCloseForTheNextCard() {
        const deck = open(["a.png", "b.png"])
        const details = child(deck.card, "details")
        compare(details.visible, false)
        mouseClick(child(deck.card, "infoButton"))
        compare(details.visible, true)
        compare(child(deck.card, "detailsPath").text, ViewModelLab.folder(deck.model) + "/Inbox/a.png")
        // The file holds its own name: five bytes.
        compare(child(deck.card, "detailsSize").text, "5 byte")
        keyClick(Qt.Key_Left)
        compare(deck.state.card.topName, "b.png")
        compare(deck.card.showDetails, false)
        compare(details.visible, false)
    }

    function test_renameRowClosesForTheNextCard() {
        const deck = open(["a.png", "b.png"])
        const button = child(deck.page, "renameButton")
        compare(button.text, "Đổi tên")
        compare(findChild(deck.page, "quickRenameEditor"), null)
        mouseClick(button)
        compare(button.text, "Thu gọn tên")
        compare(child(deck.page, "quickRenameEditor").editor.name, "a.png")
        mouseClick(child(deck.page, "skipButton"))
        compare(deck.state.card.topName, "b.png")
        compare(button.text, "Đổi tên")
        compare(findChild(deck.page, "quickRenameEditor"), null)
        mouseClick(button)
        compare(child(deck.page, "quickRenameEditor").editor.name, "b.png")
    }

    function test_suggestNameSwitch() {
        const deck = open(["a.png"])
        const toggle = child(deck.page, "suggestNameSwitch")
        compare(toggle.checked, true)
        mouseClick(toggle)
        compare(deck.state.card.suggestSortName, false)
    }

    // A card that takes another's place arrives with the spring; the first card of a deck that was
    // empty, as the page opens or when postponed files come back, is there at rest at once.
    function test_onlyACardAfterAnotherArrivesWithTheSpring() {
        const model = ViewModelLab.onDisk({ files: ["a.png", "b.png"], projects: [] })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        const arrival = child(page, "arrival")
        const card = child(page, "deckCard")
        tryCompare(page.page.card, "hasCard", true, 20000)
        compare(arrival.running, false)
        compare(card.opacity, 1)
        compare(card.scale, 1)

        keyClick(Qt.Key_Left)
        compare(page.page.card.topName, "b.png")
        compare(arrival.running, true)
        verify(card.opacity < 1)
        keyClick(Qt.Key_Left)
        compare(page.page.card.hasCard, false)
        page.page.emptyDeck.reopenSkipped()
        compare(page.page.card.topName, "a.png")
        compare(arrival.running, false)
        compare(card.opacity, 1)
        compare(card.scale, 1)
    }

    function test_reducedMotionNeitherTurnsNorSprings() {
        Platform.reduceMotion = true
        const deck = open(["Lumen_a.png", "Lumen_b.png"], ["Lumen"])
        const from = previewPoint(deck)
        hold(deck, from, 60, 0)
        compare(deck.card.dragX, 60)
        compare(deck.front.rotation, 0)
        mouseRelease(deck.stack, from.x + 60, from.y)
        compare(deck.card.dragX, 0)
        compare(ended.count, 1)
        keyClick(Qt.Key_Left)
        compare(child(deck.page, "arrival").running, false)
        compare(deck.card.scale, 1)
    }
}
