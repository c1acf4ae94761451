import QtQuick
import QtTest
import Kivo
import KivoTesting

// The sorting page over the lab's view models: the empty deck's states and buttons, the queue pills,
// the companion's lines, the countdown, the checks, the tray's buttons, and over the real engine a
// card staged and its review scrolled into view.
TestCase {
    id: testCase

    name: "SortingPage"
    when: windowShown
    visible: true
    width: 900
    height: 700

    Component {
        id: pageComponent
        SortingPlayground {
            defaults: ViewModelLab.desktop.defaults
            width: 900
            height: 700
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function open(viewModel, size) {
        const page = createTemporaryObject(pageComponent, testCase, Object.assign({ viewModel: viewModel }, size || {}))
        verify(page)
        return page
    }

    function child(page, name) {
        const item = findChild(page, name)
        verify(item, name)
        return item
    }

    function test_emptyStates_data() {
        return [
            { tag: "no files", files: [], filter: "All", icon: "tray.fill", title: "Gọn rồi nè!", scan: true },
            { tag: "group empty", files: ["Ready"], filter: "No Idea", icon: "tray.fill",
              title: "Nhóm này đang trống", scan: false },
        ]
    }
    function test_emptyStates(data) {
        const model = ViewModelLab.started({ files: data.files })
        model.sorting.filter = data.filter
        const page = open(model)
        compare(child(page, "emptyBanner").visible, true)
        compare(child(page, "emptyIcon").name, data.icon)
        compare(child(page, "emptyTitle").text, data.title)
        compare(child(page, "reopenButton").visible, false)
        const scan = child(page, "scanButton")
        compare(scan.visible, data.scan)
        if (data.scan) {
            const before = ViewModelLab.scans(model)
            mouseClick(scan)
            tryVerify(() => ViewModelLab.scans(model) === before + 1, 5000)
        }
    }

    function test_reopenBringsBackOnlyTheGroupsPostponedFiles() {
        const model = ViewModelLab.started({ files: ["Ready", "Ready", "Ready", "No Idea"] })
        const page = open(model)
        const state = page.page
        model.sorting.filter = "No Idea"
        state.card.skip()
        model.sorting.filter = "Ready"
        state.card.skip()
        state.card.skip()
        state.card.skip()
        compare(state.card.hasCard, false)
        compare(child(page, "emptyIcon").name, "moon.zzz.fill")
        compare(child(page, "emptyTitle").text, "Bạn đã để sau 3 tệp")
        const reopen = child(page, "reopenButton")
        compare(reopen.text, "Xem lại 3 tệp để sau")
        // Works while busy too.
        ViewModelLab.beginAction(model)
        mouseClick(reopen)
        ViewModelLab.finishAction()
        compare(state.card.remainingCount, 3)
        compare(state.card.skippedInGroup, 0)
        // The other group's postponed file stays postponed.
        model.sorting.filter = "No Idea"
        compare(state.card.remainingCount, 0)
        compare(state.card.skippedInGroup, 1)
    }

    function test_pillsCountAndReopen() {
        const model = ViewModelLab.started({ files: ["Ready", "Ready", "Ready", "Probably", "No Idea"] })
        const page = open(model)
        const state = page.page
        compare(child(page, "pill All").title, "Tất cả 5")
        compare(child(page, "pill Ready").title, "Sẵn sàng 3")
        compare(child(page, "pill Probably").title, "Xác nhận 1")
        compare(child(page, "pill No Idea").title, "Chưa rõ 1")
        mouseClick(child(page, "pill Ready"))
        compare(model.sorting.filter, "Ready")
        compare(child(page, "pill Ready").selected, true)
        state.card.skip()
        // The header leaves the postponed file out; the pill still counts it.
        compare(child(page, "headerCount").text, "2 tệp")
        compare(child(page, "pill Ready").title, "Sẵn sàng 3")
        mouseClick(child(page, "bubbleButton"))
        verify(child(page, "dialogue").text !== "Bạn ơi, mình đưa tệp về nhà nhé?")
        // The chosen pill again: its postponed file comes back and the line starts over.
        mouseClick(child(page, "pill Ready"))
        compare(state.card.remainingCount, 3)
        compare(child(page, "dialogue").text, "Bạn ơi, mình đưa tệp về nhà nhé?")
    }

    function test_headerLines() {
        const page = open(ViewModelLab.started({ files: ["Ready"] }))
        const lines = ["Bạn ơi, mình đưa tệp về nhà nhé?", "Kéo tệp vào folder bạn muốn. Mình giữ chỗ cho!",
                       "Chưa chắc thì để sau nha, không cần vội.", "Nhiều folder quá? Rê sát mép để mình cuộn giúp!",
                       "Bạn ơi, mình đưa tệp về nhà nhé?"]
        for (let index = 0; index < lines.length; ++index) {
            compare(child(page, "dialogue").text, lines[index])
            mouseClick(index % 2 === 0 ? child(page, "bubbleButton") : child(page, "mascotButton"))
        }
    }

    function test_countdownStartsWithTheSession() {
        const model = ViewModelLab.started({ files: ["Ready", "Ready"] })
        const page = open(model)
        const countdown = child(page, "countdown")
        const tick = child(page, "countdownTick")
        compare(countdown.text, "5:00")
        verify(!tick.running, "before a session the digits hold still, and nothing wakes to read them")
        page.page.card.skip()
        verify(tick.running, "the session's first card starts the clock")
        // The digits are read from the session's clock once a second; a busy machine may read them
        // late, past 4:59.
        tryVerify(() => countdown.text !== "5:00", 20000)
        verify(/^4:[0-5][0-9]$/.test(countdown.text), countdown.text)
    }

    function test_checksOnlyWithIssues() {
        const quiet = open(ViewModelLab.started({ files: ["Ready"] }))
        compare(child(quiet, "checksDisclosure").visible, false)

        Platform.reduceMotion = true
        const model = ViewModelLab.started({ files: ["Ready"], issues: ["Folder unavailable: /home/me/Desktop"] })
        const page = open(model)
        const scroller = child(page, "scroller")
        const checks = child(page, "checksDisclosure")
        compare(checks.visible, true)
        compare(checks.title, "Cần kiểm tra (1)")
        compare(checks.expanded, false)
        scroller.contentY = scroller.contentHeight - scroller.height
        mouseClick(checks, checks.width / 2, 20)
        compare(checks.expanded, true)
        const closedHeight = scroller.contentHeight
        tryVerify(() => scroller.contentHeight > closedHeight)
        scroller.contentY = scroller.contentHeight - scroller.height
        mouseClick(child(page, "permissionsButton"))
        compare(model.navigation.pageName, "Settings")
    }

    // While cards are shown the way back sits beside the trash on the shelf, in view; once none is
    // left, under the empty deck.
    function test_undoTrashShownOnceAndDisabledWhileBusy_data() {
        return [{ tag: "cards left", files: ["Ready"], shown: "shelfUndoTrash", hidden: "undoTrash" },
                { tag: "deck empty", files: [], shown: "undoTrash", hidden: "" }]
    }
    function test_undoTrashShownOnceAndDisabledWhileBusy(data) {
        const model = ViewModelLab.started({ files: data.files, canUndoTrash: true })
        const page = open(model)
        const undo = child(page, data.shown)
        compare(undo.visible, true)
        if (data.hidden !== "")
            compare(child(page, data.hidden).visible, false)
        const scroller = child(page, "scroller")
        const top = undo.mapToItem(scroller, 0, 0).y
        verify(top >= 0 && top + undo.height <= scroller.height, "in view without scrolling")
        compare(undo.enabled, true)
        ViewModelLab.beginAction(model)
        compare(undo.enabled, false)
        ViewModelLab.finishAction()
        compare(undo.enabled, true)
        ViewModelLab.apply(model, { files: data.files, canUndoTrash: false })
        compare(undo.visible, false)
    }

    function test_chooseStagesAndReviewScrolls_data() {
        return [{ tag: "with motion", reduce: false }, { tag: "reduced motion", reduce: true }]
    }
    function test_chooseStagesAndReviewScrolls(data) {
        Platform.reduceMotion = data.reduce
        // Three files, so that a card is still shown when the second is staged.
        const model = ViewModelLab.onDisk({ files: ["a.png", "b.png", "c.png"], projects: ["Lumen"] })
        // Short, so that the review section lies below the visible area.
        const page = open(model, { height: 260 })
        const state = page.page
        compare(state.card.topName, "a.png")
        compare(state.shelf.projects.count, 1)
        state.card.choose(state.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 1, 20000)
        compare(state.card.topName, "b.png")
        const bar = child(page, "selectionBar")
        compare(bar.visible, true)
        compare(child(page, "selectionCount").text, "1 tệp đã chọn")
        verify(ViewModelLab.exists(model, "Inbox/a.png"))

        const scroller = child(page, "scroller")
        const review = child(page, "sort-review")
        compare(scroller.contentY, 0)
        mouseClick(child(page, "reviewButton"))
        compare(state.review.showReview, true)
        // The page scrolls to the bottom of the section with the tray in it, and follows it while
        // the tray's rows arrive and lay out: wherever the section settles, its bottom is in view.
        const tray = child(page, "reviewTray")
        tryCompare(tray, "opacity", 1)
        const target = () => Math.min(review.mapToItem(scroller.contentItem, 0, review.height).y - scroller.height,
                                      scroller.contentHeight - scroller.height)
        tryVerify(() => child(page, "trayList").count === 1, 20000)
        waitForRendering(page)
        tryVerify(() => target() > 0 && Math.abs(scroller.contentY - target()) < 0.5, 20000)
        verify(review.height > tray.height)

        // A wheel turn gives the page back to the user: a growing section no longer pulls it down.
        mouseWheel(scroller, scroller.width / 2, 10, 0, 120)
        const scrolled = scroller.contentY
        verify(scrolled < target())
        state.card.choose(state.shelf.projects.get(0).id)
        tryCompare(model.quickMove, "operationCount", 2, 20000)
        compare(state.card.topName, "c.png")
        tryVerify(() => child(page, "trayList").count === 2, 20000)
        waitForRendering(page)
        verify(scroller.contentY < target())
        // Within a pixel: the scroll to the review may have been stopped between pixels, and the
        // page settles on a whole one when its content grows.
        fuzzyCompare(scroller.contentY, scrolled, 1)
    }
}
