import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase

    name: "MenuPopover"
    when: windowShown
    visible: true
    width: 340
    height: 700

    Component {
        id: popoverComponent
        MenuPopover {
            defaults: ViewModelLab.desktop.defaults
        }
    }

    SignalSpy {
        id: opened
        signalName: "openPage"
    }

    function show(viewModel) {
        const popover = createTemporaryObject(popoverComponent, testCase, { viewModel: viewModel })
        verify(popover)
        opened.clear()
        opened.target = popover
        return popover
    }

    function text(popover, name) {
        return findChild(popover, name).text
    }

    function test_empty_state_reads_tidy_and_scans_without_opening_the_window() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const popover = show(viewModel)
        compare(text(popover, "statusLine"), "Gọn rồi nè!")
        compare(findChild(popover, "mascot").mood, KivoMascot.Happy)
        for (const tile of ["readyTile", "probablyTile", "unknownTile"]) {
            compare(findChild(popover, tile).count, 0)
        }
        const primary = findChild(popover, "primaryButton")
        compare(primary.text, "Quét thư mục")

        const before = ViewModelLab.scans(viewModel)
        mouseClick(primary)
        compare(ViewModelLab.scans(viewModel), before + 1)
        compare(opened.count, 0)
    }

    function test_showing_scans_when_empty_and_refreshes_names_otherwise() {
        const empty = ViewModelLab.started({ onboardingCompleted: true })
        const before = ViewModelLab.scans(empty)
        show(empty).appear()
        compare(ViewModelLab.scans(empty), before + 1)
        compare(ViewModelLab.calls(empty), [])

        const waiting = ViewModelLab.started({ files: ["Ready"] })
        const scans = ViewModelLab.scans(waiting)
        show(waiting).appear()
        compare(ViewModelLab.scans(waiting), scans)
        compare(ViewModelLab.calls(waiting), ["refreshNameSuggestions"])
    }

    function test_waiting_files_are_counted_and_the_quick_tidy_shows_all_of_them() {
        const viewModel = ViewModelLab.started({ files: ["Ready", "Ready", "Probably", "No Idea", "Ready"] })
        const popover = show(viewModel)
        compare(text(popover, "statusLine"), "5 tệp chờ bạn")
        compare(findChild(popover, "mascot").mood, KivoMascot.Curious)
        compare(findChild(popover, "readyTile").count, 3)
        compare(findChild(popover, "probablyTile").count, 1)
        compare(findChild(popover, "unknownTile").count, 1)

        viewModel.sorting.filter = "Probably"
        const primary = findChild(popover, "primaryButton")
        compare(primary.text, "Dọn 5 phút")
        mouseClick(primary)
        compare(viewModel.sorting.filter, "All")
        compare(opened.count, 1)
        compare(opened.signalArguments[0][0], "Overview")
    }

    function test_a_tile_filters_the_sorting_page_data() {
        return [
            { tag: "ready", tile: "readyTile", filter: "Ready" },
            { tag: "probably", tile: "probablyTile", filter: "Probably" },
            { tag: "unknown", tile: "unknownTile", filter: "No Idea" }
        ]
    }

    function test_a_tile_filters_the_sorting_page(data) {
        const viewModel = ViewModelLab.started({ files: ["Ready"] })
        const popover = show(viewModel)
        mouseClick(findChild(popover, data.tile))
        compare(viewModel.sorting.filter, data.filter)
        compare(opened.signalArguments[0][0], "Overview")
    }

    function test_busy_disables_the_primary_button_and_shows_progress_in_the_footer() {
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const popover = show(viewModel)
        ViewModelLab.beginAction(viewModel)
        verify(!findChild(popover, "primaryButton").enabled)
        verify(findChild(popover, "busyIndicator").visible)
        verify(!findChild(popover, "scanButton").visible)
        ViewModelLab.finishAction()
        verify(findChild(popover, "primaryButton").enabled)
        verify(findChild(popover, "scanButton").visible)
    }

    function test_undo_takes_the_newest_undoable_batch_and_is_off_without_one() {
        const older = ViewModelLab.newId()
        const newer = ViewModelLab.newId()
        const viewModel = ViewModelLab.started({ onboardingCompleted: true })
        const popover = show(viewModel)
        const undo = findChild(popover, "undoButton")
        verify(!undo.enabled)
        const why = findChild(popover, "undoUnavailable")
        verify(why.visible, "the dimmed button says why")
        compare(why.text, "Chưa có lượt sắp xếp hay đổi tên nào để hoàn tác.")

        ViewModelLab.apply(viewModel, { history: [
            { batch: older, type: "move", status: "completed" },
            { batch: newer, type: "rename", status: "completed" }
        ] })
        verify(undo.enabled)
        verify(!why.visible)
        mouseClick(undo)
        compare(opened.signalArguments[0][0], "Overview")
        compare(ViewModelLab.calls(viewModel), ["undoPlan:" + newer])
    }

    function test_the_studio_shortcuts_choose_their_section() {
        const viewModel = ViewModelLab.started({ ai: ["suggested", "failed", "suggested"] })
        const popover = show(viewModel)
        mouseClick(findChild(popover, "renameButton"))
        compare(viewModel.studioSectionName, "Batch Rename")
        compare(opened.signalArguments[0][0], "Studio")

        const ai = findChild(popover, "aiNotice")
        verify(ai.visible)
        compare(ai.text, "2 gợi ý AI")
        mouseClick(ai)
        compare(viewModel.studioSectionName, "AI Suggestions")
        compare(opened.count, 2)
    }

    function test_the_ai_row_is_absent_when_nothing_is_suggested() {
        const popover = show(ViewModelLab.started({ ai: ["failed", "dismissed", "started"] }))
        verify(!findChild(popover, "aiNotice").visible)
    }

    function test_the_name_notice_prepares_the_suggestion_it_shows() {
        const viewModel = ViewModelLab.started({ files: ["Ready"], nameSuggestions: ["Acme_Poster_v1.png", "b.png"] })
        const popover = show(viewModel)
        const notice = findChild(popover, "nameNotice")
        verify(notice.visible)
        compare(notice.text, "2 tên cần xem lại")
        mouseClick(notice)
        compare(opened.signalArguments[0][0], "History")
        compare(ViewModelLab.calls(viewModel), ["suggestedRename:Acme_Poster_v1.png"])

        ViewModelLab.apply(viewModel, { nameSuggestions: [] })
        verify(!notice.visible)
    }

    function test_the_problem_row_shows_one_message_by_precedence() {
        const broken = ViewModelLab.failed("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.")
        const failed = show(broken)
        const failure = findChild(failed, "problemNotice")
        verify(failure.visible)
        verify(broken.error.shown, "the failure is also the error")
        compare(failure.text, Translator.kivoMessageVietnamese(broken.startupFailure.text))
        verify(failure.text.includes("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước."))
        mouseClick(failure)
        compare(opened.signalArguments[0][0], "Settings")

        const viewModel = ViewModelLab.started({ issues: ["first issue", "second issue"] })
        const popover = show(viewModel)
        const problem = findChild(popover, "problemNotice")
        compare(problem.text, "first issue")
        ViewModelLab.showError(viewModel, "an error")
        compare(problem.text, "an error")
        viewModel.dismissError()
        ViewModelLab.apply(viewModel, { issues: [] })
        verify(!problem.visible)
    }

    // The visible texts under `item`, depth first.
    function textsUnder(item, found) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible) {
                continue
            }
            if (String(child).startsWith("QQuickText(") && child.text !== "") {
                found.push(child)
            }
            textsUnder(child, found)
        }
        return found
    }

    function luminance(color) {
        const channel = c => c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b)
    }

    // The colour most of the text's box shows: what lies behind its glyphs.
    function background(image, box) {
        const counts = new Map()
        let best = null
        let most = 0
        for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(image.height, box.y + box.height); ++y) {
            for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(image.width, box.x + box.width); ++x) {
                const key = image.pixel(x, y).toString()
                const count = (counts.get(key) || 0) + 1
                counts.set(key, count)
                if (count > most) {
                    most = count
                    best = image.pixel(x, y)
                }
            }
        }
        return best
    }

    // Every text of the popover against what lies behind it, with every row on show: at least
    // 4.5:1, the least for small text to read (a disabled control's aside).
    function test_every_text_reads_at_four_and_a_half_to_one_against_what_lies_behind_it() {
        const viewModel = ViewModelLab.started({ files: ["Ready", "Probably", "No Idea"], ai: ["suggested"],
                                                 nameSuggestions: ["Acme_Poster_v1.png"],
                                                 issues: ["The folder \"Downloads\" was moved or renamed."] })
        ViewModelLab.apply(viewModel, { history: [{ batch: ViewModelLab.newId(), type: "move", status: "completed" }] })
        const popover = show(viewModel)
        verify(findChild(popover, "problemNotice").visible)
        verify(findChild(popover, "undoButton").enabled)
        waitForRendering(popover)
        const image = grabImage(popover)
        const texts = textsUnder(popover, [])
        verify(texts.length >= 15, texts.length + " texts")
        const unreadable = []
        for (const text of texts) {
            if (!text.enabled) {
                continue
            }
            let opacity = text.color.a
            for (let item = text; item && item !== testCase; item = item.parent) {
                opacity *= item.opacity
            }
            const box = text.mapToItem(popover, 0, 0, text.width, text.height)
            const behind = background(image, box)
            const shown = Qt.rgba(text.color.r * opacity + behind.r * (1 - opacity),
                                  text.color.g * opacity + behind.g * (1 - opacity),
                                  text.color.b * opacity + behind.b * (1 - opacity), 1)
            const lighter = Math.max(luminance(shown), luminance(behind))
            const darker = Math.min(luminance(shown), luminance(behind))
            const ratio = (lighter + 0.05) / (darker + 0.05)
            if (ratio < 4.5) {
                unreadable.push("\"" + text.text + "\" at " + ratio.toFixed(2) + ":1 on " + behind)
            }
        }
        compare(unreadable, [])
    }
}
