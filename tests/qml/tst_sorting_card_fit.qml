import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// The sorting page at its edges over the real engine: a long file name on the card and in the
// tray's destination line, a long project name on the suggested project's button, and the card
// dragged over the shelf, where it gets out of the way of the tile it would land on.
TestCase {
    id: testCase

    name: "SortingCardFit"
    when: windowShown
    visible: true
    width: 900
    height: 760

    readonly property string longName: "Ban-thiet-ke-poster-Tet-2027-phien-ban-cuoi-cung-gui-khach-hang-Lumen-Coffee-"
                                       + "duyet-lan-thu-hai-sau-khi-sua-mau-va-chu-12.png"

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
    function open(files, projects) {
        const model = ViewModelLab.onDisk({ files: files, projects: projects })
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        tryCompare(page.page.card, "hasCard", true, 20000)
        tryCompare(page.page.shelf.projects, "count", projects.length, 20000)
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
                 shelf: child(page, "folderViewport") }
    }

    function tile(deck, projectName) {
        for (let index = 0; index < deck.state.shelf.projects.count; ++index) {
            const row = deck.state.shelf.projects.get(index)
            if (row.name === projectName)
                return child(deck.shelf, row.id)
        }
        fail("no tile " + projectName)
    }

    // Whether a shown text is cut in its middle and still ends as the name does.
    function keepsItsEnd(shown, ending) {
        return shown.indexOf("…") > 0 && shown.endsWith(ending)
    }

    function test_aLongNameKeepsItsEndOnTheCardAndInTheTray() {
        const deck = open([longName, "b.png"], ["Alpha"])
        const name = child(deck.card, "fileName")
        compare(name.text, longName)
        const onCard = child(name, "editor")
        verify(keepsItsEnd(onCard.text, "-12.png"), onCard.text)
        verify(onCard.lineCount <= 2, onCard.lineCount + " lines")

        deck.state.card.suggestSortName = false
        mouseClick(tile(deck, "Alpha"))
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
        deck.state.review.showReview = true
        tryVerify(() => findChild(deck.page, "reviewRow " + longName) !== null, 20000)
        const row = findChild(deck.page, "reviewRow " + longName)
        waitForRendering(deck.page)
        const destination = child(row, "destinationName")
        compare(destination.text, longName)
        const inTray = child(destination, "editor")
        verify(keepsItsEnd(inTray.text, "-12.png"), inTray.text)
        compare(inTray.lineCount, 1)
        const right = destination.mapToItem(row, destination.width, 0).x
        verify(right <= row.width + 0.5, "the line ends at " + right + " in a row " + row.width + " wide")
    }

    // The row under the card ends where the card ends: a long project name gives way on its button,
    // which still stages the move.
    function test_aLongProjectNameStaysInTheCardsRow() {
        const project = "Lumen Coffee chiến dịch Tết Nguyên Đán 2027 toàn quốc và các tỉnh miền Bắc"
        const deck = open(["Lumen Coffee chiến dịch Tết Nguyên Đán 2027 toàn quốc_a.png"], [project])
        tryCompare(deck.state.card, "hasSuggestion", true, 20000)
        const button = child(deck.page, "suggestedButton")
        compare(button.text, project)
        waitForRendering(deck.page)
        verify(button.width < button.implicitWidth, "the button gives way")
        compare(child(button, "buttonTitle").truncated, true)
        const cardRight = deck.card.mapToItem(deck.page, deck.card.width, 0).x
        const buttonRight = button.mapToItem(deck.page, button.width, 0).x
        verify(buttonRight <= cardRight + 0.5, "the button ends at " + buttonRight + ", the card at " + cardRight)
        const shelfLeft = deck.shelf.mapToItem(deck.page, 0, 0).x
        const shelfTop = deck.shelf.mapToItem(deck.page, 0, 0).y
        const buttonBottom = button.mapToItem(deck.page, 0, button.height).y
        verify(buttonRight <= shelfLeft || buttonBottom <= shelfTop, "the button stays off the shelf")
        mouseClick(button)
        tryCompare(deck.model.quickMove, "operationCount", 1, 20000)
    }

    // Over a tile the card shrinks beside the pointer and lets the tile show through: over the shelf,
    // below the pointer and, the window ending close to its right, on its left, whole inside the
    // window. Back over its own side it is whole again, and let go there it stages nothing.
    function test_theDraggedCardGetsOutOfTheWayOverTheShelf() {
        const deck = open(["a.png", "b.png"], ["Alpha", "Beta"])
        const alpha = tile(deck, "Alpha")
        const front = child(deck.card, "frontCard")
        const preview = child(deck.card, "preview")
        const from = preview.mapToItem(deck.stack, preview.width / 2, preview.height / 2)
        const to = alpha.mapToItem(deck.stack, alpha.width / 2, alpha.height / 2)
        mousePress(deck.stack, from.x, from.y)
        for (let step = 1; step <= 8; ++step)
            mouseMove(deck.stack, from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8)
        compare(deck.state.card.dragOverTargets, true)
        compare(alpha.targeted, true)
        tryCompare(deck.card, "wayOut", 1, 20000)
        verify(front.opacity < 1)
        const pointer = alpha.mapToItem(deck.page, alpha.width / 2, alpha.height / 2)
        const corner = front.mapToItem(deck.page, 0, 0)
        const far = front.mapToItem(deck.page, front.width, front.height)
        verify(far.x < pointer.x && corner.y > pointer.y,
               "the card lies from " + corner.x + "," + corner.y + " to " + far.x + "," + far.y
               + ", beside the pointer at " + pointer.x + "," + pointer.y)
        verify(far.x - corner.x < front.width / 2, "and is smaller")
        verify(corner.x >= 0 && far.x <= deck.page.width && far.y <= deck.page.height, "whole inside the window")
        const middle = front.mapToItem(deck.page, front.width / 2, front.height / 2)
        verify(Checks.within(Checks.itemAt(deck.page, middle.x, middle.y), front), "over the shelf, not under it")

        mouseMove(deck.stack, from.x, from.y)
        compare(deck.state.card.dragOverTargets, false)
        tryCompare(deck.card, "wayOut", 0, 20000)
        compare(front.opacity, 1)
        mouseRelease(deck.stack, from.x, from.y)
        tryCompare(deck.model, "busy", false, 20000)
        compare(deck.model.quickMove.operationCount, 0)
        compare(deck.state.card.topName, "a.png")
    }
}
