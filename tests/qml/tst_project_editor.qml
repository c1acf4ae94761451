import QtQuick
import QtTest
import Kivo
import KivoTesting
import "window_checks.js" as Checks

// The project editor over the real engine, with folder styling written into a fake: what "Lưu"
// stores, what "Hủy" leaves, the folder's tag, the symbol picker, the save button's rules, the
// immediate folder button, the icon sites and the banner to the sticker studio.
TestCase {
    id: testCase

    name: "ProjectEditor"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: sheetComponent
        ProjectEditor {}
    }
    SignalSpy {
        id: studio
        signalName: "openStickerStudio"
    }

    function cleanup() {
        studio.clear()
    }

    // A view model on disk with one project "Alpha" (aliases alpha, beta), and the editor shown for it.
    function open(options) {
        const model = ViewModelLab.onDisk()
        const id = ViewModelLab.addProject(model, "Alpha", ["alpha", "beta"])
        if (options && options.label)
            ViewModelLab.labelProjectFolder(model, id, options.label)
        const sheet = createTemporaryObject(sheetComponent, testCase, {
            viewModel: model, projectId: id, stickerStudioAvailable: true })
        verify(sheet)
        studio.target = sheet
        sheet.show()
        tryCompare(sheet, "visible", true)
        waitForRendering(sheet.contentItem)
        return { model: model, sheet: sheet, id: id }
    }

    function child(sheet, name) {
        const found = findChild(sheet.contentItem, name)
        verify(found, name)
        return found
    }

    function click(sheet, name) {
        const item = child(sheet, name)
        verify(item.visible, name + " is shown")
        // Scrolled into view first: the lower rows lie below a short window.
        const scroller = child(sheet, "scroller")
        const top = item.mapToItem(scroller.contentItem, 0, 0).y
        scroller.contentY = Math.max(0, Math.min(top - 20, scroller.contentHeight - scroller.height))
        mouseClick(item)
    }

    function storedProject(model) {
        return ViewModelLab.stateDocument(model).projects[0]
    }

    function test_saving_stores_the_symbol_colour_and_aliases() {
        const run = open()
        click(run.sheet, "symbol_star.fill")
        click(run.sheet, "swatch_violet")
        const aliases = child(run.sheet, "aliasesField")
        aliases.text = " alpha , beta ,"
        aliases.textEdited()
        click(run.sheet, "saveButton")
        tryCompare(run.sheet, "visible", false)
        tryVerify(() => storedProject(run.model).folderSymbol === "star.fill", 20000)
        const stored = storedProject(run.model)
        compare(stored.folderColor, "violet")
        compare(stored.aliases, ["alpha", "beta"])
        compare(ViewModelLab.iconWrites(run.model), 1, "the folder is restyled on saving")
    }

    function test_cancel_leaves_the_stored_state_unchanged() {
        const run = open()
        const before = ViewModelLab.stateBytes(run.model)
        click(run.sheet, "symbol_star.fill")
        click(run.sheet, "swatch_pink")
        // The sheet closes as "Hủy" is clicked; a save would have been asked of the engine by then, the
        // view model busy until it answered.
        click(run.sheet, "cancelButton")
        tryCompare(run.sheet, "visible", false)
        verify(!run.model.busy)
        compare(ViewModelLab.stateBytes(run.model), before)
        compare(ViewModelLab.iconWrites(run.model), 0)
    }

    function test_the_folders_green_label_preselects_mint_until_saved() {
        const run = open({ label: 2 })
        verify(child(run.sheet, "swatch_mint").Accessible.selected)
        verify(!child(run.sheet, "swatch_sky").Accessible.selected)
        verify(child(run.sheet, "tagRow").visible)
        compare(child(run.sheet, "tagText").text, "Tag trong trình quản lý tệp: Xanh lá (Green)")
        click(run.sheet, "cancelButton")
        tryCompare(run.sheet, "visible", false)
        verify(storedProject(run.model).folderColor === undefined, "no colour is stored")
    }

    function test_a_folder_without_a_tag_selects_sky_and_shows_no_tag_row() {
        const run = open()
        verify(child(run.sheet, "swatch_sky").Accessible.selected)
        verify(!child(run.sheet, "tagRow").visible)
    }

    function test_a_category_filters_the_symbols() {
        const run = open()
        const header = child(run.sheet, "symbolHeader")
        compare(header.text, "Kho biểu tượng (30)")
        click(run.sheet, "segment3")
        compare(run.sheet.editor.symbolCategory, "Media")
        compare(header.text, "Kho biểu tượng (9)")
        waitForRendering(run.sheet.contentItem)
        const grid = child(run.sheet, "symbolGrid")
        let tiles = 0
        for (const symbol of run.sheet.editor.displayedSymbols) {
            if (findChild(grid, "symbol_" + symbol))
                ++tiles
        }
        compare(tiles, 9)
        verify(!findChild(grid, "symbol_star.fill"), "the other categories' tiles are gone")
    }

    function test_save_needs_a_name_and_no_other_action() {
        const run = open()
        const save = child(run.sheet, "saveButton")
        const field = child(run.sheet, "nameField")
        const why = child(run.sheet, "saveBlockedReason")
        compare(why.text, "")
        field.text = ""
        field.textEdited()
        verify(!save.enabled)
        compare(why.text, "Nhập tên dự án để lưu.", "the dimmed button says why")
        field.text = " "
        field.textEdited()
        verify(save.enabled, "a name of one space is accepted")
        compare(why.text, "")
        ViewModelLab.beginAction(run.model)
        verify(!save.enabled, "the view model would drop the save")
        ViewModelLab.finishAction()
        tryVerify(() => save.enabled)
    }

    function test_the_immediate_button_styles_the_folder_and_stores_nothing() {
        const run = open()
        const before = ViewModelLab.stateBytes(run.model)
        click(run.sheet, "swatch_peach")
        click(run.sheet, "restyleNow")
        compare(ViewModelLab.iconWrites(run.model), 1)
        const feedback = child(run.sheet, "syncFeedback")
        compare(feedback.text, "✓ Đã đổi màu folder trong trình quản lý tệp thành công!")
        verify(Qt.colorEqual(feedback.color, "#2E9E4F"), "green")
        click(run.sheet, "cancelButton")
        tryCompare(run.sheet, "visible", false)
        compare(ViewModelLab.stateBytes(run.model), before)
        compare(ViewModelLab.iconWrites(run.model), 1)
    }

    // A folder that keeps its icon but refuses its label (immutable, on a read-only mount) is not told
    // as done: the feedback says what was not written, in red.
    function test_a_refused_label_is_not_told_as_success() {
        const run = open()
        ViewModelLab.refuseFolderLabels(run.model, true)
        click(run.sheet, "swatch_peach")
        click(run.sheet, "restyleNow")
        const feedback = child(run.sheet, "syncFeedback")
        compare(feedback.text, "⚠️ Đã đổi icon folder nhưng không ghi được nhãn màu lên thư mục (thư mục chỉ cho đọc, "
                               + "bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")
        verify(Qt.colorEqual(feedback.color, KivoPalette.red), "red")
        click(run.sheet, "restoreIcon")
        compare(feedback.text, "⚠️ Đã khôi phục icon gốc nhưng không gỡ được nhãn màu khỏi thư mục (thư mục chỉ cho "
                               + "đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")

        // Pressed at the bottom edge of the form, the button's answer scrolls into view.
        const scroller = child(run.sheet, "scroller")
        const button = child(run.sheet, "restyleNow")
        scroller.contentY = 0
        const bottom = button.mapToItem(scroller.contentItem, 0, button.height).y
        scroller.contentY = Math.max(0, bottom - scroller.height)
        waitForRendering(run.sheet.contentItem)
        mouseClick(button)
        compare(feedback.text, "⚠️ Đã đổi icon folder nhưng không ghi được nhãn màu lên thư mục (thư mục chỉ cho đọc, "
                               + "bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")
        tryVerify(() => {
            const shown = feedback.mapToItem(scroller, 0, 0, feedback.width, feedback.height)
            return shown.y >= 0 && shown.y + shown.height <= scroller.height
        }, 5000, "the answer is in view")
        ViewModelLab.refuseFolderLabels(run.model, false)
    }

    function test_each_icon_site_opens_one_address() {
        ViewModelLab.recordBrowser()
        const run = open()
        const opened = ViewModelLab.openedAddresses().length
        for (const site of ["macOSicons", "Pinterest", "Flaticon"])
            click(run.sheet, "site_" + site)
        const addresses = ViewModelLab.openedAddresses().slice(opened)
        compare(addresses.length, 3)
        verify(addresses.every(address => address.startsWith("https://")))
        compare(run.sheet.editor.folderColor, "")
        compare(run.sheet.editor.name, "Alpha")
    }

    function test_the_banner_closes_unsaved_and_hands_over_the_copy() {
        const run = open()
        const before = ViewModelLab.stateBytes(run.model)
        click(run.sheet, "swatch_pink")
        click(run.sheet, "stickerStudioBanner")
        tryCompare(run.sheet, "visible", false)
        compare(studio.count, 1)
        verify(studio.signalArguments[0][0] !== undefined, "the working copy")
        compare(ViewModelLab.stateBytes(run.model), before)
    }

    // "Chọn ảnh đại diện…" asks the application's picture panel and takes the chosen picture; a
    // cancelled panel changes nothing.
    function test_the_picture_button_takes_the_picture_chosen_in_the_panel() {
        const run = open()
        const picture = ViewModelLab.writePicture(run.model, "Ảnh/logo.png", "PNG", 60, 40)
        click(run.sheet, "chooseArtwork")
        compare(ViewModelLab.imagePanels(run.model), 1)
        compare(run.sheet.editor.hasArtwork, false, "cancelled")
        ViewModelLab.answerImagePanel(run.model, picture)
        click(run.sheet, "chooseArtwork")
        compare(ViewModelLab.imagePanels(run.model), 2)
        tryCompare(run.sheet.editor, "hasArtwork", true, 20000)
    }

    // The sheet is never taller than the screen leaves room for, and each showing starts at the
    // top, with the folder preview in sight, wherever the last one was scrolled to. "Hủy" and "Lưu"
    // are in sight with nothing over them at every opening and wherever the form is scrolled, and
    // the form's last row can be scrolled clear of them.
    // Tab goes round the whole sheet, Shift+Tab back: every control it reaches on the scrolling form
    // comes into the form's visible part, above the pinned buttons.
    function test_tab_keeps_the_focused_control_in_sight() {
        const run = open()
        const scroller = child(run.sheet, "scroller")
        run.sheet.requestActivate()
        tryVerify(() => run.sheet.active, 20000, "the sheet takes the keys")
        const seen = []
        let onForm = 0
        const check = label => {
            waitForRendering(run.sheet.contentItem)
            const focused = run.sheet.activeFocusItem
            if (!focused || !Checks.within(focused, scroller.contentItem))
                return focused
            ++onForm
            const frame = focused.mapToItem(scroller, 0, 0, focused.width, focused.height)
            verify(frame.y >= -0.5 && (frame.y + frame.height <= scroller.height + 0.5 || frame.height > scroller.height),
                   label + ": " + focused + " at " + JSON.stringify(frame) + " in a form " + scroller.height + " high")
            return focused
        }
        for (let press = 1; press <= 80; ++press) {
            keyClick(Qt.Key_Tab)
            const focused = check("Tab " + press)
            if (!focused || seen.indexOf(focused) >= 0)
                break
            seen.push(focused)
        }
        verify(onForm > 5, onForm + " stops on the form")
        for (let press = 1; press <= seen.length; ++press) {
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            check("Shift+Tab " + press)
        }
    }

    function test_the_sheet_fits_the_screen_and_keeps_its_buttons_in_sight() {
        const run = open()
        const scroller = child(run.sheet, "scroller")
        verify(run.sheet.height <= Math.min(Screen.height, Screen.desktopAvailableHeight),
               "a sheet " + run.sheet.height + " high on a screen with " + Screen.desktopAvailableHeight)
        verify(scroller.contentHeight > scroller.height, "the form scrolls inside the sheet")
        const buttons = ["cancelButton", "saveButton"]
        const inSight = label => {
            waitForRendering(run.sheet.contentItem)
            for (const name of buttons)
                compare(Checks.coverProblem(run.sheet.contentItem, child(run.sheet, name)), "", label + ": " + name)
        }
        inSight("at the first opening")
        click(run.sheet, "swatch_pink")
        scroller.contentY = scroller.contentHeight - scroller.height
        verify(scroller.contentY > 0)
        inSight("scrolled to the foot")
        compare(Checks.coverProblem(run.sheet.contentItem, child(run.sheet, "folderBox")), "", "the form's last row")
        run.sheet.close()
        tryCompare(run.sheet, "visible", false)
        run.sheet.show()
        tryCompare(run.sheet, "visible", true)
        tryCompare(scroller, "contentY", 0, 20000)
        const preview = child(run.sheet, "preview")
        const top = preview.mapToItem(run.sheet.contentItem, 0, 0).y
        verify(top >= 0 && top + preview.height <= run.sheet.height, "the folder preview is in sight at " + top)
        inSight("at the next opening")
    }
}
