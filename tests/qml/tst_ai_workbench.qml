import QtQuick
import QtTest
import Kivo
import KivoTesting

// The studio's online-AI tool over the lab's view models: the status lines, the advice cards and
// their answers, the file picker and its cells, and the confirmation sheet the page presents for a
// prepared request. Controls are found by their accessible names, as a screen reader finds them.
TestCase {
    id: testCase

    name: "AIWorkbench"
    when: windowShown
    visible: true
    width: 980
    height: 1400

    Component {
        id: pageComponent
        StudioView {
            width: 980
            height: 1400
        }
    }
    Component {
        id: windowComponent
        MainWindow {
            defaults: ViewModelLab.desktop.defaults
            notifications: ViewModelLab.desktop.notifications
            backgroundMode: ViewModelLab.desktop.backgroundMode
            desktopCompanion: ViewModelLab.desktop.desktopCompanion
            width: 980
            height: 1400
        }
    }

    // The picker opens at once, so that its cells can be clicked straight away.
    function initTestCase() {
        Platform.reduceMotion = true
    }
    function cleanupTestCase() {
        Platform.reduceMotion = false
    }

    // The lab engine's calls as a list of this language, those starting with `prefix` (all without).
    function calls(model, prefix) {
        const found = []
        for (const call of ViewModelLab.calls(model)) {
            if (!prefix || call.startsWith(prefix))
                found.push(call)
        }
        return found
    }

    // Layouts place their items when the window is polished: clicking waits for the next frame, so
    // that it lands where the control is now.
    function click(item) {
        waitForRendering(item)
        mouseClick(item)
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    // Ready to send, with a key, two waiting files and the project "A".
    function readyOptions() {
        return {
            onboardingCompleted: true,
            projects: ["A"],
            grantPaths: ["/home/me/Desktop"],
            waitingNames: ["logo.png", "poster.psd"],
            aiConfiguration: { enabled: true, freeTierConfirmed: true, dataUseAcknowledged: true,
                               allowedFolders: ["/home/me/Desktop"] },
            aiHasKey: true
        }
    }

    // Ready, then `extra` on top of it.
    function modelWith(extra) {
        const model = ViewModelLab.started()
        ViewModelLab.apply(model, readyOptions())
        if (extra)
            ViewModelLab.apply(model, extra)
        model.studioSectionName = "AI Suggestions"
        return model
    }

    function open(model) {
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        return page
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    // Every item under `item`, depth first, windows' contents included.
    function items(item) {
        const all = []
        const seen = new Set()
        const walk = node => {
            if (!node || seen.has(node))
                return
            seen.add(node)
            all.push(node)
            for (let index = 0; index < (node.children ? node.children.length : 0); ++index)
                walk(node.children[index])
            if (node.contentItem)
                walk(node.contentItem)
            for (let index = 0; index < (node.data ? node.data.length : 0); ++index)
                walk(node.data[index])
        }
        walk(item)
        return all
    }

    // The visible control under `item` whose accessible name is `text`.
    function control(item, text) {
        const found = items(item).filter(node => typeof node.mapToItem === "function" && node.visible
                                          && node.Accessible.name === text)
        verify(found.length > 0, text)
        return found[0]
    }
    function hasControl(item, text) {
        return items(item).some(node => typeof node.mapToItem === "function" && node.visible
                                    && node.Accessible.name === text)
    }

    function workbench(page) {
        return child(page, "AIWorkbench")
    }
    function cards(page) {
        return items(workbench(page)).filter(node => node.objectName === "AIAdviceCard")
    }
    function cardOf(page, filename) {
        const found = cards(page).filter(card => card.filename === filename)
        verify(found.length === 1, filename)
        return found[0]
    }
    function cell(page, filename) {
        return child(workbench(page), "aiCell_" + filename)
    }
    function sheetOf(page) {
        return child(page, "AIRequestPreview")
    }

    function test_statusLinesAndAnEmptyList() {
        const model = ViewModelLab.started()
        ViewModelLab.apply(model, { aiUsedToday: 3, aiPausedFor: 3600, aiStorageIssue: "Online AI data unavailable. Restore online-ai.json from backup. File organization remains available." })
        model.studioSectionName = "AI Suggestions"
        const page = open(model)
        const tool = workbench(page)
        compare(child(tool, "aiTitle").text, "Gợi ý AI")
        compare(child(tool, "aiQuota").text, "3 / 10 hôm nay")
        compare(child(tool, "aiIntro").text, "Duyệt gợi ý trước khi đổi tên hoặc sắp xếp.")
        verify(child(tool, "aiSetupHint").visible, "no key and nothing set up")
        compare(child(tool, "aiSetupHint").text, "Thiết lập khóa miễn phí và thư mục gửi ảnh trong Cài đặt.")
        verify(child(tool, "aiStorageIssue").visible)
        compare(child(tool, "aiStorageIssue").text, Translator.kivoMessageVietnamese(model.onlineAI.storageIssue.text))
        verify(child(tool, "aiPause").visible)
        verify(child(tool, "aiPauseText").text.startsWith("Tạm dừng gửi đến "))
        verify(!child(tool, "aiBusyRow").visible)
        verify(!hasControl(tool, "Dừng gửi tự động"))
        verify(!child(tool, "aiNotice").visible)
        verify(child(tool, "aiEmpty").visible)
        compare(child(tool, "aiEmpty").text, "Chưa có gợi ý AI.")
        verify(!child(tool, "aiRecordsHint").visible)
        compare(cards(page).length, 0)

        ViewModelLab.apply(model, readyOptions())
        ViewModelLab.apply(model, { aiPausedFor: -60, aiStorageIssue: "" })
        verify(!child(tool, "aiSetupHint").visible)
        // Switched off by the user with the key and the folders set up: no set-up is asked for again.
        ViewModelLab.apply(model, { aiConfiguration: { enabled: false } })
        verify(child(tool, "aiSetupHint").visible)
        compare(child(tool, "aiSetupHint").text,
                "AI trực tuyến đang tắt. Bật lại bằng công tắc “Bật AI trực tuyến” trong Cài đặt AI.")
        compare(String(child(tool, "aiSetupHint").color), String(KivoPalette.primary), "not told as a refusal")
        ViewModelLab.apply(model, readyOptions())
        verify(!child(tool, "aiSetupHint").visible)
        verify(!child(tool, "aiPause").visible, "a pause in the past says nothing")
        verify(!child(tool, "aiStorageIssue").visible)

        ViewModelLab.noticeAI(model, "File changed. Refresh before using AI.")
        verify(child(tool, "aiNotice").visible)
        compare(child(tool, "aiNotice").text, Translator.kivoMessageVietnamese("File changed. Refresh before using AI."))

        click(control(tool, "Cài đặt AI"))
        compare(model.navigation.pageName, "Settings")
    }

    // In the main window, "Cài đặt AI" leads to the settings on their AI group; the settings reached
    // another way open on the folders, as ever.
    // Waits until the window shows the view model's page, in place.
    function shown(pages, model) {
        tryVerify(() => pages.currentItem.page === model.navigation.pageName, 20000, model.navigation.pageName)
        tryCompare(pages, "busy", false)
    }

    function test_theSettingsButtonOpensTheAIGroup() {
        const model = modelWith()
        model.navigation.pageName = "Studio"
        const window = createTemporaryObject(windowComponent, testCase, { viewModel: model })
        const pages = child(window, "pages")
        shown(pages, model)
        click(control(workbench(pages.currentItem.item), "Cài đặt AI"))
        shown(pages, model)
        const settings = pages.currentItem.item
        compare(settings.objectName, "SettingsView")
        compare(settings.tab, "ai")
        verify(findChild(settings, "AISettingsSection"))

        model.navigation.pageName = "Studio"
        shown(pages, model)
        model.navigation.pageName = "Settings"
        shown(pages, model)
        compare(pages.currentItem.item.tab, "folders")
    }

    function test_twentyCardsAndTheLineBeyondThem() {
        const records = []
        for (let index = 0; index < 21; ++index)
            records.push({ status: "suggested", name: "r" + index + ".png" })
        const model = modelWith({ aiRecords: records.slice(0, 20) })
        const page = open(model)
        compare(cards(page).length, 20)
        verify(!child(workbench(page), "aiRecordsHint").visible)
        ViewModelLab.apply(model, { aiRecords: records })
        compare(cards(page).length, 20)
        verify(child(workbench(page), "aiRecordsHint").visible)
        compare(child(workbench(page), "aiRecordsHint").text, "Hiện 20 gợi ý mới nhất. Lưu tối đa 500 gợi ý trên máy.")
        const shown = cards(page).map(card => card.filename)
        verify(shown.indexOf("r0.png") < 0, "the oldest is left out")
    }

    function test_dismissedRecordsShowOnlyWhenAskedNewestFirst() {
        const model = modelWith({ aiRecords: [{ status: "dismissed", name: "old.png" }, { status: "dismissed", name: "new.png" }] })
        const page = open(model)
        compare(cards(page).length, 0)
        verify(child(workbench(page), "aiEmpty").visible)
        click(control(workbench(page), "Hiện cả gợi ý đã bỏ qua"))
        compare(cards(page).length, 2)
        const first = cardOf(page, "new.png")
        const second = cardOf(page, "old.png")
        waitForRendering(page)
        verify(first.mapToItem(second, 0, 0).y < 0, "newest first")
        compare(child(first, "cardStatus").text, "Đã bỏ qua")
        verify(!child(workbench(page), "aiEmpty").visible)

        // Made again, the tool starts with dismissed advice hidden.
        model.studioSectionName = "Rules"
        model.studioSectionName = "AI Suggestions"
        compare(cards(page).length, 0)
        verify(!child(workbench(page), "aiShowDismissed").checked)
    }

    function test_aTypedNameSurvivesANewerRecordAboveItsCard() {
        const advice = { project: 0, category: "Export", confidence: "high", filename: "A-logo.png", reason: "Logo" }
        const model = modelWith({ aiRecords: [{ status: "suggested", waiting: 0, advice: advice }] })
        const page = open(model)
        const card = cardOf(page, "logo.png")
        const field = child(card, "cardName")
        compare(field.text, "A-logo.png")
        compare(child(card, "cardProject").text, "A · Thành phẩm · Cao · độ tin cậy AI")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        typeText("ten-moi")
        compare(field.text, "ten-moi")

        ViewModelLab.apply(model, { aiRecords: [{ status: "suggested", waiting: 0, advice: advice },
                                                { status: "started", name: "newer.png" }] })
        compare(cards(page).length, 2)
        verify(cardOf(page, "logo.png") === card, "the same card")
        compare(child(cardOf(page, "logo.png"), "cardName").text, "ten-moi")
    }

    function test_renamePassesTheNameAsTypedEvenEmpty_data() {
        return [ { tag: "edited", typed: " Bia-moi .png" }, { tag: "empty", typed: "" } ]
    }
    function test_renamePassesTheNameAsTypedEvenEmpty(data) {
        const model = modelWith({ aiRecords: [{ status: "suggested", waiting: 0,
                                                advice: { project: 0, filename: "A-logo.png", reason: "r" } }] })
        const page = open(model)
        const card = cardOf(page, "logo.png")
        const field = child(card, "cardName")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Delete)
        typeText(data.typed)
        compare(card.name, data.typed)
        click(control(card, "Đổi tên…"))
        compare(calls(model, "aiRename:"),
                ["aiRename:" + ViewModelLab.aiRecordId(model, 0) + ":" + data.typed])
        model.dismissError()
    }

    function test_theSuggestionRowAndItsProjectChoice() {
        const model = modelWith({ aiRecords: [
            { status: "suggested", waiting: 0, advice: { project: 0, filename: "a.png", reason: "r" } },
            { status: "suggested", waiting: 1, advice: { project: -1, filename: "b.psd", reason: "r" } },
            { status: "suggested", name: "sorted.png", advice: { project: 0, filename: "c.png", reason: "r" } },
            { status: "suggested", name: "none.png", advice: { filename: "d.png", reason: "r" } } ] })
        const page = open(model)
        verify(hasControl(cardOf(page, "logo.png"), "Lưu dự án đã chọn"))
        const removed = cardOf(page, "poster.psd")
        compare(child(removed, "cardProject").text.split(" · ")[0], "Chưa rõ dự án")
        verify(hasControl(removed, "Lưu dự án đã chọn"), "a removed project is still offered while the file waits")
        verify(!hasControl(cardOf(page, "sorted.png"), "Lưu dự án đã chọn"), "the file no longer waits")
        const none = cardOf(page, "none.png")
        verify(!hasControl(none, "Lưu dự án đã chọn"))
        verify(hasControl(none, "Đổi tên…"))
        verify(hasControl(none, "Giữ nguyên"))

        click(control(cardOf(page, "logo.png"), "Lưu dự án đã chọn"))
        compare(calls(model, "acceptAIProject:"),
                ["acceptAIProject:" + ViewModelLab.aiRecordId(model, 0)])
    }

    function test_busyDisablesTheSuggestionRowAndAIBusyOnlyTheRetry() {
        const model = modelWith({ aiRecords: [
            { status: "suggested", waiting: 0, advice: { project: 0, filename: "a.png", reason: "r" } },
            { status: "failed", name: "broken.png", note: "Gemini could not read this image." } ] })
        const page = open(model)
        const suggestion = cardOf(page, "logo.png")
        const failed = cardOf(page, "broken.png")
        const suggestionButtons = ["Đổi tên…", "Lưu dự án đã chọn", "Giữ nguyên"].map(text => control(suggestion, text))
        const retry = control(failed, "Cho phép thử lại một lần")
        const keep = child(failed, "cardRetryKeepButton")

        ViewModelLab.holdAI(model, true)
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        click(child(cell(page, "poster.psd"), "aiAttachButton"))
        verify(!model.onlineAI.busy, "a cancelled panel leaves nothing under way")
        click(child(cell(page, "poster.psd"), "openButton"))
        verify(model.onlineAI.busy)
        for (const button of suggestionButtons)
            verify(button.enabled, button.text + " stays while only AI is busy")
        verify(!retry.enabled)
        verify(keep.enabled)
        const waits = child(failed, "cardRetryWaits")
        verify(waits.visible, "the dimmed retry says why")
        compare(waits.text, "Đang phân tích một ảnh. Hãy chờ lượt này xong.")
        ViewModelLab.releaseAI(model)
        verify(retry.enabled)
        verify(!waits.visible)

        ViewModelLab.beginAction(model)
        for (const button of suggestionButtons)
            verify(!button.enabled, button.text)
        verify(!retry.enabled)
        ViewModelLab.finishAction()
        tryVerify(() => suggestionButtons.every(button => button.enabled))
    }

    function test_aFailedRecordCanBeKeptOrRetried() {
        const model = modelWith({ aiRecords: [
            { status: "failed", waiting: 0, note: "Gemini could not read this image." },
            { status: "failed", name: "other.png" } ] })
        const page = open(model)
        const failed = cardOf(page, "logo.png")
        compare(child(failed, "cardStatus").text, "Thất bại")
        verify(!child(failed, "cardName").visible, "no advice, no name field")
        verify(child(failed, "cardNote").visible)
        compare(child(failed, "cardNote").text, Translator.kivoMessageVietnamese("Gemini could not read this image."))

        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        verify(!cell(page, "logo.png").enabled, "this version was sent once")
        verify(cell(page, "poster.psd").enabled)

        click(child(cardOf(page, "other.png"), "cardRetryKeepButton"))
        compare(calls(model, "dismissAI:"),
                ["dismissAI:" + ViewModelLab.aiRecordId(model, 1)])
        compare(cards(page).length, 1, "the dismissed record is hidden")

        // The retry prepares the file again; the failed card stays until the new request goes, and
        // what the preparation answered is said on that card, not above the cards.
        ViewModelLab.refuseAIPreparation(model, "File changed. Refresh before using AI.")
        click(control(failed, "Cho phép thử lại một lần"))
        compare(calls(model, "prepareAI:"), ["prepareAI:logo.png"])
        compare(cards(page).length, 1)
        const answer = child(failed, "cardRetryNotice")
        tryCompare(answer, "visible", true)
        compare(answer.text, Translator.kivoMessageVietnamese("File changed. Refresh before using AI."))
        verify(!child(workbench(page), "aiNotice").visible)
    }

    // While no request may go, the retry prepares nothing and says why on its card, for as long as
    // that holds.
    function test_aRetryThatCannotGoSaysWhyOnItsCard() {
        const cases = [
            { name: "paused", options: { aiPausedFor: 600 }, starts: "Đang tạm dừng gửi đến ",
              lifted: { aiPausedFor: -10 } },
            { name: "online AI off", options: { aiConfiguration: { enabled: false } },
              starts: "AI trực tuyến đang tắt. Bật lại bằng công tắc “Bật AI trực tuyến” trong Cài đặt AI.",
              lifted: { aiConfiguration: { enabled: true } } },
            { name: "no key", options: { aiHasKey: false }, starts: "Chưa có khóa API.", lifted: { aiHasKey: true } },
            { name: "today's limit used", options: { aiUsedToday: 10 }, starts: "Đã dùng hết 10 lượt hôm nay.",
              lifted: { aiUsedToday: 0 } },
        ]
        for (const check of cases) {
            const model = modelWith({ aiRecords: [{ status: "failed", waiting: 0, note: "Request cancelled. It "
                                                    + "may already have reached Google; reserved usage is retained." }] })
            ViewModelLab.apply(model, check.options)
            const page = open(model)
            const card = cardOf(page, "logo.png")
            compare(child(card, "cardStatus").text, "Đã hủy", "a stopped request reads as stopped")
            click(control(card, "Cho phép thử lại một lần"))
            const answer = child(card, "cardRetryNotice")
            tryCompare(answer, "visible", true)
            verify(answer.text.startsWith(check.starts), check.name + ": " + answer.text)
            compare(calls(model, "prepareAI"), [], check.name + ": nothing is prepared")
            compare(cards(page).length, 1, check.name + ": the record stays")
            ViewModelLab.apply(model, check.lifted)
            tryVerify(() => !answer.visible, 5000, check.name + ": the reason goes once it no longer holds")
            page.destroy()
        }
    }

    function test_theCellsAndThePicker() {
        const model = modelWith({ waitingNames: ["ảnh-01.png", "Logo final.psd", "teaser.mov"],
                                  inventory: { project: 0, files: ["ảnh-01.png", "Export/cover.png"] } })
        const page = open(model)
        const picker = child(workbench(page), "aiPicker")
        verify(!picker.expanded, "folded when the tool is made")
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        verify(picker.expanded)
        compare(child(workbench(page), "aiFileTypes").text,
                "PSD/AI dùng ảnh xem trước (tối đa 2 GB). Ảnh thường tối đa 50 MB. Có thể đính kèm PNG/JPG; chỉ gửi ảnh đã thu nhỏ.")
        const grid = child(workbench(page), "aiFileGrid")
        compare(workbench(page).workbench.files.count, 5)

        const movie = cell(page, "teaser.mov")
        verify(movie.enabled)
        verify(!child(movie, "aiTile").enabled, "no preview of a film")
        verify(child(movie, "aiAttachButton").enabled, "an export can stand in")
        // A click on the dimmed tile says why, and prepares nothing.
        click(child(movie, "aiTile"))
        const why = child(movie.parent, "aiCellBlocked")
        tryCompare(why, "visible", true)
        compare(why.text, "Kivo không tạo được ảnh xem trước cho tệp này (loại tệp khác, PSD/AI quá 2 GB hoặc ảnh quá "
                          + "50 MB). Hãy bấm “Đính kèm ảnh…” để gửi ảnh PNG/JPG của thiết kế.")
        compare(calls(model, "prepareAI"), [])

        const search = control(workbench(page), "Tìm tên tệp…")
        search.forceActiveFocus()
        typeText("ANH")
        compare(workbench(page).workbench.files.count, 2, "the waiting one and the project's")
        verify(findChild(grid, "aiCell_ảnh-01.png"))
        search.selectAll()
        keyClick(Qt.Key_Space)
        compare(workbench(page).workbench.files.count, 1)
        verify(findChild(grid, "aiCell_Logo final.psd"))

        click(child(cell(page, "Logo final.psd"), "openButton"))
        verify(calls(model, "prepareAI:Logo final.psd").length === 1)
        click(child(cell(page, "Logo final.psd"), "aiAttachButton"))
        compare(ViewModelLab.imagePanels(model), 1)
    }

    // Forty cells with their thumbnails while the picker is open, none while it is folded: the tool
    // makes no tile the user does not see.
    function test_fortyCellsAndTheHintBeyond() {
        const names = []
        for (let index = 0; index < 41; ++index)
            names.push("f" + index + ".png")
        const model = modelWith({ waitingNames: names.slice(0, 40) })
        const page = open(model)
        const tool = workbench(page)
        const tiles = () => items(tool).filter(item => item.objectName === "aiTile").length
        compare(tool.workbench.files.count, 40)
        compare(tiles(), 0, "folded when the tool is made")
        compare(findChild(tool, "aiSearch"), null)
        click(control(tool, "Chọn tệp hoặc đính kèm ảnh"))
        compare(tiles(), 40)
        click(control(tool, "Chọn tệp hoặc đính kèm ảnh"))
        tryVerify(() => tiles() === 0, 5000, "the tiles go when the picker folds")
        click(control(tool, "Chọn tệp hoặc đính kèm ảnh"))
        compare(tiles(), 40)
        verify(!child(tool, "aiFilesHint").visible)
        ViewModelLab.apply(model, { waitingNames: names })
        compare(tool.workbench.files.count, 40)
        verify(child(tool, "aiFilesHint").visible)
        compare(child(tool, "aiFilesHint").text, "Hiện 40 tệp. Tìm tên để thu hẹp.")
    }

    function test_stoppingTheRequestAndTheAutomaticMode() {
        const model = modelWith({ aiConfiguration: { automatic: true, allowedFolders: ["/home/me/Desktop", "/home/me/Gone"] } })
        const page = open(model)
        const tool = workbench(page)
        ViewModelLab.holdAI(model, true)
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        click(child(cell(page, "logo.png"), "openButton"))
        verify(child(tool, "aiBusyRow").visible)
        verify(!cell(page, "poster.psd").enabled, "every cell waits")
        click(control(tool, "Dừng lượt này"))
        compare(calls(model, "cancelAI").length, 1)
        ViewModelLab.releaseAI(model)
        verify(!child(tool, "aiBusyRow").visible)

        click(child(cell(page, "logo.png"), "openButton"))
        const before = calls(model).length
        click(control(tool, "Dừng gửi tự động"))
        compare(calls(model).slice(before), ["cancelAI", "configureAI"])
        const stored = ViewModelLab.aiConfiguration(model)
        compare(stored.automatic, false)
        compare(stored.allowedFolders, ["/home/me/Desktop"], "the folder no longer granted is dropped")
        verify(!hasControl(tool, "Dừng gửi tự động"))
        ViewModelLab.releaseAI(model)
    }

    function test_theSheetShowsTheDraftAndEscapeWithdrawsIt() {
        const model = modelWith()
        const page = open(model)
        const sheet = sheetOf(page)
        verify(!sheet.visible)
        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: ViewModelLab.pictureBytes(1600, 400),
                                               context: "{\"file\": \"logo.png\"}" } })
        tryCompare(sheet, "visible", true)
        compare(sheet.width, 560)
        const content = child(sheet.contentItem, "draftContent")
        compare(child(content, "draftTitle").text, "Gửi ảnh này tới Gemini?")
        const picture = child(content, "draftPicture")
        verify(picture.visible)
        compare(picture.width, 512)
        compare(picture.height, 128)
        compare(child(content, "draftFilename").text, "logo.png")
        compare(child(content, "draftExplanation").text,
                "Gửi ảnh JPEG thu nhỏ, tên tệp và tên dự án. Không gửi PSD/AI gốc hoặc đường dẫn. Google có thể dùng nội dung để cải thiện dịch vụ.")
        const disclosure = child(content, "draftContextDisclosure")
        verify(!disclosure.expanded, "the context is folded at first")
        // Laid out one member a line, every character as it is sent.
        compare(child(content, "draftContext").text, "{\n  \"file\": \"logo.png\"\n}")
        compare(child(content, "draftContext").font.family, KivoFonts.monospaced(11).family)
        compare(child(content, "draftContextScroll").height, 100)

        sheet.requestActivate()
        tryCompare(sheet, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
        verify(!model.onlineAI.hasDraft)
        compare(calls(model, "sendAI").length, 0)

        // A tall picture keeps to 260, and a new draft opens the sheet again, folded.
        ViewModelLab.apply(model, { aiDraft: { name: "tall.png", jpeg: ViewModelLab.pictureBytes(300, 900), context: "{}" } })
        tryCompare(sheet, "visible", true)
        const again = child(sheet.contentItem, "draftContent")
        compare(child(again, "draftPicture").height, 260)
        verify(!child(again, "draftContextDisclosure").expanded)
        click(control(sheet.contentItem, "Hủy"))
        tryCompare(sheet, "visible", false)
        verify(!model.onlineAI.hasDraft)
    }

    // The tallest draft, its data unfolded: the sheet keeps to the screen, the content scrolls and
    // "Hủy" and "Gửi ảnh" stay inside the sheet, also when the window manager keeps the height the
    // sheet had before it grew. The data reads indented, in monospace, and can be selected.
    function test_theButtonsStayInReachWithTheDataUnfolded_data() {
        return [ { tag: "the sheet follows its content", heldHeight: 0 },
                 { tag: "the window keeps its height", heldHeight: 522 } ]
    }
    function test_theButtonsStayInReachWithTheDataUnfolded(data) {
        const model = modelWith()
        const page = open(model)
        const projects = []
        for (let i = 0; i < 40; ++i)
            projects.push("{\"id\":\"" + ViewModelLab.newId() + "\",\"name\":\"Dự án số " + i + "\"}")
        const context = "{\"filename\":\"poster.png\",\"knownProject\":\"unknown\",\"projects\":[" + projects.join(",") + "]}"
        ViewModelLab.apply(model, { aiDraft: { name: "poster.png", jpeg: ViewModelLab.pictureBytes(300, 900), context: context } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const content = child(sheet.contentItem, "draftContent")
        child(content, "draftContextDisclosure").expanded = true
        if (data.heldHeight > 0)
            sheet.height = data.heldHeight
        verify(sheet.height <= Screen.desktopAvailableHeight)
        const scroll = child(sheet.contentItem, "draftScroll")
        const body = child(sheet.contentItem, "draftBody")
        if (data.heldHeight > 0)
            tryVerify(() => scroll.contentHeight > scroll.height, 20000, "the unfolded content is taller than its room")
        else
            tryCompare(sheet, "height", Math.min(body.implicitHeight + 48, sheet.availableHeight), 20000)
        for (const name of ["draftCancelButton", "draftSendButton"]) {
            const button = child(sheet.contentItem, name)
            const top = button.mapToItem(sheet.contentItem, 0, 0).y
            verify(button.visible && top >= 0 && top + button.height <= sheet.height,
                   name + " lies at " + top + " in a sheet " + sheet.height + " high")
        }
        // The data at the foot of the content can be scrolled to.
        scroll.contentY = scroll.contentHeight - scroll.height
        const text = child(content, "draftContext")
        const textBottom = text.mapToItem(sheet.contentItem, 0, 0).y
        verify(textBottom < sheet.height, "the data is reached by scrolling")
        compare(text.text.split("\n").length, 3 + 4 * 40 + 3, "one member a line")
        verify(text.text.indexOf("\n    {\n      \"id\": ") > 0, "indented by level")
        compare(text.font.family, KivoFonts.monospaced(11).family)
        const editor = child(text, "editor")
        verify(editor.selectByMouse && editor.readOnly)
        editor.selectAll()
        compare(text.selectedText, text.text)
        click(control(sheet.contentItem, "Hủy"))
        tryCompare(sheet, "visible", false)
        verify(!model.onlineAI.hasDraft)
    }

    function test_aDraftWithoutAPictureGoesStraightToItsName_data() {
        return [ { tag: "empty", bytes: "" }, { tag: "corrupt", bytes: ViewModelLab.brokenPictureBytes() } ]
    }
    function test_aDraftWithoutAPictureGoesStraightToItsName(data) {
        const model = modelWith()
        const page = open(model)
        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: data.bytes, context: "{}" } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const content = child(sheet.contentItem, "draftContent")
        verify(!child(content, "draftPicture").visible)
        const title = child(content, "draftTitle")
        const filename = child(content, "draftFilename")
        compare(filename.mapToItem(content, 0, 0).y, title.y + title.height + content.spacing)
        verify(child(sheet.contentItem, "draftSendButton").enabled, "sending stays possible")
        click(control(sheet.contentItem, "Hủy"))
    }

    function test_sendingCallsOnceAndCloses() {
        const model = modelWith()
        const page = open(model)
        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: ViewModelLab.pictureBytes(64, 64), context: "{}" } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const content = child(sheet.contentItem, "draftContent")
        click(control(sheet.contentItem, "Gửi ảnh"))
        compare(calls(model, "sendAI"), ["sendAI:logo.png"])
        tryCompare(sheet, "visible", false)
        verify(!model.onlineAI.hasDraft)
    }

    function test_sendingIsHeldBackWhileItCannotGo_data() {
        return [
            { tag: "a request under way", busy: true, options: {}, says: "Đang phân tích một ảnh." },
            { tag: "the daily limit", busy: false, options: { aiUsedToday: 10 }, says: "Đã dùng hết 10 lượt hôm nay." },
            { tag: "a pause", busy: false, options: { aiPausedFor: 600 }, says: "Đang tạm dừng gửi đến " },
            { tag: "settings not ready", busy: false, options: { aiConfiguration: { dataUseAcknowledged: false } },
              says: "AI trực tuyến chưa bật hoặc chưa thiết lập xong." }
        ]
    }
    function test_sendingIsHeldBackWhileItCannotGo(data) {
        const model = modelWith(data.options)
        const page = open(model)
        if (data.busy) {
            ViewModelLab.holdAI(model, true)
            click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
            click(child(cell(page, "logo.png"), "openButton"))
            verify(model.onlineAI.busy)
        }
        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: ViewModelLab.pictureBytes(64, 64), context: "{}" } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const content = child(sheet.contentItem, "draftContent")
        verify(!control(sheet.contentItem, "Gửi ảnh").enabled)
        const why = child(sheet.contentItem, "draftSendBlocked")
        verify(why.text.startsWith(data.says), "the dimmed button says why: " + why.text)
        click(control(sheet.contentItem, "Hủy"))
        tryCompare(sheet, "visible", false)
        verify(!model.onlineAI.hasDraft)
        if (data.busy)
            ViewModelLab.releaseAI(model)
    }

    function test_aDraftMadeElsewhereOpensWithTheStudio() {
        const model = modelWith()
        model.navigation.pageName = "Projects"
        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: ViewModelLab.pictureBytes(64, 64), context: "{}" } })
        verify(model.onlineAI.hasDraft, "kept while the studio is away")
        const page = open(model)
        tryCompare(sheetOf(page), "visible", true)
        click(control(sheetOf(page).contentItem, "Hủy"))
    }

    function test_everythingShownIsPlainText() {
        const markup = "<b>x</b><img src=\"http://127.0.0.1:9/x\">"
        // A file's own name cannot hold a slash.
        const name = "<b>x<img src=x.png>.png"
        const model = modelWith({ aiRecords: [
            { status: "suggested", waiting: 0, note: markup,
              advice: { project: 0, filename: markup + ".png", reason: markup } },
            { status: "failed", name: name, note: markup } ] })
        const page = open(model)
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        ViewModelLab.apply(model, { aiDraft: { name: name, jpeg: ViewModelLab.pictureBytes(64, 64), context: markup } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const card = cardOf(page, "logo.png")
        compare(child(card, "cardReason").text, markup)
        compare(child(card, "cardName").text, markup + ".png")
        compare(child(card, "cardNote").text, Translator.kivoMessageVietnamese(markup))
        compare(child(cardOf(page, name), "cardTitle").text, name)
        const content = child(sheet.contentItem, "draftContent")
        compare(child(content, "draftContext").text, markup)
        compare(child(content, "draftFilename").text, name)

        let texts = 0
        for (const node of items(workbench(page)).concat(items(sheet.contentItem))) {
            if (node.textFormat === undefined)
                continue
            ++texts
            verify(node.textFormat === Text.PlainText || node.textFormat === TextEdit.PlainText,
                   (node.objectName || "a text") + " \"" + node.text + "\" is plain text")
        }
        verify(texts > 30, "the walk reached the texts")
        click(control(sheet.contentItem, "Hủy"))
    }

    // Whether two grabs of one item differ anywhere inside `area` (a rect in the item's points), looked
    // at every 8 points.
    function differsWithin(before, after, area) {
        for (let y = Math.max(0, area.y); y < Math.min(after.height, area.y + area.height); y += 8) {
            for (let x = Math.max(0, area.x); x < Math.min(after.width, area.x + area.width); x += 8) {
                if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y)))
                    return true
            }
        }
        return false
    }

    // What the page and the sheet draw: the picker's cells once it opens, and the draft's picture.
    function test_screenshots() {
        const model = modelWith({ aiConfiguration: { automatic: true }, aiUsedToday: 4,
                                  inventory: { project: 0, files: ["Export/cover.png", "teaser.mov"] },
                                  aiRecords: [
            { status: "dismissed", name: "moodboard.png", advice: { project: 0, filename: "A-moodboard.png", reason: "Bảng màu" } },
            { status: "failed", name: "banner.psd", note: "Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback." },
            { status: "started", waiting: 1 },
            { status: "suggested", name: "web.png", advice: { category: "Reference", confidence: "low", filename: "tham-khao.png", reason: "Ảnh chụp một trang web." } },
            { status: "suggested", waiting: 0, advice: { project: 0, filename: "A-Logo-Final.png", reason: "Logo trên nền trắng." } } ] })
        const page = open(model)
        waitForRendering(page)
        const closed = grabImage(page)
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        const grid = child(workbench(page), "aiFileGrid")
        const shot = grabImage(page)
        compare(shot.width, page.width)
        compare(shot.height, page.height)
        const cells = grid.mapToItem(page, 0, 0, grid.width, grid.height)
        verify(cells.height > 0 && cells.y + cells.height <= shot.height, "the cells lie inside the grab")
        verify(differsWithin(closed, shot, cells), "the cells are drawn where the picker opened")

        ViewModelLab.apply(model, { aiDraft: { name: "logo.png", jpeg: ViewModelLab.pictureBytes(640, 400),
                                               context: "{\n  \"file\": \"logo.png\",\n  \"projects\": [\"A\"]\n}" } })
        const sheet = sheetOf(page)
        tryCompare(sheet, "visible", true)
        const content = child(sheet.contentItem, "draftContent")
        child(content, "draftContextDisclosure").expanded = true
        const picture = child(content, "draftPicture")
        tryVerify(() => picture.visible, 20000, "the draft's picture decoded")
        const sheetShot = grabImage(sheet.contentItem)
        // The picture, orange through, where its item lies.
        const centre = picture.mapToItem(sheet.contentItem, picture.width / 2, picture.height / 2)
        const drawn = sheetShot.pixel(Math.round(centre.x), Math.round(centre.y))
        verify(Qt.colorEqual(drawn, "#f07828"), "the draft's picture is drawn, not " + drawn)
        click(control(sheet.contentItem, "Hủy"))
    }
}
