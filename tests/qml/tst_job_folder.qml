import QtQuick
import QtTest
import Kivo
import Kivo.preview
import KivoTesting

TestCase {
    id: testCase

    name: "JobFolder"
    when: windowShown
    visible: true
    width: 500
    height: 400

    Component {
        id: viewComponent
        JobFolderView {
            x: 40
            y: 40
            width: 200
            height: 166
            projectId: "2E0C5D0A-7B2B-4A53-8B2C-2F1B7C1D0E11"
            name: "Lumen Rebrand"
            folderColor: "mint"
        }
    }
    Component {
        id: tileComponent
        ProjectFolderTile {
            x: 40
            y: 40
            width: 200
            height: 166
        }
    }

    function cleanup() {
        Platform.reduceMotion = false
    }

    function fileRows(count) {
        return Array.from(PreviewFixtures.fileRows()).slice(0, count)
    }

    function test_full_artwork_needs_a_picture_data() {
        return [
            { tag: "no bytes", bytes: () => undefined },
            { tag: "bytes that are no picture", bytes: () => ViewModelLab.brokenPictureBytes() }
        ]
    }

    function test_full_artwork_needs_a_picture(data) {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { artwork: data.bytes(), artworkFull: true, showsTitle: true })
        verify(!view.fullArtwork)
        verify(!view.picture)
        verify(findChild(view, "front").visible)
        verify(!findChild(view, "full").visible)
        verify(!findChild(view, "capsule").visible)
        verify(findChild(view, "title").visible)
    }

    function test_a_picture_alone_when_it_decodes() {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { artwork: ViewModelLab.pictureBytes(60, 40), artworkFull: true,
                                             showsTitle: true, previewFiles: fileRows(3) })
        verify(view.fullArtwork)
        verify(findChild(view, "full").visible)
        verify(!findChild(view, "front").visible)
        verify(!findChild(view, "back").visible)
        verify(findChild(view, "capsule").visible)
        compare(findChild(view, "cards").count, 0)
    }

    function test_folder_fill_or_no_symbol_draws_none_data() {
        return [
            { tag: "folder.fill", symbol: "folder.fill" },
            { tag: "none", symbol: "" }
        ]
    }

    function test_folder_fill_or_no_symbol_draws_none(data) {
        const view = createTemporaryObject(viewComponent, testCase, { folderSymbol: data.symbol })
        verify(!findChild(view, "centreSymbol").visible)
        verify(!findChild(view, "badge").visible)
        verify(!findChild(view, "title").visible)
    }

    function test_symbol_in_the_centre_or_as_a_badge() {
        const view = createTemporaryObject(viewComponent, testCase, { folderSymbol: "leaf.fill" })
        verify(findChild(view, "centreSymbol").visible)
        verify(!findChild(view, "badge").visible)
        view.showsTitle = true
        verify(!findChild(view, "centreSymbol").visible)
        verify(findChild(view, "badge").visible)
        // Texts on a light pocket take the label colour.
        verify(Qt.colorEqual(findChild(view, "name").color, ProjectColors.labelColor("mint")))
        compare(findChild(view, "status").text, "Đang làm")
    }

    function test_a_picture_with_a_title_has_white_texts_and_no_badge() {
        const view = createTemporaryObject(viewComponent, testCase,
                                           { artwork: ViewModelLab.pictureBytes(60, 40), showsTitle: true,
                                             folderSymbol: "leaf.fill", status: "archived" })
        verify(view.picture)
        compare(findChild(view, "name").color, Qt.color("white"))
        compare(findChild(view, "status").color, Qt.color("white"))
        compare(findChild(view, "status").text, "Đã lưu trữ")
        verify(!findChild(view, "badge").visible)
        verify(!findChild(view, "centreSymbol").visible)
    }

    function test_texts_and_name_are_plain() {
        const view = createTemporaryObject(viewComponent, testCase, { name: "<b>Cafe</b>", showsTitle: true })
        compare(findChild(view, "name").textFormat, Text.PlainText)
        compare(findChild(view, "name").text, "<b>Cafe</b>")
        compare(view.Accessible.name, "Thư mục <b>Cafe</b>")
    }

    function test_cards_data() {
        return [
            { tag: "none", files: 0, angles: [] },
            { tag: "one", files: 1, angles: [-11] },
            { tag: "two", files: 2, angles: [-11, 3] },
            { tag: "five", files: 5, angles: [-11, 3, 16] }
        ]
    }

    function test_cards(data) {
        Platform.reduceMotion = true
        const view = createTemporaryObject(viewComponent, testCase, { previewFiles: fileRows(data.files) })
        const cards = findChild(view, "cards")
        compare(cards.count, data.angles.length)
        for (let index = 0; index < data.angles.length; ++index) {
            const card = cards.itemAt(index)
            compare(card.rotation, data.angles[index])
            verify(!card.enabled)
            verify(card.Accessible.ignored)
        }
        if (data.files === 1)
            compare(cards.itemAt(0).x + cards.itemAt(0).width / 2, view.width / 2)
    }

    function test_reduced_motion_keeps_the_folder_still_but_fans_the_cards() {
        Platform.reduceMotion = true
        const view = createTemporaryObject(viewComponent, testCase, { previewFiles: fileRows(3) })
        mouseMove(view, view.width / 2, view.height / 2)
        tryVerify(() => view.hovered)
        const folder = findChild(view, "folder")
        compare(folder.tilt.angle, 0)
        compare(folder.grow.xScale, 1)
        const cards = findChild(view, "cards")
        compare(cards.itemAt(0).rotation, -25)
        compare(cards.itemAt(1).rotation, 0)
        compare(cards.itemAt(2).rotation, 25)
        mouseMove(testCase, 1, 1)
        tryVerify(() => !view.hovered)
        compare(cards.itemAt(0).rotation, -11)
    }

    function test_hover_tilts_and_grows_the_folder() {
        const view = createTemporaryObject(viewComponent, testCase)
        mouseMove(view, view.width / 2, view.height / 2)
        const folder = findChild(view, "folder")
        tryCompare(folder.tilt, "angle", -2.5)
        tryCompare(folder.grow, "xScale", 1.025)
        mouseMove(testCase, 1, 1)
        tryCompare(folder.tilt, "angle", 0)
    }

    function test_a_tile_peeks_again_when_its_key_changes() {
        const model = ViewModelLab.started({ grants: 1 })
        const project = ViewModelLab.projectRow(model)
        const peeksBefore = ViewModelLab.calls(model).length
        const tile = createTemporaryObject(tileComponent, testCase, { viewModel: model, project: project })
        const calls = ViewModelLab.calls(model)
        compare(calls.length, peeksBefore + 1)
        compare(calls[peeksBefore], "folderPeek:" + project.id)
        ViewModelLab.answerPeek(model, 0, 2)
        compare(findChild(tile, "cards").count, 2)

        // A snapshot that changes neither the epoch nor the grants asks nothing.
        ViewModelLab.apply(model, {})
        compare(ViewModelLab.calls(model).length, peeksBefore + 1)

        ViewModelLab.releasePreviews(model)
        compare(ViewModelLab.calls(model).length, peeksBefore + 2)
        ViewModelLab.apply(model, { grants: 2 })
        compare(ViewModelLab.calls(model).length, peeksBefore + 3)
        // The answer for the superseded key comes late and is not shown.
        ViewModelLab.answerPeek(model, 1, 3)
        compare(findChild(tile, "cards").count, 2)
        ViewModelLab.answerPeek(model, 2, 1)
        compare(findChild(tile, "cards").count, 1)
    }

    function test_an_answer_after_the_tile_went_is_dropped() {
        const model = ViewModelLab.started({ grants: 1 })
        const project = ViewModelLab.projectRow(model)
        const before = ViewModelLab.calls(model).length
        let tile = tileComponent.createObject(testCase, { viewModel: model, project: project })
        tile.destroy()
        wait(0)
        ViewModelLab.answerPeek(model, 0, 3)
        // A new tile starts with no files and asks again.
        tile = createTemporaryObject(tileComponent, testCase, { viewModel: model, project: project })
        compare(findChild(tile, "cards").count, 0)
        compare(ViewModelLab.calls(model).length, before + 2)
        ViewModelLab.answerPeek(model, 1, 1)
        compare(findChild(tile, "cards").count, 1)
    }
}
