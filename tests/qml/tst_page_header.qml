import QtQuick
import QtTest
import Kivo

TestCase {
    name: "KivoPageHeader"
    when: windowShown
    visible: true
    width: 600
    height: 200

    Component {
        id: headerComponent
        KivoPageHeader { width: 600 }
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
}
