import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    name: "KivoPageHeader"
    when: windowShown
    visible: true
    width: 600
    height: 200

    Component {
        id: headerComponent
        KivoPageHeader {
            width: 600
            defaults: ViewModelLab.desktop.defaults
        }
    }

    function test_symbol_from_title_data() {
        return [
            { tag: "settings", title: "Cài đặt", symbol: "slider.horizontal.3" },
            { tag: "settings wins over projects", title: "Dự án · Cài đặt", symbol: "slider.horizontal.3" },
            { tag: "history", title: "Lịch sử thao tác", symbol: "clock.arrow.circlepath" },
            { tag: "projects", title: "Dự án", symbol: "folder.fill" },
            { tag: "letter case counts", title: "dự án", symbol: "sparkles" },
            { tag: "anything else", title: "Tổng quan", symbol: "sparkles" }
        ]
    }

    function test_symbol_from_title(data) {
        const header = createTemporaryObject(headerComponent, this, { title: data.title })
        compare(header.symbol, data.symbol)
        const badgeSymbol = findChild(header, "badgeSymbol")
        compare(badgeSymbol.name, data.symbol)
        verify(badgeSymbol.fileName !== "circle", "the symbol has a real icon")
    }

    function test_empty_subtitle_is_not_shown() {
        const header = createTemporaryObject(headerComponent, this, { title: "A", subtitle: "" })
        verify(!findChild(header, "subtitle").visible)
        header.subtitle = "Một dòng mô tả"
        verify(findChild(header, "subtitle").visible)
    }

    function test_badge_is_tilted() {
        const header = createTemporaryObject(headerComponent, this, { title: "A" })
        compare(findChild(header, "badge").rotation, -6)
    }

    function test_a_mood_adds_the_mascot_at_the_trailing_end_and_none_leaves_no_gap() {
        // The subtitle spans the text column: where it ends shows what room the mascot takes.
        const textEnd = header => {
            const subtitle = findChild(header, "subtitle")
            return subtitle.mapToItem(header, subtitle.width, 0).x
        }
        const plain = createTemporaryObject(headerComponent, this, { title: "Lịch sử", subtitle: "Một dòng" })
        const mascotSlot = findChild(plain, "mascot")
        verify(!mascotSlot.visible)
        compare(mascotSlot.item, null)
        compare(textEnd(plain), plain.width)

        const header = createTemporaryObject(headerComponent, this, {
            title: "Lịch sử", subtitle: "Một dòng", mood: KivoMascot.Sleepy
        })
        const mascot = findChild(header, "mascot").item
        compare(mascot.size, 86)
        compare(mascot.mood, KivoMascot.Sleepy)
        compare(mascot.mapToItem(header, mascot.width, 0).x, header.width)
        compare(textEnd(header), header.width - 86 - 8 - header.spacing)

        header.mood = undefined
        compare(findChild(header, "mascot").item, null)
        tryCompare(findChild(header, "subtitle"), "width", plain.width - findChild(plain, "badge").width - plain.spacing)
    }
}
