import QtQuick
import QtTest
import Kivo
import Kivo.preview
import "waits.js" as Waits

TestCase {
    id: testCase

    name: "FileIconTile"
    when: windowShown
    visible: true
    width: 400
    height: 400

    // Lumen_final.png (12,4 MB), Lumen_KV_v4.psd, final.png, a PDF, a film "Teaser_15s.MOV", an
    // archive, a sound and a document with a long name.
    readonly property var rows: PreviewFixtures.fileRows()

    Component {
        id: tileComponent
        FileIconTile {
            x: 40
            y: 40
            width: 160
        }
    }
    SignalSpy {
        id: opens
        signalName: "opened"
    }
    SignalSpy {
        id: requests
        signalName: "selectionWritten"
    }

    function makeTile(properties) {
        const tile = createTemporaryObject(tileComponent, testCase, Object.assign({ file: rows[0] }, properties))
        opens.clear()
        opens.target = tile
        requests.clear()
        requests.target = tile
        return tile
    }

    function cleanup() {
        Platform.reduceMotion = false
        mouseMove(testCase, 1, 1)
    }

    function test_the_box_shows_only_with_a_selection_and_asks_without_opening() {
        const plain = makeTile({})
        verify(!findChild(plain, "selectionBox").visible, "the badge alone")

        const tile = makeTile({ selectable: true, selected: false })
        const box = findChild(tile, "selectionBox")
        verify(box.visible)
        compare(box.Accessible.name, "Chọn Lumen_final.png")
        const corner = box.mapToItem(tile, box.width, 0)
        verify(corner.x >= tile.width - 11, "the box sits at the trailing end")
        verify(box.width >= 28 && box.height >= 28)

        mouseClick(box)
        compare(requests.count, 1)
        compare(requests.signalArguments[0][0], true)
        compare(opens.count, 0)
        verify(!box.checked, "the tile shows the caller's flag, which did not change")
        tile.selected = true
        verify(box.checked)
        mouseClick(box)
        compare(requests.signalArguments[1][0], false)
    }

    function test_a_click_anywhere_below_the_badge_row_opens_once() {
        const tile = makeTile({})
        for (const name of ["thumbnail", "name", "detail"]) {
            const part = findChild(tile, name)
            mouseClick(part, part.width / 2, part.height / 2)
        }
        compare(opens.count, 3)
        const button = findChild(tile, "openButton")
        compare(button.Accessible.name, "Xem Lumen_final.png")
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(opens.count, 4)
    }

    function test_detail_line_data() {
        return [
            { tag: "absent: the size", subtitle: undefined, text: "12,4 MB" },
            { tag: "empty stays empty", subtitle: "", text: "" },
            { tag: "given", subtitle: "Đã liên kết", text: "Đã liên kết" }
        ]
    }

    function test_detail_line(data) {
        const tile = makeTile({ subtitle: data.subtitle })
        compare(findChild(tile, "detail").text, data.text)
    }

    function test_the_row_reaches_thumbnail_help_text_and_detail() {
        const film = makeTile({ file: rows[4] })
        compare(film.fileExtension, "mov")
        compare(findChild(film, "thumbnail").fallbackSymbol, "film.fill")
        compare(findChild(film, "thumbnail").loader.filename, "Teaser_15s.MOV", "the record reaches the thumbnail")
        compare(findChild(film, "pathTip").text, "/preview/Desktop/Teaser_15s.MOV")
        compare(findChild(film, "detail").text, "148 MB")
        const pdf = makeTile({ file: rows[3] })
        compare(findChild(pdf, "thumbnail").fallbackSymbol, "doc.richtext.fill")
    }

    function test_a_long_name_takes_two_lines_in_a_fixed_area() {
        const longName = makeTile({ file: rows[7] })
        const shortName = makeTile({ file: rows[0] })
        const name = findChild(longName, "name")
        compare(name.height, 34)
        verify(findChild(name, "label").lineCount <= 2)
        verify(name.shownText.indexOf("…") > 0 && name.shownText.endsWith(".docx"),
               "cut in its middle, its extension in view: " + name.shownText)
        compare(longName.implicitHeight, shortName.implicitHeight, "tiles of a grid row stay aligned")
        compare(findChild(longName, "thumbnail").height, 92)
    }

    function test_focus_switches_at_once_under_reduced_motion() {
        Platform.reduceMotion = true
        const tile = makeTile({})
        const card = findChild(tile, "card")
        compare(card.border.width, 1)
        tile.focused = true
        compare(card.color, KivoPalette.withAlpha(KivoPalette.mint, 0.22))
        compare(card.border.color, KivoPalette.accent)
        compare(card.border.width, 2)
        compare(findChild(tile, "openButton").Accessible.selected, true)
        tile.focused = false
        compare(card.color, KivoPalette.withAlpha(FileTypes.colors("png").ink, 0.06))
    }

    function test_focus_eases_in_otherwise() {
        const tile = makeTile({})
        const card = findChild(tile, "card")
        tile.focused = true
        verify(!Qt.colorEqual(card.border.color, KivoPalette.accent), "the outline moves over a moment")
        tryVerify(() => Qt.colorEqual(card.border.color, KivoPalette.accent))
        tryCompare(card.border, "width", 2)
    }

    function test_hover_lifts_an_enabled_tile_only() {
        const tile = makeTile({})
        mouseMove(tile, tile.width / 2, tile.height / 2)
        tryCompare(tile.transform[0], "xScale", 1.025)
        tryCompare(tile.transform[1], "y", -3)
        mouseMove(testCase, 1, 1)
        tryCompare(tile.transform[0], "xScale", 1)
    }

    function test_a_disabled_tile_neither_opens_nor_grows_nor_ticks() {
        const tile = makeTile({ selectable: true, enabled: false })
        const thumbnail = findChild(tile, "thumbnail")
        mouseMove(thumbnail, thumbnail.width / 2, thumbnail.height / 2)
        mouseClick(thumbnail)
        const box = findChild(tile, "selectionBox")
        verify(!box.enabled)
        mouseClick(box)
        // The clicks and the move are delivered before they return; the disabled tile's hover effect
        // stays at rest.
        verify(!Waits.hoverEffect(tile).active)
        compare(opens.count, 0)
        compare(requests.count, 0)
        compare(tile.transform[0].xScale, 1)
        compare(tile.transform[1].y, 0)
    }
}
