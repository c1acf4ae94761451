import QtQuick
import QtTest
import Kivo
import KivoTesting

// The studio page's frame over the lab's view models: the header and its back button, the toolbox,
// the project strip and folder row, the hint while a project's files are on their way, the preview
// pane for each tool and its widths, the engine's messages, the busy page, and the session saved on
// leaving.
TestCase {
    id: testCase

    name: "StudioPage"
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

    function open(viewModel, size) {
        const page = createTemporaryObject(pageComponent, testCase, Object.assign({ viewModel: viewModel }, size || {}))
        verify(page)
        return page
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // A project's chip in the strip, which makes its chips once it is laid out.
    function chip(page, id) {
        let found = null
        tryVerify(() => (found = findChild(page, "chip_" + id)) !== null && found.width > 0, 20000, id)
        waitForRendering(page)
        return found
    }

    function lumenModel() {
        return ViewModelLab.started({
            projects: ["Lumen", "Orbit"],
            inventory: { project: 0, files: ["brief.txt", "Export/cover.png", "Export/Print/poster.pdf"] }
        })
    }

    function test_backButtonOnlyAwayFromTheTimeline() {
        const model = ViewModelLab.started()
        const page = open(model)
        compare(child(page, "backButton").visible, false)
        compare(child(page, "toolTitle").text, "Tệp trong dự án")
        model.studioSectionName = "Rules"
        compare(child(page, "backButton").visible, true)
        compare(child(page, "toolTitle").text, "Quy tắc")
        mouseClick(child(page, "backButton"))
        compare(model.studioSectionName, "Timeline")
    }

    function test_toolboxListsTheToolsAndClosesOnChoice_data() {
        return [ { tag: "another tool", pick: "Duplicates" }, { tag: "the current tool", pick: "Timeline" } ]
    }
    function test_toolboxListsTheToolsAndClosesOnChoice(data) {
        const model = ViewModelLab.started()
        const page = open(model)
        mouseClick(child(page, "toolboxButton"))
        const popover = child(page, "toolboxPopover")
        tryCompare(popover, "opened", true)
        compare(page.page.showsTools, true)
        const order = ["Timeline", "Subjob Groups", "Batch Rename", "Duplicates", "Delivery", "AI Suggestions",
                       "References", "Sessions", "Versions", "Rules", "Forgotten"]
        const toolbox = child(page, "toolbox")
        const first = child(toolbox, "tool_Timeline")
        for (let i = 0; i < order.length; ++i) {
            const tile = child(toolbox, "tool_" + order[i])
            const place = tile.mapToItem(first, 0, 0)
            compare(Math.round(place.x / (tile.width + 12)), i % 3, order[i])
            verify(Math.abs(place.y - Math.floor(i / 3) * (tile.height + 12)) < 1, order[i])
            compare(child(tile, "checkmark").visible, order[i] === "Timeline", order[i])
        }
        mouseClick(child(toolbox, "tool_" + data.pick))
        compare(model.studioSectionName, data.pick)
        compare(page.page.showsTools, false)
        tryCompare(popover, "visible", false)
    }

    function test_projectStripAndFolderRow() {
        const model = lumenModel()
        const page = open(model)
        compare(child(page, "chip_loose").selected, true)
        compare(child(page, "folderRow").visible, false)
        compare(child(page, "refreshButton").visible, false)
        const lumen = ViewModelLab.projectId(model, 0)
        mouseClick(chip(page, lumen))
        compare(page.page.projectID, lumen)
        tryCompare(child(page, "inventoryHint"), "visible", false)
        compare(child(page, "folderRow").visible, true)
        compare(child(page, "refreshButton").visible, true)
        compare(page.page.folderOptions, [".", "Export", "Export/Print"])
        compare(child(page, "folder_.").title, "Tệp ở gốc")
        compare(child(page, "folder_all").selected, true)
        waitForRendering(page)
        mouseClick(child(page, "folder_Export"))
        tryCompare(page.page, "folderPath", "Export")
        compare(child(page, "folder_Export").selected, true)
        compare(ViewModelLab.calls(model).filter(call => call === "loadInventory:" + lumen).length, 1)
    }

    // A page opened on a project far along the strip shows its chip in the middle once the chips
    // are laid out, however late they come.
    function test_theChosenChipIsCentredOnceTheChipsAreLaidOut() {
        const names = []
        for (let i = 0; i < 14; ++i)
            names.push("Dự án số " + (i + 1))
        const model = ViewModelLab.started({ projects: names })
        let page = open(model)
        const last = ViewModelLab.projectId(model, 13)
        page.page.selectProjectById(last)
        page.destroy()
        wait(0)
        page = open(model)
        compare(page.page.projectID, last)
        const strip = child(page, "projectStrip")
        const picked = chip(page, last)
        const middle = () => picked.mapToItem(strip, picked.width / 2, 0).x
        // The strip is a list: its content may start before 0 and keeps margins at its ends.
        const end = () => strip.originX + strip.contentWidth + strip.rightMargin - strip.width
        tryVerify(() => Math.abs(middle() - strip.width / 2) < 1
                        || Math.abs(strip.contentX - end()) < 1 && middle() < strip.width)
        verify(strip.contentX > strip.originX - strip.leftMargin)
    }

    // A chip is whole inside the strip with its hover growth: the one chosen at first, at the start,
    // and one the user picks half outside the strip, which grows as it is chosen.
    function test_theChosenChipIsWholeInsideTheStrip() {
        const names = []
        for (let i = 0; i < 14; ++i)
            names.push("Dự án số " + (i + 1))
        const model = ViewModelLab.started({ projects: names })
        const page = open(model)
        const strip = child(page, "projectStrip")
        const whole = item => {
            const grown = item.width * 0.0125
            const left = item.mapToItem(strip, -grown, -1).x
            const right = item.mapToItem(strip, item.width + grown, -1).x
            return left >= 0 && right <= strip.width && item.mapToItem(strip, 0, -2).y >= 0
        }
        const loose = child(page, "chip_loose")
        tryVerify(() => loose.width > 0 && whole(loose), 20000, "the chip of the waiting files")
        const picked = chip(page, ViewModelLab.projectId(model, 6))
        strip.followsChosen = false
        strip.contentX = picked.mapToItem(strip.contentItem, 0, 0).x + picked.width / 2 - strip.width
        verify(!whole(picked), "half outside the strip before it is chosen")
        mouseClick(picked, 8, picked.height / 2)
        compare(page.page.projectID, ViewModelLab.projectId(model, 6))
        tryVerify(() => whole(picked), 20000, "the chosen chip grew inside the strip")
    }

    function test_hintWhileAnotherProjectsFilesAreLoaded() {
        const model = lumenModel()
        const page = open(model)
        const orbit = ViewModelLab.projectId(model, 1)
        mouseClick(chip(page, orbit))
        // The lab answers with Lumen's files, which are not Orbit's.
        tryCompare(child(page, "inventoryHint"), "visible", true)
        compare(child(page, "inventoryHint").text, "Tải danh sách tệp của dự án để bắt đầu.")
        compare(page.page.recordCount, 0)
    }

    function test_previewPaneForEightTools() {
        const model = ViewModelLab.started()
        const page = open(model)
        const without = ["Rules", "AI Suggestions", "Duplicates"]
        for (const section of StudioTools.toolboxOrder) {
            model.studioSectionName = section
            compare(child(page, "previewPane").visible, without.indexOf(section) < 0, section)
        }
    }

    function test_paneWidthsForTheToolArea() {
        const page = open(ViewModelLab.started(), { width: 828 })
        tryCompare(page, "toolAreaWidth", 800)
        compare(page.previewIdealWidth, 232)
        compare(Math.round(page.previewMaximumWidth), 272)
        compare(page.leftIdealWidth, 490)
    }

    function test_messages() {
        const model = ViewModelLab.started()
        const page = open(model)
        compare(child(page, "messages").visible, false)
        ViewModelLab.apply(model, { messages: ["Scan complete.", "b", "c"] })
        compare(child(page, "messages").visible, true)
        compare(child(page, "messages").title, "Thông báo (3)")
    }

    function test_disabledWhileBusy() {
        const model = ViewModelLab.started()
        const page = open(model)
        compare(child(page, "studioColumn").enabled, true)
        ViewModelLab.beginAction(model)
        compare(child(page, "studioColumn").enabled, false)
        ViewModelLab.finishAction()
        tryCompare(child(page, "studioColumn"), "enabled", true)
    }

    function test_leavingSavesTheSession() {
        const model = lumenModel()
        let page = open(model)
        page.page.files.search = "logo"
        page.page.selectFolder("Export")
        page.destroy()
        wait(0)
        compare(model.studioSectionName, "Timeline")
        page = open(model)
        compare(page.page.files.search, "logo")
        compare(page.page.folderPath, "Export")
    }
}
