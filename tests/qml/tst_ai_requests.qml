import QtQuick
import QtTest
import Kivo
import KivoTesting

// Requests from the studio's online-AI tool over the real view model and engine, to a stand-in for
// the hosted model on 127.0.0.1 that answers as each test scripts it: what the tool says while a
// request is out and after each way it can end, in Vietnamese, and what the user can do next.
TestCase {
    id: testCase

    name: "AIRequests"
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

    function initTestCase() {
        Platform.reduceMotion = true
    }
    function cleanupTestCase() {
        Platform.reduceMotion = false
    }

    function click(item) {
        waitForRendering(item)
        mouseClick(item)
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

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

    // A user with the project "A", two settled pictures waiting in the inbox, online AI switched on
    // for the granted folders with a key for the session, and the studio on its AI tool with the
    // file picker open.
    function open() {
        const model = ViewModelLab.onDisk({ projects: ["A"], files: [], modelServer: true })
        ViewModelLab.writePicture(model, "Inbox/poster.png", "PNG", 40, 30, 120)
        ViewModelLab.writePicture(model, "Inbox/banner.png", "PNG", 40, 30, 120)
        model.scan()
        tryVerify(() => !model.busy && model.waitingCount === 2, 20000)
        ViewModelLab.enableAI(model)
        model.studioSectionName = "AI Suggestions"
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        verify(page)
        click(control(workbench(page), "Chọn tệp hoặc đính kèm ảnh"))
        return { model: model, page: page }
    }

    // Prepares the file's request from its cell and confirms it in the sheet.
    function send(opened, filename) {
        click(child(cell(opened.page, filename), "openButton"))
        tryVerify(() => opened.model.onlineAI.hasDraft, 20000, "the request is prepared")
        const sheet = child(opened.page, "AIRequestPreview")
        tryCompare(sheet, "visible", true)
        click(control(sheet.contentItem, "Gửi ảnh"))
        tryCompare(sheet, "visible", false)
    }

    function waitForAnswer(opened) {
        tryVerify(() => !opened.model.onlineAI.busy, 20000, "the request ended")
    }

    function test_theCountAndTheRequestShowWhileItIsOut() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ silent: true }])
        const tool = workbench(opened.page)
        compare(child(tool, "aiQuota").text, "0 / 10 hôm nay")
        send(opened, "poster.png")
        tryVerify(() => ViewModelLab.modelRequests(opened.model) === 1, 20000)
        verify(opened.model.onlineAI.busy)
        tryCompare(child(tool, "aiQuota"), "text", "1 / 10 hôm nay")
        compare(child(cardOf(opened.page, "poster.png"), "cardStatus").text, "Đang thực hiện")

        click(control(tool, "Dừng lượt này"))
        waitForAnswer(opened)
        compare(child(tool, "aiQuota").text, "1 / 10 hôm nay")
        const card = cardOf(opened.page, "poster.png")
        compare(child(card, "cardStatus").text, "Đã hủy", "a request the user stopped reads as stopped")
        compare(child(card, "cardNote").text, "Đã hủy. Google có thể đã nhận yêu cầu; lượt này vẫn được tính.")
    }

    // "Cho phép thử lại một lần" prepares the file again for confirmation; the failed card stays until
    // the new request goes, and is then replaced by the new request's card.
    function test_aRetrySendsTheFileAgainAndItsCardFollows() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ silent: true }, { advice: { project: "unknown", category: "Export",
                                                  stem: "A-Poster", reason: "Một áp phích.", confidence: "high" } }])
        const tool = workbench(opened.page)
        send(opened, "poster.png")
        tryVerify(() => ViewModelLab.modelRequests(opened.model) === 1, 20000)
        click(control(tool, "Dừng lượt này"))
        waitForAnswer(opened)
        const stopped = cardOf(opened.page, "poster.png")
        compare(child(stopped, "cardStatus").text, "Đã hủy")

        click(control(stopped, "Cho phép thử lại một lần"))
        tryVerify(() => opened.model.onlineAI.hasDraft, 20000, "the file is prepared again")
        const sheet = child(opened.page, "AIRequestPreview")
        tryCompare(sheet, "visible", true)
        compare(cards(opened.page).length, 1, "the failed card waits for the new request")
        compare(child(cardOf(opened.page, "poster.png"), "cardStatus").text, "Đã hủy")

        click(control(sheet.contentItem, "Gửi ảnh"))
        waitForAnswer(opened)
        compare(ViewModelLab.modelRequests(opened.model), 2, "sent again")
        compare(cards(opened.page).length, 1, "the new request's card took the failed one's place")
        const card = cardOf(opened.page, "poster.png")
        compare(child(card, "cardStatus").text, "Có gợi ý")
        compare(child(card, "cardName").text, "A-Poster.png")
        compare(child(tool, "aiQuota").text, "2 / 10 hôm nay")
        verify(!child(tool, "aiNotice").visible)
    }

    // A retry cancelled in the sheet leaves the failed card and its record as they were.
    function test_aRetryNotSentLeavesTheFailedCard() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ silent: true }])
        send(opened, "poster.png")
        tryVerify(() => ViewModelLab.modelRequests(opened.model) === 1, 20000)
        click(control(workbench(opened.page), "Dừng lượt này"))
        waitForAnswer(opened)
        click(control(cardOf(opened.page, "poster.png"), "Cho phép thử lại một lần"))
        const sheet = child(opened.page, "AIRequestPreview")
        tryCompare(sheet, "visible", true)
        click(control(sheet.contentItem, "Hủy"))
        tryCompare(sheet, "visible", false)
        compare(cards(opened.page).length, 1)
        compare(child(cardOf(opened.page, "poster.png"), "cardStatus").text, "Đã hủy")
        verify(!cell(opened.page, "poster.png").enabled, "its version stays sent")
        compare(ViewModelLab.modelRequests(opened.model), 1)
    }

    // The card shows the request while it is out; the answer then arrives in that same card, whose
    // name field holds the suggested name at once, and "Đổi tên…" proposes renaming the file to it.
    function test_theSuggestedNameIsInTheCardAtOnceAndRenamesTheFile() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ delay: 1500, advice: { project: "unknown", category: "Export",
                                                  stem: "A-Poster-Final", reason: "Một áp phích.",
                                                  confidence: "high" } }])
        send(opened, "poster.png")
        tryVerify(() => cards(opened.page).length === 1, 20000)
        compare(child(cardOf(opened.page, "poster.png"), "cardStatus").text, "Đang thực hiện")
        waitForAnswer(opened)
        const card = cardOf(opened.page, "poster.png")
        compare(child(card, "cardStatus").text, "Có gợi ý")
        const name = child(card, "cardName")
        verify(name.visible)
        compare(name.text, "A-Poster-Final.png")

        click(control(card, "Đổi tên…"))
        tryVerify(() => opened.model.review.hasPlan, 20000, "the rename is open for review")
        compare(opened.model.review.checkList.count, 1)
        const planned = opened.model.review.checkList.get(0)
        compare(planned.sourceName, "poster.png")
        compare(planned.destinationName, "A-Poster-Final.png")
        compare(planned.issue, "")
    }

    // Keeping the advised project moves nothing, so the card says that the choice is kept and where
    // the move happens.
    function test_keepingTheAdvisedProjectSaysItIsKept() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ advice: { project: opened.model.projectList.get(0).id,
                                                              category: "Export", stem: "A-Poster",
                                                              reason: "Một áp phích.", confidence: "high" } }])
        send(opened, "poster.png")
        waitForAnswer(opened)
        const card = cardOf(opened.page, "poster.png")
        compare(child(card, "cardProject").text, "A · Thành phẩm · Cao · độ tin cậy AI")
        const saved = child(card, "cardProjectSaved")
        verify(!saved.visible)

        click(control(card, "Lưu dự án đã chọn"))
        tryVerify(() => saved.visible, 20000, "the card says the choice is kept")
        compare(saved.text, "✓ Đã lưu dự án đã chọn cho tệp này. Duyệt sắp xếp để di chuyển.")
        verify(ViewModelLab.exists(opened.model, "Inbox/poster.png"), "nothing moved")
    }

    function test_aRefusedKeySwitchesOnlineAIOffAndTheToolSaysWhy() {
        // Qt's own complaint about a reply failed twice, which a 401 once caused.
        failOnWarning(/must only be called once/)
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ status: 401 }])
        send(opened, "poster.png")
        waitForAnswer(opened)
        const tool = workbench(opened.page)
        compare(child(cardOf(opened.page, "poster.png"), "cardNote").text,
                "Gemini từ chối khóa API (HTTP 401). Đã tắt AI trực tuyến; hãy kiểm tra hoặc thay khóa trong Cài đặt.")
        verify(!opened.model.onlineAI.enabled)
        const hint = child(tool, "aiSetupHint")
        verify(hint.visible)
        compare(hint.text, "AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 401). Hãy kiểm tra hoặc thay khóa "
                           + "rồi bật lại AI trực tuyến.")

        // The other file's cell says the same when clicked, and asks for nothing.
        const banner = cell(opened.page, "banner.png").parent
        click(child(banner, "aiBlockedCell"))
        const reason = child(banner, "aiCellBlocked")
        tryCompare(reason, "visible", true)
        compare(reason.text, hint.text)
        verify(!opened.model.onlineAI.hasDraft)
        compare(ViewModelLab.modelRequests(opened.model), 1)
    }

    // After a 403 that was dealt with, a 401 switches online AI off again: every line names the 401,
    // and the 401 card's retry says why it cannot go, keeping the card.
    function test_theLineAboutWhyAIIsOffNamesTheRequestThatSwitchedItOff() {
        failOnWarning(/must only be called once/)
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ status: 403 }, { status: 401 }])
        send(opened, "banner.png")
        waitForAnswer(opened)
        verify(!opened.model.onlineAI.enabled)
        ViewModelLab.enableAI(opened.model)
        tryVerify(() => opened.model.onlineAI.enabled)
        send(opened, "poster.png")
        waitForAnswer(opened)
        verify(!opened.model.onlineAI.enabled)
        const tool = workbench(opened.page)
        const switchedOff = "AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 401). Hãy kiểm tra hoặc thay "
                            + "khóa rồi bật lại AI trực tuyến."
        compare(child(tool, "aiSetupHint").text, switchedOff)

        const card = cardOf(opened.page, "poster.png")
        click(control(card, "Cho phép thử lại một lần"))
        const answer = child(card, "cardRetryNotice")
        tryCompare(answer, "visible", true)
        compare(answer.text, switchedOff)
        verify(!opened.model.onlineAI.hasDraft)
        compare(cards(opened.page).length, 2, "the record stays")
        compare(child(tool, "aiSetupHint").text, switchedOff, "the line still names the 401")
        compare(ViewModelLab.modelRequests(opened.model), 2)
    }

    function test_aFailingServiceIsNotTheKeysFaultAndAClickWhilePausedSaysWhy() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ status: 500 }])
        send(opened, "poster.png")
        waitForAnswer(opened)
        const tool = workbench(opened.page)
        compare(child(cardOf(opened.page, "poster.png"), "cardNote").text,
                "Dịch vụ Gemini đang gặp lỗi (HTTP 500), không phải do khóa API. Chưa sửa tệp, không tự thử lại.")
        verify(opened.model.onlineAI.enabled, "a failing service switches nothing off")
        verify(!child(tool, "aiSetupHint").visible)
        verify(child(tool, "aiPause").visible)

        const banner = cell(opened.page, "banner.png")
        verify(!banner.enabled)
        // Where the user clicks: on the dimmed tile itself.
        click(child(banner, "openButton"))
        const reason = child(banner.parent, "aiCellBlocked")
        tryCompare(reason, "visible", true)
        verify(reason.text.startsWith("Đang tạm dừng gửi đến "), reason.text)
        verify(reason.text.endsWith(". Hãy thử lại sau."), reason.text)
        verify(!opened.model.onlineAI.hasDraft, "nothing is prepared while paused")
        verify(!child(cell(opened.page, "poster.png").parent, "aiCellBlocked").visible, "only the clicked cell says it")

        // The failed card's retry is held back by the same pause, and says so on the card.
        const card = cardOf(opened.page, "poster.png")
        click(control(card, "Cho phép thử lại một lần"))
        const answer = child(card, "cardRetryNotice")
        tryCompare(answer, "visible", true)
        compare(answer.text, reason.text)
        verify(!opened.model.onlineAI.hasDraft)
        compare(cards(opened.page).length, 1, "the record stays")
        compare(ViewModelLab.modelRequests(opened.model), 1)
    }

    // A dimmed cell at the bottom edge of the pane: the reason it gives appears under it, and the pane
    // scrolls so that it is read where the user clicked.
    function test_theReasonUnderAClickedCellIsInView() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ status: 500 }])
        send(opened, "poster.png")
        waitForAnswer(opened)
        opened.page.height = 700
        const pane = child(opened.page, "toolPane")
        const banner = cell(opened.page, "banner.png")
        waitForRendering(opened.page)
        // The cell's lower edge on the pane's lower edge.
        const bottom = banner.mapToItem(pane.contentItem, 0, banner.height).y
        pane.contentY = Math.max(0, bottom - pane.height)
        waitForRendering(opened.page)
        click(child(banner, "openButton"))
        const reason = child(banner.parent, "aiCellBlocked")
        tryCompare(reason, "visible", true)
        tryVerify(() => {
            const shown = reason.mapToItem(pane, 0, 0, reason.width, reason.height)
            return shown.y >= 0 && shown.y + shown.height <= pane.height
        }, 5000, "the reason is within the pane")
    }

    function test_aRedirectIsRefusedAndSaidSo() {
        const opened = open()
        ViewModelLab.scriptModel(opened.model, [{ status: 302 }])
        send(opened, "poster.png")
        waitForAnswer(opened)
        compare(child(cardOf(opened.page, "poster.png"), "cardNote").text,
                "Gemini chuyển hướng yêu cầu sang địa chỉ khác (HTTP 302). Kivo không đi theo để khóa API không bị gửi "
                + "tới nơi khác. Chưa sửa tệp, không tự thử lại.")
        compare(ViewModelLab.modelRequests(opened.model), 1, "the other address is never asked")
    }

    // The network was down: the request never left, so keeping the file as it is leaves it free to
    // be sent later, and the day's count is as it was.
    function test_keepingAFileAfterTheNetworkWasDownLeavesItSendable() {
        const opened = open()
        ViewModelLab.closeModelServer(opened.model)
        send(opened, "poster.png")
        waitForAnswer(opened)
        const tool = workbench(opened.page)
        const card = cardOf(opened.page, "poster.png")
        compare(child(card, "cardNote").text,
                "Không kết nối được mạng. Yêu cầu chưa được gửi và không tính vào lượt hôm nay.")
        compare(child(tool, "aiQuota").text, "0 / 10 hôm nay")
        verify(!cell(opened.page, "poster.png").enabled, "a failed record holds its version until it is settled")

        click(control(card, "Giữ nguyên"))
        tryVerify(() => cards(opened.page).length === 0)
        tryVerify(() => cell(opened.page, "poster.png").enabled, 5000, "the version was never sent")
    }
}
