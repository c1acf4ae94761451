import QtQuick
import QtTest
import Kivo
import KivoTesting
import "waits.js" as Waits

// The sticker studio sheet over the real engine on a temporary project home, its folder styling
// written into a fake: the header and footer, the side panel's materials, card stack, colours and
// tabs, and the way from the projects page through designing and applying to closing.
TestCase {
    id: testCase

    name: "StickerStudioSheet"
    when: windowShown
    visible: true
    width: 960
    height: 720

    Component {
        id: viewComponent
        FolderStickerStudioView {
            width: 930
            height: 690
            studio: StickerStudio {}
        }
    }
    Component {
        id: pageComponent
        ProjectsView {
            width: 848
            height: 680
        }
    }

    property var model
    property string projectId

    SignalSpy {
        id: ticks
        signalName: "triggered"
    }

    function init() {
        Platform.reduceMotion = true
    }
    function cleanup() {
        Platform.reduceMotion = false
    }

    function child(parent, name) {
        const found = findChild(parent, name)
        verify(found, name)
        return found
    }

    // A chip of a side strip, scrolled into view.
    function chip(view, name) {
        const found = child(view, name)
        let strip = found.parent
        while (strip && strip.reveal === undefined)
            strip = strip.parent
        strip.reveal(found)
        waitForRendering(strip)
        return found
    }

    function idle() {
        tryCompare(model, "busy", false, 20000)
    }

    // The sheet's content over a studio for a new project "Atlas".
    function openView(properties) {
        model = ViewModelLab.onDisk()
        projectId = ViewModelLab.addProject(model, "Atlas", [])
        idle()
        const view = createTemporaryObject(viewComponent, testCase, properties ?? {})
        view.studio.viewModel = model
        view.studio.startWithProject(projectId)
        view.studio.onAppear()
        waitForRendering(view)
        return view
    }

    function test_the_clear_button_follows_the_stickers_and_the_notice_its_kind() {
        const view = openView()
        const studio = view.studio
        compare(child(view, "studioSubtitle").text, "Trang trí thư mục “Atlas” theo phong cách riêng")
        const clear = child(view, "clearButton")
        verify(!clear.visible)
        verify(!child(view, "notice").visible)

        mouseClick(child(view, "randomButton"))
        verify(studio.canvas.stickers.count >= 2)
        verify(clear.visible)
        mouseClick(clear)
        compare(studio.canvas.stickers.count, 0)
        verify(!clear.visible)
        studio.emoji.addEmojiSticker("⭐")
        verify(clear.visible)

        // A success notice has the green check, any other the orange mark.
        ViewModelLab.answerImagePanel(model, ViewModelLab.writePicture(model, "Bìa.png", "PNG"))
        studio.cover.chooseCustomSkin()
        tryCompare(child(view, "pictureWait"), "visible", false, 20000)
        verify(child(view, "notice").visible)
        compare(child(view, "noticeText").text, "✓ Đã tải ảnh bìa texture riêng: “Bìa.png”")
        compare(child(view, "noticeIcon").name, "checkmark.circle.fill")
        compare(child(view, "noticeIcon").color, KivoPalette.green)

        studio.polaroid.loadRecentProjectImage()
        tryCompare(studio.polaroid, "isScanningRecentImage", false, 20000)
        verify(child(view, "noticeText").text.startsWith("ℹ️"))
        compare(child(view, "noticeIcon").name, "exclamationmark.circle.fill")
        compare(child(view, "noticeIcon").color, KivoPalette.orange)
    }

    function test_the_own_cover_chip_and_button() {
        const view = openView()
        const studio = view.studio
        const coverButton = child(view, "customSkinButton")
        verify(!coverButton.visible)

        // Cancelled: the own cover stays chosen, without a picture.
        ViewModelLab.answerImagePanel(model, "")
        mouseClick(chip(view, "material_custom"))
        compare(ViewModelLab.imagePanels(model), 1)
        compare(studio.cover.folderSkin, "custom")
        verify(child(view, "material_custom").selected)
        verify(coverButton.visible)
        compare(child(view, "customSkinButtonText").text, "Tải ảnh…")

        const path = ViewModelLab.writePicture(model, "cover.jpg", "JPEG")
        ViewModelLab.answerImagePanel(model, path)
        mouseClick(coverButton)
        tryCompare(child(view, "pictureWait"), "visible", false, 20000)
        compare(ViewModelLab.imagePanels(model), 2)
        compare(studio.cover.customSkinData, ViewModelLab.fileBytes(path))
        compare(child(view, "customSkinButtonText").text, "Đổi ảnh…")

        // Kraft keeps the picture; the own cover again shows it without the panel.
        mouseClick(chip(view, "material_kraft"))
        compare(studio.cover.folderSkin, "kraft")
        verify(child(view, "material_kraft").selected)
        verify(!child(view, "material_custom").selected)
        verify(!coverButton.visible)
        compare(studio.cover.customSkinData, ViewModelLab.fileBytes(path))
        mouseClick(chip(view, "material_custom"))
        compare(ViewModelLab.imagePanels(model), 2)
        compare(studio.cover.folderSkin, "custom")
        verify(coverButton.visible)

        // A material the table does not know highlights no chip and hides the button.
        studio.cover.folderSkin = "Custom"
        for (const option of studio.cover.folderSkinOptions)
            verify(!child(view, "material_" + option.id).selected, option.id)
        verify(!coverButton.visible)
    }

    function test_the_card_stack_sets_the_material_as_it_turns() {
        // The pointer starts away from the panel.
        mouseMove(testCase, 10, 700)
        const view = openView({ cardSwapInterval: 0.4 })
        const studio = view.studio
        const toggle = child(view, "cardSwapToggle")
        compare(child(view, "cardSwapToggleText").text, "🎴 3D Card Swap")
        mouseMove(testCase, 10, 700)

        mouseClick(toggle)
        mouseMove(testCase, 10, 700)
        compare(studio.cover.showCardSwap3D, true)
        compare(child(view, "cardSwapToggleText").text, "Thu gọn 3D")
        const stack = child(view, "cardStack")
        compare(studio.cover.folderSkin, "classic")
        tryCompare(studio.cover, "folderSkin", "kraft", 20000)
        verify(child(view, "material_kraft").selected)
        tryCompare(studio.cover, "folderSkin", "acrylic", 20000)

        // With the pointer resting on the stack it stays, tick after tick, each tick checked a moment
        // after it on the animation clock.
        mouseMove(stack, stack.width / 2 + 40, stack.height / 2)
        tryCompare(stack, "isHovered", true)
        const held = studio.cover.folderSkin
        ticks.target = child(stack, "swapTimer")
        ticks.clear()
        tryVerify(() => ticks.count >= 2, 20000)
        Waits.letAnimationsRun(testCase, 0)
        compare(studio.cover.folderSkin, held)

        // Hidden, it is gone and nothing changes, not when two of its turns would have come; shown again,
        // it starts from its first card.
        mouseMove(testCase, 10, 700)
        mouseClick(toggle)
        mouseMove(testCase, 10, 700)
        compare(findChild(view, "cardStack"), null)
        const kept = studio.cover.folderSkin
        Waits.letAnimationsRun(testCase, 900)
        compare(studio.cover.folderSkin, kept)
        mouseClick(toggle)
        mouseMove(testCase, 10, 700)
        compare(child(view, "cardStack").order[0], "denim")
        compare(studio.cover.folderSkin, kept)
        tryCompare(studio.cover, "folderSkin", "kraft", 20000)
    }

    function test_swatches_and_the_colour_picker() {
        const view = openView()
        const studio = view.studio
        const matcha = chip(view, "swatch_Matcha")
        mouseClick(matcha)
        compare(studio.cover.folderColor, "#95D5B2")
        compare(child(matcha, "ring").border.color, KivoPalette.primary)

        studio.cover.folderColor = "#95d5b2"
        compare(child(matcha, "ring").border.color, KivoPalette.primary)
        compare(child(child(view, "swatch_Sky"), "ring").border.color, Qt.rgba(0, 0, 0, 0))
        compare(child(view, "pickerColor").color, Qt.rgba(0x95 / 255, 0xD5 / 255, 0xB2 / 255, 1))

        // A pick is written in hexadecimal, even when it equals a named swatch.
        const dialog = child(view, "colorDialog")
        dialog.selectedColor = Qt.rgba(1, 0.5, 0, 0.4)
        dialog.accepted()
        compare(studio.cover.folderColor, "#FF8000")
        dialog.selectedColor = studio.cover.drawnColor("mint")
        dialog.accepted()
        verify(studio.cover.folderColor.startsWith("#"))
        compare(child(child(view, "swatch_Mint"), "ring").border.color, Qt.rgba(0, 0, 0, 0))
    }

    function test_every_tab_shows_its_content_and_leaves_the_rest() {
        const view = openView()
        const studio = view.studio
        studio.cover.folderSkin = "wood"
        studio.cover.folderColor = "peach"
        const panel = child(view, "sidebarControls")
        compare(panel.tabView.objectName, "labelsAndWashiView")
        const expected = [
            ["Polaroid", "polaroidBuilderView", null],
            ["Linh vật", "deskBuddiesView", null],
            ["Biểu cảm", "emojiGrid", studio.emoji.expressionEmojis],
            ["Vibes", "emojiGrid", studio.emoji.vibeEmojis],
            ["Food", "emojiGrid", studio.emoji.foodEmojis],
            ["Tech & Art", "emojiGrid", studio.emoji.techEmojis],
            ["Ảnh riêng", "customStickerUploadView", null],
            ["Nhãn & Washi", "labelsAndWashiView", null]
        ]
        for (const [tab, shown, emojis] of expected) {
            const tabChip = chip(view, "tab_" + tab)
            mouseClick(tabChip)
            compare(studio.activeTab, tab)
            verify(tabChip.selected, tab)
            compare(panel.tabView.objectName, shown, tab)
            if (emojis !== null)
                compare(panel.tabView.emojis, emojis, tab)
            compare(studio.cover.folderSkin, "wood")
            compare(studio.cover.folderColor, "peach")
        }
        // The tab's content takes the panel's width.
        mouseClick(chip(view, "tab_Food"))
        verify(panel.tabView.width > 280)
    }

    // The page's tile menu opens the sheet for a project.
    function openSheetFromPage() {
        model = ViewModelLab.onDisk()
        projectId = ViewModelLab.addProject(model, "Atlas", [])
        idle()
        const page = createTemporaryObject(pageComponent, testCase, { viewModel: model })
        waitForRendering(page)
        let tile = null
        tryVerify(() => {
            tile = page.cellAt(0)
            return tile !== null
        }, 20000)
        mouseClick(child(tile, "menu:Atlas"))
        const menu = child(tile, "tileMenu")
        tryCompare(menu, "opened", true)
        let entry = null
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i) && menu.itemAt(i).objectName === "menuStickerStudio")
                entry = menu.itemAt(i)
        }
        mouseClick(entry)
        const sheet = child(page, "FolderStickerStudioSheet")
        // The window reads as shown a moment before it hears of it.
        tryVerify(() => sheet.studio !== null)
        compare(sheet.studio.projectId, projectId)
        compare(sheet.width, 930)
        compare(sheet.height, 690)
        waitForRendering(sheet.contentItem)
        return [page, sheet]
    }

    // A folder that takes the icon but refuses its colour label: the apply is not told as a success,
    // and the sheet stays open with the warning.
    function test_a_refused_label_keeps_the_sheet_open_and_says_so() {
        const [page, sheet] = openSheetFromPage()
        const studio = sheet.studio
        ViewModelLab.refuseFolderLabels(model, true)
        mouseClick(child(sheet.contentItem, "applyButton"))
        compare(studio.feedbackNotice.text, "⚠️ Đã dán sticker và đổi icon nhưng không ghi được nhãn màu lên thư mục "
                                            + "(thư mục chỉ cho đọc, bị khóa hoặc ổ đĩa không hỗ trợ nhãn).")
        compare(child(sheet.contentItem, "noticeIcon").name, "exclamationmark.circle.fill")
        waitForRendering(sheet.contentItem)
        verify(!child(sheet.contentItem, "noticeText").truncated, "the reason is read whole")
        // Past the moment a success would have closed it.
        ViewModelLab.letTimersRun(1500)
        verify(sheet.visible, "the sheet stays open to be read")
        ViewModelLab.refuseFolderLabels(model, false)
        sheet.close()
        tryVerify(() => !sheet.visible)
    }

    function test_applying_from_the_projects_page_stores_and_closes() {
        const [page, sheet] = openSheetFromPage()
        const studio = sheet.studio
        mouseClick(child(sheet.contentItem, "randomButton"))
        const count = studio.canvas.stickers.count
        verify(count >= 2)
        const firstEmoji = studio.canvas.stickers.get(0).emoji

        // When the sheet goes, measured from the click: a busy machine closes it late, never early. The
        // window is looked at until it has gone; a late look only lengthens the interval, and a close at
        // the click is still seen at once.
        verify(sheet.visible, "the sheet is open before applying")
        const appliedAt = ViewModelLab.steadyMs()
        mouseClick(child(sheet.contentItem, "applyButton"))
        compare(studio.feedbackNotice.text, "✓ Đã dán sticker và đổi icon ngoài trình quản lý tệp thành công!")
        compare(child(sheet.contentItem, "noticeIcon").name, "checkmark.circle.fill")
        verify(ViewModelLab.folderHasIcon(model, ViewModelLab.projectFolder(model, projectId)))
        tryVerify(() => !sheet.visible, 20000, "the sheet closes after a successful apply")
        const closedAt = ViewModelLab.steadyMs()
        verify(closedAt - appliedAt >= 900, "the notice shows a moment first, not " + (closedAt - appliedAt) + " ms")
        tryCompare(page, "stickerStudioProject", null)
        idle()
        const stored = ViewModelLab.projectDesign(model, projectId)
        compare(stored.stickers, count)
        compare(stored.emoji, firstEmoji)
        compare(stored.artworkWidth, 512)
        compare(stored.artworkHeight, 512)
        compare(stored.artworkFull, true)
        compare(ViewModelLab.iconWrites(model), 1)
    }

    function test_a_refused_icon_keeps_the_sheet_open_and_closing_saves_the_design() {
        const [page, sheet] = openSheetFromPage()
        const studio = sheet.studio
        ViewModelLab.refuseFolderIcons(model, true)
        studio.emoji.addEmojiSticker("🔥")
        mouseClick(child(sheet.contentItem, "applyButton"))
        compare(studio.feedbackNotice.text,
                "⚠️ Đã lưu nhưng không thể gán icon ngoài trình quản lý tệp (kiểm tra quyền thư mục).")
        compare(child(sheet.contentItem, "noticeIcon").name, "exclamationmark.circle.fill")
        ViewModelLab.letTimersRun(1500)
        verify(sheet.visible)
        idle()
        compare(ViewModelLab.projectDesign(model, projectId).artworkWidth, 512)

        // The window's close button: the design is saved, the artwork left as it is.
        studio.clearStickers()
        studio.emoji.addEmojiSticker("⭐")
        studio.emoji.addEmojiSticker("🍕")
        studio.cover.folderSkin = "denim"
        sheet.close()
        tryCompare(sheet, "visible", false)
        tryCompare(page, "stickerStudioProject", null)
        idle()
        tryVerify(() => ViewModelLab.projectDesign(model, projectId).stickers === 2, 20000)
        const stored = ViewModelLab.projectDesign(model, projectId)
        compare(stored.emoji, "⭐")
        compare(stored.folderSkin, "denim")
        compare(stored.artworkWidth, 512)
    }

    function test_save_and_close_saves_and_the_new_studio_takes_the_stored_design() {
        const [page, sheet] = openSheetFromPage()
        sheet.studio.emoji.addEmojiSticker("🍩")
        sheet.studio.cover.showCardSwap3D = true
        sheet.studio.activeTab = "Food"
        mouseClick(child(sheet.contentItem, "saveAndCloseButton"))
        tryCompare(sheet, "visible", false)
        idle()
        tryVerify(() => ViewModelLab.projectDesign(model, projectId).stickers === 1, 20000)
        compare(ViewModelLab.projectDesign(model, projectId).emoji, "🍩")

        // Escape after opening again: a new studio on the stored design, the view state fresh.
        const tile = page.cellAt(0)
        mouseClick(child(tile, "menu:Atlas"))
        const menu = child(tile, "tileMenu")
        tryCompare(menu, "opened", true)
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i) && menu.itemAt(i).objectName === "menuStickerStudio")
                mouseClick(menu.itemAt(i))
        }
        tryVerify(() => sheet.studio !== null)
        compare(sheet.studio.canvas.stickers.count, 1)
        compare(sheet.studio.cover.showCardSwap3D, false)
        compare(sheet.studio.activeTab, "Nhãn & Washi")
        sheet.studio.emoji.addEmojiSticker("🍪")
        sheet.requestActivate()
        tryCompare(sheet, "active", true)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
        idle()
        tryVerify(() => ViewModelLab.projectDesign(model, projectId).stickers === 2, 20000)
    }

    // A screen with less room than the studio's size (1024 × 600) has the sheet as tall as it leaves,
    // the studio scrolled within it by the wheel: its buttons, below the window's edge at first, come
    // into the window and work.
    function test_a_short_screen_scrolls_the_studio_to_its_buttons() {
        const [page, sheet] = openSheetFromPage()
        sheet.roomHeight = 536
        tryCompare(sheet, "height", 536)
        const content = sheet.contentItem
        const bar = child(content, "stickerStudioScrollBar")
        tryVerify(() => bar.visible, 5000, "the bar says there is more below")
        const apply = child(content, "applyButton")
        const below = () => apply.mapToItem(content, 0, apply.height).y
        verify(below() > content.height, "the buttons start below the window's edge")

        for (let turn = 0; turn < 8 && below() > content.height; ++turn)
            mouseWheel(content, content.width / 2, 60, 0, -120)
        verify(below() <= content.height, "the wheel brings the buttons into the window")
        mouseClick(apply)
        compare(child(content, "noticeIcon").name, "checkmark.circle.fill")
        tryVerify(() => !sheet.visible, 20000, "the sheet closes after a successful apply")
    }
}
