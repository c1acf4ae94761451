import QtQuick
import QtTest
import Kivo
import KivoTesting

// The studio's references, delivery and rules tools and the handoff confirmation, over the real
// engine on temporary folders with the folder panel scripted: what each shows without a project,
// the fields that stay disabled for spaces, collections chosen and dropped, links previewed, a
// handoff archive made, listed and its folder's access stopped, and a refused extension.
TestCase {
    id: testCase

    name: "StudioDocumentTools"
    when: windowShown
    visible: true
    // As wide as the main window that the last test opens: a click past the test's own window
    // reaches nothing.
    width: 1100
    height: 1000

    // Tall enough for the delivery tool's two groups below the checklist and the review grid.
    Component {
        id: pageComponent
        StudioView {
            width: 900
            height: 1000
        }
    }
    Component {
        id: windowComponent
        MainWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 1100
            height: 780
        }
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // A project made by the engine with `files` written into its folder an hour ago, long enough for
    // a handoff to take them; answers its id.
    function projectWith(model, name, files) {
        const id = ViewModelLab.addProject(model, name, [])
        const folder = ViewModelLab.projectFolder(model, id).slice(ViewModelLab.folder(model).length + 1)
        for (const file of files)
            ViewModelLab.writeFile(model, folder + "/" + file, "", 3600)
        return id
    }

    // A page over a user with the project Lumen holding two files; the page shows `section` of Lumen
    // once its inventory is there, or of no project when `withProject` is false.
    function open(section, withProject) {
        const model = ViewModelLab.onDisk()
        const lumen = projectWith(model, "Lumen", ["brief.txt", "Export/cover.png"])
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        model.studioSectionName = section
        if (withProject !== false) {
            page.page.selectProjectById(lumen)
            tryCompare(page.page, "recordCount", 2, 20000)
        }
        tryCompare(model, "busy", false, 20000)
        // Laid out as shown, so that clicks go where the controls are drawn.
        waitForRendering(page)
        return { model: model, page: page }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const character of text)
            keyClick(character)
    }

    function test_withoutAProjectEachToolShowsItsLineAndWhatStays() {
        const run = open("References", false)
        const references = child(run.page, "StudioReferences")
        verify(child(references, "collectionPicker").visible)
        verify(child(references, "filters").visible)
        verify(child(references, "referencesGrid").visible)
        compare(child(references, "collectionActions").visible, false)

        run.model.studioSectionName = "Delivery"
        const delivery = child(run.page, "StudioDelivery")
        compare(child(delivery, "noProject").text, "Chọn dự án để bàn giao.")
        verify(child(delivery, "noProject").visible)
        compare(child(delivery, "checklistPart").visible, false)
        verify(child(delivery, "history").visible)
        verify(child(delivery, "exportFolders").visible)

        run.model.studioSectionName = "Rules"
        const rules = child(run.page, "StudioRules")
        compare(child(rules, "noProject").text, "Chọn dự án để đặt quy tắc.")
        compare(child(rules, "rulesPart").visible, false)
        const width = child(rules, "minimumWidth")
        verify(width.visible)
        compare(width.text, "Chiều rộng tối thiểu: 0 px")
        width.stepped(100)
        tryCompare(width, "text", "Chiều rộng tối thiểu: 100 px", 20000)
        compare(child(rules, "maximumMegabytes").text, "Giới hạn ảnh: 50 MB")
    }

    function test_spacesKeepCreateAndAddDisabled() {
        const run = open("References")
        const references = child(run.page, "StudioReferences")
        typeInto(child(references, "collectionName"), "   ")
        compare(child(references, "createCollection").enabled, false)
        run.model.studioSectionName = "Delivery"
        const delivery = child(run.page, "StudioDelivery")
        typeInto(child(delivery, "checklistLabel"), "   ")
        compare(child(delivery, "addItem").enabled, false)
        // Return adds nothing, whatever the field holds.
        typeInto(child(delivery, "checklistLabel"), " in thu ")
        verify(child(delivery, "addItem").enabled)
        keyClick(Qt.Key_Return)
        compare(run.page.page.handoff.checklistItems.count, 0)
        mouseClick(child(delivery, "addItem"))
        tryVerify(() => run.page.page.handoff.checklistItems.count === 1, 20000)
        compare(run.page.page.handoff.checklistItems.get(0).label, " in thu ")
        compare(child(delivery, "checklistLabel").text, "")
    }

    function test_aCollectionIsChosenWhenMadeAndItsLinksPreview() {
        const run = open("References")
        const references = child(run.page, "StudioReferences")
        typeInto(child(references, "collectionName"), " Moodboard ")
        mouseClick(child(references, "createCollection"))
        tryCompare(child(references, "collectionActions"), "visible", true, 20000)
        compare(child(references, "collectionName").text, "")
        compare(child(references, "collectionPicker").currentTitle, "Moodboard")

        const addLinks = child(references, "addLinks")
        compare(addLinks.text, "Thêm liên kết đã chọn (0)")
        compare(addLinks.enabled, false)
        const grid = child(references, "referencesGrid")
        mouseClick(child(grid, "selectAllButton"))
        compare(addLinks.text, "Thêm liên kết đã chọn (2)")
        mouseClick(addLinks)
        tryVerify(() => run.page.page.collections.links.count === 2, 20000)

        // Opening a link previews it and focuses its tile.
        const links = child(references, "links")
        const first = run.page.page.collections.links.get(1)
        child(child(links, "link_" + first.id), "linkTile").opened()
        compare(run.page.page.inspector.previewID, first.id)
        tryVerify(() => child(child(links, "link_" + first.id), "linkTile").focused)
        compare(run.page.page.inspector.previewFile.id, first.id)

        mouseClick(child(child(links, "link_" + first.id), "removeLink"))
        tryVerify(() => run.page.page.collections.links.count === 1, 20000)

        mouseClick(child(references, "removeCollection"))
        tryVerify(() => run.page.page.collections.collections.count === 0, 20000)
        compare(child(references, "collectionActions").visible, false)
        compare(child(references, "collectionPicker").currentTitle, "Chọn bộ sưu tập")
    }

    function test_aHandoffIsMadeListedAndItsFolderForgotten() {
        // The groups open at once, so their rows stay where the clicks go.
        Platform.reduceMotion = true
        const run = open("Delivery")
        const delivery = child(run.page, "StudioDelivery")
        run.page.page.handoff.checklistLabel = "Đã duyệt PDF in"
        // The page rests while the engine works (a busy machine may still be counting the files).
        tryCompare(child(delivery, "addItem"), "enabled", true, 20000)
        waitForRendering(run.page)
        mouseClick(child(delivery, "addItem"))
        tryVerify(() => run.page.page.handoff.checklistItems.count === 1, 20000)
        compare(child(delivery, "handoffSummary").text.indexOf("2 tệp · "), 0)

        const review = child(delivery, "reviewHandoff")
        verify(review.enabled)
        mouseClick(review)
        const alert = child(run.page, "StudioHandoffConfirmation")
        tryCompare(alert, "opened", true)
        compare(alert.title, "Tạo ZIP bàn giao?")
        compare(alert.message, "Nén toàn bộ dự án đã duyệt, gồm tệp ẩn. 2 tệp; 1 mục kiểm tra chưa xong; 0 nhóm "
                + "phiên bản. Giữ nguyên nguồn. ZIP đã xuất không có hoàn tác.")

        // Cancelled: nothing asked, nothing said.
        mouseClick(child(alert.contentItem, "alertCancelButton"))
        tryCompare(alert, "visible", false)
        compare(run.page.page.handoff.approveHandoff, false)
        compare(ViewModelLab.panels(run.model), 0)

        // A cancelled panel ends silently.
        mouseClick(review)
        tryCompare(alert, "opened", true)
        mouseClick(child(alert.contentItem, "alertButton"))
        tryCompare(alert, "visible", false)
        compare(ViewModelLab.panels(run.model), 1)
        compare(run.model.error.shown, false)
        compare(run.page.page.handoff.handoffRows.count, 0)
        compare(run.page.page.handoff.exportGrants.count, 0)

        ViewModelLab.answerPanel(run.model, "Exports")
        mouseClick(review)
        tryCompare(alert, "opened", true)
        mouseClick(child(alert.contentItem, "alertButton"))
        tryVerify(() => run.page.page.handoff.handoffRows.count === 1 || run.model.error.shown, 30000)
        compare(run.model.error.shown, false, run.model.error.text)
        tryCompare(run.model, "busy", false, 30000)
        verify(ViewModelLab.exists(run.model, "Exports/Lumen-handoff.zip"))
        // The success stays with the tool, in Vietnamese, naming the archive, also after the next
        // snapshot has replaced the engine's messages.
        const notice = child(delivery, "handoffNotice")
        compare(notice.visible, true)
        verify(notice.text.startsWith("Đã tạo ZIP bàn giao: "), notice.text)
        verify(notice.text.endsWith("/Exports/Lumen-handoff.zip. Dự án gốc giữ nguyên; ZIP đã xuất không nằm trong hoàn tác."),
               notice.text)
        run.model.scan()
        tryCompare(run.model, "busy", false, 20000)
        compare(notice.visible, true)
        const history = child(delivery, "history")
        history.expanded = true
        const row = child(history, "handoff_0")
        compare(child(row, "handoffTitle").text, "Lumen-handoff.zip · Hoàn tất")
        compare(child(row, "handoffError").visible, false)

        const folders = child(delivery, "exportFolders")
        folders.expanded = true
        compare(run.page.page.handoff.exportGrants.count, 1)
        const grant = run.page.page.handoff.exportGrants.get(0)
        compare(grant.displayPath, ViewModelLab.folder(run.model) + "/Exports")
        const stop = child(child(folders, "grant_" + grant.id), "stopAccess")
        tryVerify(() => stop.mapToItem(run.page, 0, 0).y + stop.height < run.page.height, 20000, "the button is in view")
        tryCompare(run.model, "busy", false, 20000)
        // From the keyboard, as the row's button takes the focus.
        stop.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(() => run.page.page.handoff.exportGrants.count === 0, 20000,
                  "busy " + run.model.busy + " error " + run.model.error.text)
    }

    function test_theReviewButtonWaitsForTheProjectsOwnFiles() {
        const model = ViewModelLab.onDisk()
        const lumen = projectWith(model, "Lumen", ["brief.txt"])
        const orbit = projectWith(model, "Orbit", [])
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        model.studioSectionName = "Delivery"
        const review = child(child(page, "StudioDelivery"), "reviewHandoff")
        page.page.selectProjectById(lumen)
        tryCompare(review, "enabled", true, 20000)
        tryCompare(model, "busy", false, 20000)
        // Lumen's files are still the view model's while Orbit's are on their way, then Orbit has none.
        page.page.selectProjectById(orbit)
        compare(review.enabled, false)
        tryCompare(page.page, "waitsForInventory", false, 20000)
        compare(page.page.recordCount, 0)
        compare(review.enabled, false)
        compare(child(child(page, "StudioDelivery"), "handoffSummary").text.indexOf("0 tệp · "), 0)
        // Off, it says why right under it; on, nothing.
        const reason = child(child(page, "StudioDelivery"), "handoffBlockedReason")
        compare(reason.text, "Dự án chưa có tệp nào để bàn giao.")
        verify(reason.visible)
        page.page.selectProjectById(lumen)
        tryCompare(review, "enabled", true, 20000)
        compare(reason.text, "")
        verify(!reason.visible)
    }

    function test_anInvalidExtensionRaisesTheMainWindowsAlert() {
        // A user past the onboarding, so that the window shows its pages.
        const model = ViewModelLab.onDisk({ projects: [] })
        const lumen = projectWith(model, "Lumen", [])
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        verify(window)
        model.navigation.pageName = "Studio"
        model.studioSectionName = "Rules"
        tryVerify(() => findChild(window, "StudioRules") !== null, 20000)
        // The page rises into place for a moment, and the stack takes no clicks until it is there.
        tryCompare(child(window, "pages"), "busy", false, 20000)
        const shown = findChild(window, "StudioRules")
        const page = findChild(window, "StudioView")
        page.page.selectProjectById(lumen)
        tryCompare(model, "busy", false, 20000)
        typeInto(child(shown, "ruleExtension"), "p.sd")
        mouseClick(child(shown, "saveRule"))
        const alert = child(window, "errorAlert")
        tryCompare(alert, "opened", true)
        compare(alert.message, "Đuôi tệp chỉ gồm chữ và số.")
        compare(child(shown, "ruleExtension").text, "p.sd")
        compare(page.page.ruleSet.rules.count, 0)

        mouseClick(child(alert.contentItem, "alertButton"))
        tryCompare(alert, "visible", false)
        typeInto(child(shown, "ruleExtension"), ".PSD")
        mouseClick(child(shown, "saveRule"))
        tryVerify(() => page.page.ruleSet.rules.count === 1, 20000)
        compare(page.page.ruleSet.rules.get(0).text, ".psd → Thành phẩm")
    }
}
