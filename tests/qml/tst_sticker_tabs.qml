import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase

    name: "StickerTabs"
    width: 360
    height: 700
    visible: true
    when: windowShown

    Component {
        id: studioComponent
        StickerStudio {}
    }
    Component {
        id: labelsComponent
        LabelsAndWashiTab {
            width: 320
        }
    }
    Component {
        id: emojiComponent
        EmojiGrid {
            width: 320
        }
    }
    Component {
        id: customComponent
        CustomStickerTab {
            width: 320
        }
    }

    Component {
        id: polaroidComponent
        PolaroidTab {
            width: 320
        }
    }
    Component {
        id: buddiesComponent
        DeskBuddiesTab {
            width: 320
        }
    }

    property var model
    // The tabs the test function made.
    property var tabs: []

    function tabOf(component, properties) {
        const tab = createTemporaryObject(component, testCase, properties)
        tabs = tabs.concat([tab])
        return tab
    }

    // The tabs go before the studio they show, as in the sheet: a tab left without its studio would
    // read from nothing.
    function cleanup() {
        for (const tab of tabs)
            tab.destroy()
        tabs = []
        wait(0)
    }

    function openStudio() {
        model = ViewModelLab.started()
        const studio = createTemporaryObject(studioComponent, testCase, { viewModel: model })
        studio.startWithProject(ViewModelLab.projectRow(model).id)
        return studio
    }

    // Until the picture a pick reads off the interface's thread is in.
    function settled(studio) {
        tryCompare(studio.pictureLoad, "loading", false, 20000)
    }

    function last(studio) {
        return studio.canvas.stickers.get(studio.canvas.stickers.count - 1)
    }

    function test_each_washi_and_badge_cell_adds_its_sticker() {
        const studio = openStudio()
        const tab = tabOf(labelsComponent, { labels: studio.labels })
        const washi = studio.labels.washiPresets
        for (let i = 0; i < washi.length; ++i) {
            mouseClick(findChild(tab, "washi_" + washi[i].pattern))
            compare(studio.canvas.stickers.count, i + 1)
            const added = last(studio)
            compare(added.stickerKind, "washi")
            compare(added.washiPattern, washi[i].pattern)
            compare(added.badgeText, washi[i].text)
            compare(added.badgeColor, undefined)
            compare(added.hasWhiteBorder, false)
            compare(studio.canvas.selectedStickerId, added.id)
        }
        const badges = studio.labels.badgeTemplates
        compare(badges.length, 10)
        for (let j = 0; j < badges.length; ++j) {
            const cell = findChild(tab, "badge_" + j)
            fuzzyCompare(cell.width, (tab.width - 8) / 2, 0.5)
            mouseClick(cell)
            const badge = last(studio)
            compare(badge.stickerKind, undefined)
            compare(badge.badgeText, badges[j].text)
            compare(badge.badgeColor, badges[j].color)
            compare(badge.hasWhiteBorder, true)
            compare(badge.scale, 1)
        }
        compare(studio.canvas.stickers.count, washi.length + badges.length)
    }

    function test_the_label_field_and_the_colour_ring() {
        const studio = openStudio()
        const tab = tabOf(labelsComponent, { labels: studio.labels })
        const field = findChild(tab, "dymoField")
        compare(field.text, studio.labels.dymoInput)
        const black = findChild(tab, "dymoColor_Đen")
        const red = findChild(tab, "dymoColor_Đỏ")
        compare(findChild(black, "ring").border.color, KivoPalette.primary)
        compare(findChild(red, "ring").border.color, Qt.rgba(0, 0, 0, 0))

        field.selectAll()
        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_X)
        compare(studio.labels.dymoInput, "x")
        keyClick(Qt.Key_Return)
        compare(studio.canvas.stickers.count, 0)

        mouseClick(red)
        compare(studio.labels.dymoColor, "#B71C1C")
        compare(findChild(red, "ring").border.color, KivoPalette.primary)
        compare(findChild(black, "ring").border.color, Qt.rgba(0, 0, 0, 0))

        mouseClick(findChild(tab, "pasteDymo"))
        const label = last(studio)
        compare(label.stickerKind, "dymo")
        compare(label.badgeText, "x")
        compare(label.badgeColor, "#B71C1C")
        compare(field.text, "x")
    }

    function test_a_click_on_an_emoji_adds_it() {
        const studio = openStudio()
        const grid = tabOf(emojiComponent, { emoji: studio.emoji, emojis: studio.emoji.foodEmojis })
        const emoji = studio.emoji.foodEmojis[3]
        const cell = findChild(grid, "emoji_" + emoji)
        mouseClick(cell)
        mouseClick(cell)
        compare(studio.canvas.stickers.count, 2)
        const first = studio.canvas.stickers.get(0)
        const second = studio.canvas.stickers.get(1)
        compare(second.emoji, emoji)
        compare(second.hasWhiteBorder, true)
        compare(second.scale, 1)
        verify(first.id !== second.id)
        compare(studio.canvas.selectedStickerId, second.id)
        verify(Math.abs(second.x) <= 30 && second.y >= -10 && second.y <= 40 && Math.abs(second.rotation) <= 16)
        // Five to a row.
        const sixth = findChild(grid, "emoji_" + studio.emoji.foodEmojis[5])
        const firstCell = findChild(grid, "emoji_" + studio.emoji.foodEmojis[0])
        fuzzyCompare(sixth.x, firstCell.x, 0.5)
        verify(sixth.y > firstCell.y)
    }

    function test_the_upload_button_adds_the_file_as_it_is() {
        const studio = openStudio()
        const tab = tabOf(customComponent, { custom: studio.custom })
        const jpeg = ViewModelLab.writePicture(model, "IMG_2.JPG", "JPEG")
        ViewModelLab.answerImagePanel(model, jpeg)
        mouseClick(findChild(tab, "uploadSticker"))
        settled(studio)
        compare(ViewModelLab.imagePanels(model), 1)
        compare(studio.canvas.stickers.count, 1)
        const sticker = last(studio)
        compare(sticker.customImageData, ViewModelLab.fileBytes(jpeg))
        compare(sticker.x, 0)
        compare(sticker.y, 10)
        compare(sticker.hasWhiteBorder, true)
        compare(studio.canvas.selectedStickerId, sticker.id)

        // A cancel, and a file gone before it is read, change nothing and say nothing.
        const selectedBefore = studio.canvas.selectedStickerId
        ViewModelLab.answerImagePanel(model, "")
        mouseClick(findChild(tab, "uploadSticker"))
        const gone = ViewModelLab.writePicture(model, "gone.png", "PNG")
        ViewModelLab.answerImagePanel(model, gone, true)
        mouseClick(findChild(tab, "uploadSticker"))
        settled(studio)
        compare(ViewModelLab.imagePanels(model), 3)
        compare(studio.canvas.stickers.count, 1)
        compare(studio.canvas.selectedStickerId, selectedBefore)
        verify(!studio.feedbackNotice.shown)
    }

    function test_only_the_search_button_waits_for_the_search() {
        const studio = openStudio()
        const tab = tabOf(polaroidComponent, { polaroid: studio.polaroid })
        const search = findChild(tab, "searchRecentImage")
        const pick = findChild(tab, "pickPolaroidImage")
        const field = findChild(tab, "captionField")
        verify(search.enabled)
        verify(findChild(tab, "searchSymbol").visible)
        verify(!findChild(tab, "searchSpinner").running)

        // The result comes back through the event loop, so the busy form holds until then.
        studio.polaroid.loadRecentProjectImage()
        verify(studio.polaroid.isScanningRecentImage)
        verify(!search.enabled)
        verify(pick.enabled)
        verify(field.enabled)
        verify(findChild(tab, "clip_tape").enabled)
        verify(findChild(tab, "searchSpinner").running)
        verify(!findChild(tab, "searchSymbol").visible)

        // The lab's project folder does not exist.
        tryVerify(() => !studio.polaroid.isScanningRecentImage)
        verify(search.enabled)
        compare(studio.feedbackNotice.text, "ℹ️ Không tìm thấy ảnh trong folder dự án. Bạn có thể chọn ảnh từ máy!")
        compare(studio.canvas.stickers.count, 0)
    }

    function test_the_clip_and_caption_apply_to_the_next_picked_polaroid() {
        const studio = openStudio()
        const tab = tabOf(polaroidComponent, { polaroid: studio.polaroid })
        const paperclip = findChild(tab, "clip_paperclip")
        const pin = findChild(tab, "clip_pin")
        compare(studio.polaroid.polaroidClipType, "paperclip")
        compare(findChild(paperclip, "clipFill").border.color, KivoPalette.mint)
        compare(findChild(pin, "clipFill").border.color, Qt.rgba(0, 0, 0, 0))

        const jpeg = ViewModelLab.writePicture(model, "Final.v2.JPG", "JPEG")
        ViewModelLab.answerImagePanel(model, jpeg)
        mouseClick(findChild(tab, "pickPolaroidImage"))
        settled(studio)
        compare(last(studio).polaroidClip, "paperclip")

        mouseClick(pin)
        compare(studio.polaroid.polaroidClipType, "pin")
        compare(findChild(pin, "clipFill").border.color, KivoPalette.mint)
        compare(findChild(pin, "clipFill").color, KivoPalette.withAlpha(KivoPalette.mint, 0.25))
        compare(findChild(paperclip, "clipFill").border.color, Qt.rgba(0, 0, 0, 0))
        compare(studio.canvas.stickers.get(0).polaroidClip, "paperclip")

        const field = findChild(tab, "captionField")
        compare(field.text, studio.polaroid.polaroidCaptionInput)
        field.selectAll()
        field.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Return)
        compare(studio.polaroid.polaroidCaptionInput, "")
        compare(studio.canvas.stickers.count, 1)
        mouseClick(findChild(tab, "pickPolaroidImage"))
        settled(studio)
        const picked = last(studio)
        compare(picked.stickerKind, "polaroid")
        compare(picked.polaroidClip, "pin")
        compare(picked.polaroidCaption, "Final.v2")
        compare(picked.customImageData, ViewModelLab.fileBytes(jpeg))
        compare(studio.canvas.selectedStickerId, picked.id)
        verify(!studio.feedbackNotice.shown)
    }

    function test_the_preview_follows_the_tiles_and_chips_and_adds_nothing() {
        const studio = openStudio()
        const tab = tabOf(buddiesComponent, { buddies: studio.buddies })
        const preview = findChild(tab, "previewAvatar")
        compare(preview.type, "alien")
        compare(preview.size, 88)
        verify(preview.interactive)
        compare(tab.previewColor, "#087BEA")
        verify(preview.color.valid)

        mouseClick(findChild(tab, "botType_cat"))
        compare(studio.buddies.selectedBotType, "cat")
        compare(preview.type, "cat")
        compare(tab.previewColor, "")
        verify(!preview.color.valid)
        mouseClick(findChild(tab, "mood_sleeping"))
        compare(studio.buddies.selectedBotState, "sleeping")
        compare(preview.botState, "sleeping")
        compare(studio.canvas.stickers.count, 0)

        mouseClick(findChild(tab, "addAvatarBuddy"))
        compare(last(studio).buddyID, "bot_cat")
        compare(last(studio).x, -70)
        compare(last(studio).y, 110)
    }

    function test_each_buddy_button_adds_its_sticker_and_the_snap_seats_it() {
        const studio = openStudio()
        const tab = tabOf(buddiesComponent, { buddies: studio.buddies })
        mouseClick(findChild(tab, "mascot_kivo_sleepy"))
        compare(last(studio).buddyID, "kivo_sleepy")
        compare(last(studio).rotation, -4)
        mouseClick(findChild(tab, "snapToTab"))
        compare(last(studio).rotation, 0)
        compare(last(studio).scale, 1.05)

        const companions = ["cat", "coffee", "cactus", "duck", "shiba", "panda", "ghost", "rocket"]
        for (let i = 0; i < companions.length; ++i)
            mouseClick(findChild(tab, "companion_" + companions[i]))
        compare(studio.canvas.stickers.count, 9)
        compare(studio.canvas.stickers.get(2).emoji, "☕\uFE0F")
        compare(last(studio).buddyID, "rocket")
        compare(last(studio).scale, 1.05)
        // Four to a row.
        const fifth = findChild(tab, "companion_shiba")
        fuzzyCompare(fifth.x, findChild(tab, "companion_cat").x, 0.5)
        verify(fifth.y > findChild(tab, "companion_cat").y)

        studio.canvas.clearSelection()
        const before = studio.canvas.row(studio.canvas.stickers.get(8).id)
        mouseClick(findChild(tab, "snapToTab"))
        compare(studio.canvas.row(studio.canvas.stickers.get(8).id), before)
    }
}
