pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    id: testCase

    name: "StickerCanvas"
    when: windowShown
    visible: true
    width: 600
    height: 640

    readonly property string first: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E01"
    readonly property string second: "8F1C6C3E-0B61-4C8B-9C39-6A1B2C3D4E02"

    Component {
        id: columnComponent
        Item {
            id: holder
            property alias studio: studio
            property alias column: column
            width: 600
            height: 640
            StickerStudio {
                id: studio
                viewModel: ViewModelLab.started()
            }
            StickerCanvasColumn {
                id: column
                anchors.fill: parent
                canvas: studio.canvas
                cover: studio.cover
            }
        }
    }

    function make(rows) {
        const holder = createTemporaryObject(columnComponent, testCase)
        holder.studio.canvas.setStickerRows(rows)
        waitForRendering(holder)
        return holder
    }

    function card(holder) {
        return findChild(holder, "stickerCanvasCard")
    }

    function placed(holder, id) {
        const found = []
        const seek = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "placedSticker" && child.stickerId === id)
                    found.push(child)
                seek(child)
            }
        }
        seek(card(holder))
        return found[0]
    }

    function row(holder, id) {
        return holder.studio.canvas.row(id)
    }

    // Presses at the card point (x, y) from its centre, moves by (dx, dy) in steps, and releases.
    function drag(holder, x, y, dx, dy) {
        const c = card(holder)
        const cx = c.width / 2 + x
        const cy = c.height / 2 + y
        mousePress(c, cx, cy)
        for (let step = 1; step <= 4; ++step)
            mouseMove(c, cx + dx * step / 4, cy + dy * step / 4)
        mouseRelease(c, cx + dx, cy + dy)
    }

    function test_a_drag_moves_and_selects_within_the_limit() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 0, y: 0 }])
        drag(holder, 0, 0, 100, 0)
        fuzzyCompare(row(holder, testCase.first).x, 150.59, 0.01)
        fuzzyCompare(row(holder, testCase.first).y, 0, 1e-9)
        compare(holder.studio.canvas.selectedStickerId, testCase.first)
        verify(!holder.studio.canvas.dragging)

        drag(holder, 100, 0, 200, 0)
        compare(row(holder, testCase.first).x, 220)
    }

    function test_a_press_alone_selects_and_pulls_a_far_sticker_to_the_limit() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 30, y: -20 },
                             { id: testCase.second, emoji: "⭐", x: 300, y: 0 }])
        const c = card(holder)
        mouseClick(c, c.width / 2 + 30 * holder.studio.canvas.canvasUnit, c.height / 2 - 20 * holder.studio.canvas.canvasUnit)
        compare(holder.studio.canvas.selectedStickerId, testCase.first)
        compare(row(holder, testCase.first).x, 30)
        compare(row(holder, testCase.first).y, -20)
        // Beyond the card it is still drawn and still takes a press, which pulls it in.
        const far = placed(holder, testCase.second)
        verify(far.visible)
        mouseClick(c, c.width / 2 + 300 * holder.studio.canvas.canvasUnit, c.height / 2)
        compare(holder.studio.canvas.selectedStickerId, testCase.second)
        compare(row(holder, testCase.second).x, 220)
    }

    function test_the_drag_comes_before_the_avatars_click() {
        const holder = make([{ id: testCase.first, stickerKind: "buddy", buddyID: "bot_alien", x: 0, y: 0 }])
        verify(findChild(placed(holder, testCase.first), "stickerAvatar") !== null)
        drag(holder, 0, 0, 0, 50)
        compare(holder.studio.canvas.selectedStickerId, testCase.first)
        fuzzyCompare(row(holder, testCase.first).y, 50 / holder.studio.canvas.canvasUnit, 0.01)
    }

    function test_the_later_of_two_overlapping_stickers_takes_the_press() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 0, y: 0 },
                             { id: testCase.second, emoji: "⭐", x: 4, y: 0 }])
        mouseClick(card(holder), card(holder).width / 2 + 2, card(holder).height / 2)
        compare(holder.studio.canvas.selectedStickerId, testCase.second)
        // Lifted to the top, the first takes it.
        holder.studio.canvas.bringToFront(testCase.first)
        mouseClick(card(holder), card(holder).width / 2 + 2, card(holder).height / 2)
        compare(holder.studio.canvas.selectedStickerId, testCase.first)
    }

    function test_a_tap_on_the_folder_clears_the_selection_and_shows_the_hint() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 0, y: 0 }])
        const c = card(holder)
        mouseClick(c, c.width / 2, c.height / 2)
        compare(holder.studio.canvas.selectedStickerId, testCase.first)
        verify(findChild(holder, "selectedStickerPillBar").enabled)
        tryCompare(findChild(holder, "canvasHint"), "visible", false)
        mouseClick(c, 30, c.height - 30)
        compare(holder.studio.canvas.selectedStickerId, "")
        tryCompare(findChild(holder, "canvasHint"), "opacity", 1)
        verify(!findChild(holder, "selectedStickerPillBar").enabled)
    }

    function test_the_toolbar_edits_the_selected_sticker() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 10, y: -5, rotation: 60, scale: 1 }])
        holder.studio.canvas.selectSticker(testCase.first)
        const bar = findChild(holder, "selectedStickerPillBar")
        tryCompare(bar, "opacity", 1)
        compare(findChild(bar, "rotationReadout").text, "60°")
        // The slider shows its end but writes nothing until moved.
        const tilt = findChild(bar, "rotationSlider")
        compare(row(holder, testCase.first).rotation, 60)
        const size = findChild(bar, "scaleSlider")
        compare(Math.round((size.to - size.from) / size.stepSize) + 1, 33)
        // Moved, it writes whole degrees within its range.
        mouseClick(tilt, tilt.width / 2, tilt.height / 2)
        const pressed = row(holder, testCase.first).rotation
        verify(Math.abs(pressed) <= 1 && Number.isInteger(pressed), "wrote " + pressed)
        tilt.increase()
        tilt.moved()
        compare(row(holder, testCase.first).rotation, pressed + 1)

        mouseClick(findChild(bar, "resetRotation"))
        compare(row(holder, testCase.first).rotation, 0)

        const duplicate = findChild(bar, "duplicateSticker")
        compare(duplicate.Accessible.name, "Nhân đôi sticker này")
        mouseClick(duplicate)
        compare(holder.studio.canvas.stickers.count, 2)
        const copy = holder.studio.canvas.stickers.get(1)
        compare(holder.studio.canvas.selectedStickerId, copy.id)
        compare(copy.x, 30)
        compare(copy.y, 15)

        compare(findChild(bar, "bringToFront").Accessible.name, "Đưa lên lớp trên cùng")
        const remove = findChild(bar, "deleteSticker")
        compare(remove.Accessible.name, "Xóa sticker này")
        mouseClick(remove)
        compare(holder.studio.canvas.stickers.count, 1)
        compare(holder.studio.canvas.selectedStickerId, "")
        verify(!bar.enabled)
    }

    function test_a_sticker_that_is_no_number_is_not_placed() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: NaN, y: 0 }])
        verify(!placed(holder, testCase.first).visible)
    }

    Component {
        id: buddiesComponent
        DeskBuddiesTab {
            width: 320
        }
    }

    function test_the_buddies_tab_grows_its_stickers_in_and_springs_the_snap() {
        const holder = make([{ id: testCase.first, emoji: "🔥", x: 60, y: -80, rotation: 20, scale: 1 }])
        const c = card(holder)
        const tab = createTemporaryObject(buddiesComponent, holder, { buddies: holder.studio.buddies, card: c })
        holder.studio.canvas.selectSticker(testCase.first)
        const sticker = placed(holder, testCase.first)
        // Where the sticker stands on the perch, at the perch's size.
        const endX = () => c.width / 2 - 70 * holder.studio.canvas.canvasUnit - sticker.width / 2

        mouseClick(findChild(tab, "snapToTab"))
        compare(row(holder, testCase.first).x, -70)
        verify(sticker.x > endX() + 1, "the move springs from where the sticker was")
        tryVerify(() => Math.abs(sticker.x - endX()) < 0.5 && Math.abs(sticker.rotation) < 0.5)

        mouseClick(findChild(tab, "companion_duck"))
        const duck = placed(holder, holder.studio.canvas.selectedStickerId)
        verify(duck.scale < 1, "the new sticker grows in")
        tryCompare(duck, "scale", 1)

        Platform.reduceMotion = true
        holder.studio.canvas.selectSticker(testCase.first)
        holder.studio.canvas.setRotation(testCase.first, 30)
        mouseClick(findChild(tab, "snapToTab"))
        compare(sticker.rotation, 0)
        mouseClick(findChild(tab, "mascot_kivo_happy"))
        compare(placed(holder, holder.studio.canvas.selectedStickerId).scale, 1)
        Platform.reduceMotion = false
    }

    Component {
        id: polaroidHolder
        Item {
            property alias studio: studio
            property alias tab: tab
            property alias viewModel: studio.viewModel
            width: 600
            height: 640
            StickerStudio {
                id: studio
            }
            StickerCanvasCard {
                id: canvasCard
                x: 240
                y: 40
                canvas: studio.canvas
                cover: studio.cover
            }
            PolaroidTab {
                id: tab
                width: 220
                polaroid: studio.polaroid
                card: canvasCard
            }
        }
    }

    function test_the_newest_picture_of_the_project_arrives_on_the_canvas() {
        const model = ViewModelLab.onDisk({ projects: ["Lumen"] })
        tryVerify(() => model.projectList.count > 0, 20000)
        ViewModelLab.writePicture(model, "Projects/Lumen/cover v3.png", "PNG")
        const holder = createTemporaryObject(polaroidHolder, testCase, { viewModel: model })
        holder.studio.startWithProject(model.projectList.get(0).id)
        holder.studio.polaroid.polaroidCaptionInput = ""
        let arriving = -1
        holder.studio.canvas.selectedStickerIdChanged.connect(() => {
            const sticker = placed(holder, holder.studio.canvas.selectedStickerId)
            if (sticker)
                arriving = sticker.scale
        })

        mouseClick(findChild(holder.tab, "searchRecentImage"))
        tryVerify(() => holder.studio.feedbackNotice.text === "✓ Đã dán ảnh mới nhất: “cover v3.png”", 20000)
        verify(!holder.studio.polaroid.isScanningRecentImage)
        compare(holder.studio.canvas.stickers.count, 1)
        const polaroid = holder.studio.canvas.stickers.get(0)
        compare(polaroid.stickerKind, "polaroid")
        compare(polaroid.polaroidCaption, "cover v3")
        verify(arriving >= 0 && arriving < 1, "the polaroid grows in, from " + arriving)
    }
}
