import QtQuick
import QtTest
import Kivo
import KivoTesting
import "waits.js" as Waits

// The studio's duplicates, sub-job groups and forgotten-files tools on the page: over the lab's view
// models for the states of the search and the buttons, and over the real engine on temporary folders
// for the removal of a copy into a private Trash and the grouping of a card.
TestCase {
    id: testCase

    name: "StudioTools"
    when: windowShown
    visible: true
    width: 1000
    height: 800

    // Long enough for the real engine on a loaded machine under the sanitizers.
    readonly property int engineWait: 20000

    Component {
        id: pageComponent
        StudioView {
            width: 1000
            height: 800
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    function open(model, section) {
        model.studioSectionName = section
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        return page
    }

    // The page on the lab's project Lumen with `files` (paths in its folder), showing `section`.
    function lumen(files, section) {
        const model = ViewModelLab.started({ projects: ["Lumen"], inventory: { project: 0, files: files } })
        const page = open(model, section)
        page.page.selectProjectById(ViewModelLab.projectId(model, 0))
        tryCompare(page.page, "recordCount", files.length, 20000)
        waitForRendering(page)
        return { model: model, page: page }
    }

    // The lab engine's calls that start with `prefix`, in the order they were made.
    function callsOf(model, prefix) {
        const found = []
        const calls = ViewModelLab.calls(model)
        for (let i = 0; i < calls.length; ++i) {
            if (calls[i].startsWith(prefix))
                found.push(calls[i])
        }
        return found
    }

    // Scrolls the tool pane until `item` is in view, so that a click reaches it.
    function reveal(page, item) {
        const pane = child(page, "toolPane")
        const top = item.mapToItem(pane.contentItem, 0, 0).y
        pane.contentY = Math.max(0, Math.min(top - 40, pane.contentHeight - pane.height))
        waitForRendering(page)
        return item
    }

    function keepButton(page, path) {
        return child(child(page, "copy_" + path), "keepButton")
    }

    function removeButton(page, path) {
        return child(child(page, "copy_" + path), "removeButton")
    }

    function test_withoutAProjectTheSearchCannotStart() {
        const model = ViewModelLab.started({ projects: ["Lumen"], files: ["Ready"] })
        const page = open(model, "Duplicates")
        const tool = child(page, "StudioDuplicatesTool")
        compare(child(tool, "explanation").text, "Chọn job để tìm các bản giống hệt nhau.")
        compare(child(tool, "searchButton").visible, true)
        compare(child(tool, "searchButton").enabled, false)
        compare(child(tool, "notice").visible, false)
        mouseClick(child(tool, "searchButton"))
        compare(callsOf(model, "duplicates").length, 0)
    }

    function test_stopWhileTheSearchRuns() {
        const shown = lumen(["a.png", "b.png"], "Duplicates")
        const tool = child(shown.page, "StudioDuplicatesTool")
        compare(child(tool, "explanation").text, "So sánh nội dung trong thư mục đang chọn. Chưa xóa tệp nào.")
        mouseClick(child(tool, "searchButton"))
        const lumenId = ViewModelLab.projectId(shown.model, 0)
        compare(callsOf(shown.model, "duplicates"),
                ["duplicates:" + lumenId + ":"])
        compare(child(tool, "searchButton").visible, false)
        compare(child(tool, "stopButton").visible, true)
        compare(child(tool, "searchIndicator").running, true)
        // The search runs beside the general busy flag: the page stays usable.
        compare(shown.model.busy, false)

        mouseClick(child(tool, "stopButton"))
        ViewModelLab.answerDuplicates(shown.model, [])
        tryCompare(child(tool, "notice"), "text", "Đã dừng so sánh.", 20000)
        compare(child(tool, "notice").visible, true)
        compare(child(tool, "stopButton").visible, false)
        compare(child(tool, "searchButton").visible, true)
        compare(tool.duplicates.groups.count, 0)
    }

    function test_aSearchInAFolderSearchesThatFolder() {
        const shown = lumen(["Export/a.png", "b.png"], "Duplicates")
        shown.page.page.selectFolder("Export")
        mouseClick(child(shown.page, "searchButton"))
        const calls = callsOf(shown.model, "duplicates")
        compare(calls.length, 1)
        verify(calls[0].endsWith("/home/me/Projects/Lumen/Export"), calls[0])
    }

    function test_keepersAndRemovalAcrossTwoGroups() {
        const root = "/home/me/Projects/Lumen/"
        const shown = lumen(["a.png", "b.png", "c.png", "d.png", "e.png"], "Duplicates")
        const page = shown.page
        mouseClick(child(page, "searchButton"))
        ViewModelLab.answerDuplicates(shown.model, [[root + "a.png", root + "b.png"],
                                                    [root + "c.png", root + "d.png", root + "e.png"]])
        const tool = child(page, "StudioDuplicatesTool")
        tryCompare(tool.duplicates.groups, "count", 2, 20000)
        compare(child(tool, "notice").text, "2 nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa.")
        waitForRendering(page)
        const all = ["a.png", "b.png", "c.png", "d.png", "e.png"]
        for (const name of all) {
            compare(keepButton(page, root + name).text, "Giữ bản này", name)
            compare(keepButton(page, root + name).symbol, "circle", name)
            compare(removeButton(page, root + name).visible, false, name)
        }

        mouseClick(reveal(page, keepButton(page, root + "c.png")))
        compare(keepButton(page, root + "c.png").text, "Bản đang giữ")
        compare(keepButton(page, root + "c.png").symbol, "checkmark.circle.fill")
        for (const name of all) {
            compare(removeButton(page, root + name).visible, name === "d.png" || name === "e.png", name)
        }
        compare(keepButton(page, root + "a.png").text, "Giữ bản này")

        // Keeping another copy moves the keeper, and the removal with it.
        mouseClick(reveal(page, keepButton(page, root + "d.png")))
        compare(keepButton(page, root + "c.png").text, "Giữ bản này")
        compare(removeButton(page, root + "c.png").visible, true)
        compare(removeButton(page, root + "d.png").visible, false)

        mouseClick(reveal(page, removeButton(page, root + "e.png")))
        compare(callsOf(shown.model, "trashDuplicate"),
                ["trashDuplicate:" + root + "e.png:" + root + "d.png"])
    }

    // Groups let go while their cards show, each with a keeper chosen: by a search that finds fewer,
    // by the last removable copy going, by another folder and by another project, which clear the
    // search as they change the page's fields. Cards on their way out read nothing of a group that has
    // gone, so no script error is logged (any warning fails the test).
    function test_groupsLeaveWhileTheirCardsShow() {
        const root = "/home/me/Projects/Lumen/"
        const shown = lumen(["a.png", "b.png", "c.png", "d.png", "e.png", "Export/f.png", "Export/g.png"],
                            "Duplicates")
        const page = shown.page
        const tool = child(page, "StudioDuplicatesTool")
        const answer = (groups) => {
            mouseClick(reveal(page, child(tool, "searchButton")))
            ViewModelLab.answerDuplicates(shown.model, groups)
            tryCompare(tool.duplicates.groups, "count", groups.length, 20000)
            waitForRendering(page)
            for (const group of groups)
                mouseClick(reveal(page, keepButton(page, group[0])))
        }
        const all = [[root + "a.png", root + "b.png"], [root + "c.png", root + "d.png"],
                     [root + "Export/f.png", root + "Export/g.png", root + "e.png"]]

        answer(all)
        answer(all.slice(1))
        verify(!findChild(tool, "copy_" + root + "a.png"))
        verify(findChild(tool, "copy_" + root + "c.png"))

        mouseClick(reveal(page, removeButton(page, root + "d.png")))
        tryVerify(() => findChild(tool, "copy_" + root + "c.png") === null, 20000, "the group of c.png gone")
        compare(tool.duplicates.groups.count, 1)

        page.page.selectFolder("Export")
        compare(tool.duplicates.groups.count, 0)
        waitForRendering(page)

        page.page.selectFolder("")
        answer(all)
        page.page.selectProjectById("")
        compare(tool.duplicates.groups.count, 0)
        waitForRendering(page)
        verify(!findChild(tool, "copy_" + root + "f.png"))
    }

    // The group cards made now, in the order of their places.
    function groupCards(tool) {
        const area = child(tool, "groupArea")
        const made = []
        for (let i = 0; i < area.children.length; ++i) {
            if (area.children[i].objectName.startsWith("group_"))
                made.push(area.children[i])
        }
        return made.sort((a, b) => a.y - b.y)
    }

    // A copy's path in Lumen: the first copies in the project's folder, the others in folders whose
    // names, like the files' own, run from short to long enough to wrap.
    function copyPath(group, copy) {
        const folder = copy === 0 ? "" : "Bản sao " + copy + "/" + "Thư mục của khách hàng".repeat(1 + group % 3) + "/"
        return folder + "g" + group + "c" + copy + " tên dài".repeat((group + copy) % 4) + ".png"
    }

    // A search's answer of `count` groups of 2, 3 and 4 copies in turn, on Lumen's page.
    function mixedGroups(count) {
        const root = "/home/me/Projects/Lumen/"
        const files = []
        const groups = []
        for (let i = 0; i < count; ++i) {
            const group = []
            for (let copy = 0; copy < 2 + i % 3; ++copy) {
                files.push(copyPath(i, copy))
                group.push(root + copyPath(i, copy))
            }
            groups.push(group)
        }
        const shown = lumen(files, "Duplicates")
        const tool = child(shown.page, "StudioDuplicatesTool")
        mouseClick(child(tool, "searchButton"))
        ViewModelLab.answerDuplicates(shown.model, groups)
        tryCompare(tool.duplicates.groups, "count", count, 20000)
        waitForRendering(shown.page)
        return { model: shown.model, page: shown.page, tool: tool, groups: groups }
    }

    // Hundreds of groups: cards, and the thumbnails in them, only for the groups near the part of the
    // pane that shows; scrolled to the end, the last groups get theirs and the first ones are let go,
    // and behind another tool none is kept. Cards replaced by a new search and the page going leave
    // no script error behind.
    function test_manyGroupsMakeCardsOnlyNearTheShownPart() {
        const root = "/home/me/Projects/Lumen/"
        const files = []
        const groups = []
        for (let i = 0; i < 150; ++i) {
            files.push("f" + i + "a.png", "f" + i + "b.png")
            groups.push([root + "f" + i + "a.png", root + "f" + i + "b.png"])
        }
        const shown = lumen(files, "Duplicates")
        const tool = child(shown.page, "StudioDuplicatesTool")
        mouseClick(child(tool, "searchButton"))
        ViewModelLab.answerDuplicates(shown.model, groups)
        tryCompare(tool.duplicates.groups, "count", 150, 20000)
        waitForRendering(shown.page)
        const cards = () => groupCards(tool).length
        verify(cards() > 0 && cards() < 20, cards() + " cards")
        verify(findChild(tool, "copy_" + root + "f0a.png"))
        verify(!findChild(tool, "copy_" + root + "f149a.png"))

        const pane = child(shown.page, "toolPane")
        tryVerify(() => {
            pane.contentY = pane.contentHeight - pane.height
            return findChild(tool, "copy_" + root + "f149b.png") !== null
        }, 20000, "the last group's card")
        verify(cards() < 20, cards() + " cards")
        verify(!findChild(tool, "copy_" + root + "f0a.png"))

        // Behind another tool the list keeps no card.
        shown.model.studioSectionName = "Timeline"
        tryCompare(tool, "visible", false)
        tryVerify(() => cards() === 0, 5000, cards() + " cards behind the timeline")
        shown.model.studioSectionName = "Duplicates"
        tryVerify(() => cards() > 0, 5000, "the cards back with the tool")

        mouseClick(reveal(shown.page, child(tool, "searchButton")))
        ViewModelLab.answerDuplicates(shown.model, groups.slice(0, 3))
        tryCompare(tool.duplicates.groups, "count", 3, 20000)
        waitForRendering(shown.page)
        verify(findChild(tool, "copy_" + root + "f0b.png"))
        Waits.destroy(testCase, shown.page)
    }

    // Groups of two, three and four copies, their names and folders of one or two lines, flung
    // through from the top to the bottom and back, two panes' heights a step with no frame between
    // the steps, then turned through by the wheel a notch a frame: the pane's content keeps its
    // height, the cards stay few, and every card lies where the one above it ends and is exactly as
    // tall as what it holds; the hidden tools make nothing on the way. Any QML warning, a binding loop
    // among them, fails the test.
    function test_groupsOfMixedSizesScrollAtAnySpeedWithFewCards() {
        const shown = mixedGroups(30)
        const pane = child(shown.page, "toolPane")
        const height = pane.contentHeight
        verify(height > 12 * pane.height, height + " for 30 groups")
        let most = 0
        // The timeline's grid lies hidden under the same pane: it makes no tile as the pane scrolls.
        const timeline = child(child(shown.page, "timelineGrid"), "tileView").contentItem
        const look = (where) => {
            compare(pane.contentHeight, height, "the content's height " + where)
            most = Math.max(most, groupCards(shown.tool).length)
            for (let i = 0; i < timeline.children.length; ++i)
                verify(!timeline.children[i].objectName.startsWith("tile_"), "a hidden timeline tile " + where)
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
            waitForRendering(shown.page)
            look("after " + (notch + 1) + " notches")
        }
        verify(pane.contentY > 0, "the wheel scrolled")
        verify(most > 0 && most <= 12, most + " cards at most")

        // Settled in the middle: the cards follow one another 16 apart, each holding what it shows.
        pane.contentY = height / 2
        waitForRendering(shown.page)
        const cards = groupCards(shown.tool)
        verify(cards.length >= 2, cards.length + " cards in the middle")
        for (let i = 0; i < cards.length; ++i) {
            const column = child(cards[i], "groupColumn")
            fuzzyCompare(column.implicitHeight + 32, cards[i].height, 0.5, cards[i].objectName)
            if (i > 0)
                fuzzyCompare(cards[i].y, cards[i - 1].y + cards[i - 1].height + 16, 0.5, cards[i].objectName)
        }
    }

    Component {
        id: insertedSpy
        SignalSpy {
            signalName: "rowsInserted"
        }
    }

    // The pane's scroll bar dragged from the top to the bottom in one step, and back: the list makes
    // cards only for the groups where it lands, never for those it jumps over.
    function test_aJumpMakesCardsOnlyWhereItLands() {
        const shown = mixedGroups(60)
        const pane = child(shown.page, "toolPane")
        const spy = createTemporaryObject(insertedSpy, testCase, { target: shown.tool.duplicates.cards.rows })
        const madeSince = () => {
            let made = 0
            for (let i = 0; i < spy.count; ++i)
                made += spy.signalArguments[i][2] - spy.signalArguments[i][1] + 1
            spy.clear()
            return made
        }
        for (const y of [pane.contentHeight - pane.height, 0, pane.contentHeight / 2, 0]) {
            pane.contentY = y
            waitForRendering(shown.page)
            const made = madeSince()
            verify(made > 0 && made <= 12, made + " cards made for a jump to " + y)
        }
    }

    // Choosing a keeper makes that group's cards taller for the removal button: the groups below move
    // down, the card keeps its copies, and the removal button fits inside it.
    function test_aKeeperMakesRoomForTheRemovalButtons() {
        const shown = mixedGroups(20)
        const root = "/home/me/Projects/Lumen/"
        const first = groupCards(shown.tool)[0]
        const second = groupCards(shown.tool)[1]
        const below = second.y
        const height = first.height
        const copy = child(first, "copy_" + root + copyPath(0, 1))
        mouseClick(reveal(shown.page, keepButton(shown.page, root + copyPath(0, 0))))
        verify(first.height > height, first.height + " after " + height)
        compare(second.y - below, first.height - height)
        compare(child(first, "copy_" + root + copyPath(0, 1)), copy, "the copy's card is the same")
        const remove = removeButton(shown.page, root + copyPath(0, 1))
        verify(remove.visible)
        const bottom = remove.mapToItem(first, 0, remove.height).y
        verify(bottom <= first.height - 16 + 0.5, bottom + " inside " + first.height)
    }

    function test_groupsWithoutAProjectUseTheWaitingFiles() {
        const model = ViewModelLab.onDisk({ files: ["Acme post 3.png", "Acme post 3 b.psd", "notes.txt"],
                                            projects: ["Acme"] })
        const page = open(model, "Subjob Groups")
        const tool = child(page, "StudioGroupsTool")
        tryCompare(page.page, "recordCount", 3, 20000)
        compare(page.page.projectID, "")
        compare(child(tool, "reloadButton").visible, false)
        compare(child(tool, "emptyCard").visible, false)
        compare(tool.groupsState.cards.count, 1)
        compare(tool.groupsState.cards.get(0).label, "Post3")
        compare(tool.groupsState.cards.get(0).count, 2)
    }

    // In the narrow pane of the smallest window every file chip of a card shows whole, on as many
    // lines as the chips take; only a name longer than the card itself gives way, in its middle.
    function test_fileChipsFitTheCardAtAnyWidth_data() {
        // The page as the smallest main window (780 × 540) lays it out, and as a wide one.
        return [{ tag: "smallest window", width: 560 }, { tag: "wide", width: 1000 }]
    }

    function test_fileChipsFitTheCardAtAnyWidth(data) {
        const longName = "lumen post 15 " + "very long name of a typography board ".repeat(3) + ".png"
        const shown = lumen(["Export/lumen post 15 anh 1.png", "Export/lumen post 15 moodboard.png",
                             "Export/lumen post 15 typography board.png", "Export/" + longName], "Subjob Groups")
        shown.page.width = data.width
        const tool = child(shown.page, "StudioGroupsTool")
        const card = child(tool, "card_Post15")
        const strip = child(card, "fileStrip")
        waitForRendering(shown.page)
        const chips = []
        for (let i = 0; i < strip.children.length; ++i) {
            if (strip.children[i].objectName === "fileChip")
                chips.push(strip.children[i])
        }
        compare(chips.length, 4)
        for (const chip of chips) {
            const name = child(chip, "chipName")
            verify(chip.x >= 0 && chip.x + chip.width <= strip.width + 0.5,
                   name.text + " lies within the card: " + chip.x + " + " + chip.width + " of " + strip.width)
            const right = chip.mapToItem(card, chip.width, 0).x
            verify(right <= card.width, name.text + " ends inside the card")
            if (name.text === longName)
                verify(name.shownText.indexOf("…") > 0, name.shownText)
            else
                compare(name.shownText, name.text, "a name the card holds shows whole")
        }
    }

    function test_theEmptyCard() {
        const shown = lumen(["brief.txt", "logo.ai"], "Subjob Groups")
        const tool = child(shown.page, "StudioGroupsTool")
        compare(child(tool, "reloadButton").visible, true)
        compare(child(tool, "emptyCard").visible, true)
        compare(tool.groupsState.cards.count, 0)

        mouseClick(child(tool, "reloadButton"))
        const lumenId = ViewModelLab.projectId(shown.model, 0)
        compare(callsOf(shown.model, "loadInventory:" + lumenId).length, 2)
    }

    function test_theForgottenStepperShowsTheStoredDays() {
        const shown = lumen(["a.png"], "Forgotten")
        const tool = child(shown.page, "StudioForgottenTool")
        const stepper = child(tool, "daysStepper")
        compare(stepper.text, "Chưa sửa trong 14 ngày")
        compare(stepper.value, 14)
        compare(stepper.from, 1)
        compare(stepper.to, 3650)
        // The lab's files were written a minute or more ago: none is forgotten.
        compare(child(tool, "forgottenGrid").gridState.count, 0)
    }

    // Over the real engine: a project "Cafe" in a granted home under the run's own folder.
    function cafe(options) {
        const model = ViewModelLab.onDisk(options)
        const id = ViewModelLab.addProject(model, "Cafe", [])
        return { model: model, id: id, folder: ViewModelLab.projectFolder(model, id) }
    }

    function showCafe(made, section, count) {
        const page = open(made.model, section)
        page.page.selectProjectById(made.id)
        tryCompare(page.page, "recordCount", count, engineWait)
        waitForRendering(page)
        return page
    }

    function test_removingACopyOverTheEngineGoesToThePrivateTrash() {
        const made = cafe({ trash: true })
        ViewModelLab.writeFile(made.model, "Projects/Cafe/a.png", "same")
        ViewModelLab.writeFile(made.model, "Projects/Cafe/b.png", "same")
        ViewModelLab.writeFile(made.model, "Projects/Cafe/Export/c.png", "same")
        ViewModelLab.writeFile(made.model, "Projects/Cafe/d.png", "diff")
        const page = showCafe(made, "Duplicates", 4)
        const tool = child(page, "StudioDuplicatesTool")
        mouseClick(child(tool, "searchButton"))
        tryCompare(tool.duplicates.groups, "count", 1, engineWait)
        tryCompare(made.model.duplicates, "busy", false, 20000)
        // The list makes its cards when it next lays itself out, a moment after the count.
        tryVerify(() => findChild(tool, "groupTitle"), 20000, "groupTitle")
        compare(child(tool, "groupTitle").text, "3 tệp giống hệt")
        compare(child(tool, "groupSize").text, "4 byte mỗi bản")
        waitForRendering(page)

        const a = made.folder + "/a.png"
        const b = made.folder + "/b.png"
        const c = made.folder + "/Export/c.png"
        mouseClick(reveal(page, keepButton(page, a)))
        mouseClick(reveal(page, removeButton(page, b)))
        tryCompare(made.model, "busy", false, engineWait)
        tryCompare(child(tool, "groupTitle"), "text", "2 tệp giống hệt", 20000)
        compare(child(tool, "notice").text, "Đã đưa bản thừa vào Thùng rác. Bản giữ vẫn còn nguyên.")
        // The line under the title no longer says nothing was removed.
        compare(child(tool, "explanation").text, "So sánh nội dung trong thư mục đang chọn. Đã đưa 1 bản thừa vào Thùng rác.")
        compare(ViewModelLab.exists(made.model, b), false)
        compare(ViewModelLab.exists(made.model, a), true)
        const trash = ViewModelLab.trashFolder(made.model)
        compare(ViewModelLab.exists(made.model, trash + "/files/b.png"), true)
        compare(ViewModelLab.exists(made.model, trash + "/info/b.png.trashinfo"), true)

        // The last copy changes before its removal: the engine refuses and the card stays.
        ViewModelLab.writeFile(made.model, "Projects/Cafe/Export/c.png", "sane")
        mouseClick(reveal(page, removeButton(page, c)))
        tryCompare(made.model, "busy", false, engineWait)
        compare(made.model.error.shown, true)
        // Rewritten, it is no longer the file the search listed.
        compare(made.model.error.text, "Tệp đã thay đổi. Làm mới trước khi xóa.")
        compare(ViewModelLab.exists(made.model, c), true)
        compare(tool.duplicates.groups.count, 1)
        verify(findChild(page, "copy_" + c))
        compare(child(tool, "notice").text, "Đã đưa bản thừa vào Thùng rác. Bản giữ vẫn còn nguyên.")
        compare(child(tool, "explanation").text, "So sánh nội dung trong thư mục đang chọn. Đã đưa 1 bản thừa vào Thùng rác.")
        // A new search has removed nothing yet.
        mouseClick(reveal(page, child(tool, "searchButton")))
        tryCompare(made.model.duplicates, "busy", false, engineWait)
        compare(child(tool, "explanation").text, "So sánh nội dung trong thư mục đang chọn. Chưa xóa tệp nào.")
    }

    function test_groupingACardOverTheEngine_data() {
        return [{ tag: "dry run off", dryRun: false }, { tag: "dry run on", dryRun: true }]
    }

    function test_groupingACardOverTheEngine(data) {
        const made = cafe({ projects: [], dryRun: data.dryRun })
        // Older than the time a file must stay unchanged before it may be moved.
        ViewModelLab.writeFile(made.model, "Projects/Cafe/Cafe - post 15.png", "one", 3600)
        ViewModelLab.writeFile(made.model, "Projects/Cafe/Export/Cafe - post 15 b.psd", "two", 3600)
        const page = showCafe(made, "Subjob Groups", 2)
        const tool = child(page, "StudioGroupsTool")
        compare(tool.groupsState.cards.count, 1)
        const card = child(tool, "card_Post15")
        compare(child(card, "cardTitle").text, "Nhóm: Post15")
        compare(child(card, "cardCount").text, "2 tệp")
        compare(child(card, "ownFolderPill").visible, false)
        const button = child(card, "groupButton")
        compare(button.text, "Gom vào folder Post15")
        mouseClick(button)
        tryCompare(made.model, "busy", false, engineWait)
        // Told here, where the grouping was done, and not later on the sorting page.
        const notice = child(page, "groupingNotice")
        compare(made.model.quickMove.notice.shown, false)
        if (data.dryRun) {
            compare(notice.visible, false)
            compare(made.model.error.shown, true)
            // A dry run that would have grouped both files reports no problem of a file.
            compare(made.model.error.text, "Mô phỏng xong; chưa thay đổi tệp.")
            compare(ViewModelLab.exists(made.model, "Projects/Cafe/Cafe - post 15.png"), true)
            compare(child(card, "groupButton").visible, true)
        } else {
            compare(made.model.error.shown, false, made.model.error.text)
            compare(notice.visible, true)
            compare(notice.text, "Đã gom 2 tệp vào thư mục Post15!")
            verify(notice.mapToItem(page, 0, 0).y < page.height, "in view above the tool")
            compare(ViewModelLab.exists(made.model, "Projects/Cafe/Post15/Cafe - post 15.png"), true)
            compare(ViewModelLab.exists(made.model, "Projects/Cafe/Post15/Cafe - post 15 b.psd"), true)
            tryCompare(child(child(tool, "card_Post15"), "ownFolderPill"), "visible", true)
            compare(child(child(tool, "card_Post15"), "groupButton").visible, false)
            // Another project's files are not the grouping's; a studio left and shown again has
            // seen it.
            page.page.selectProjectById("")
            compare(notice.visible, false)
            page.page.selectProjectById(made.id)
            compare(notice.visible, true)
            page.page.disappear()
            compare(made.model.grouping.notice.text, "")
            compare(notice.visible, false)
        }
    }
}
