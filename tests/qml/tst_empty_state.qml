import QtQuick
import QtTest
import Kivo
import KivoTesting

TestCase {
    name: "EmptyState"
    when: windowShown
    visible: true
    width: 500
    height: 400

    Component {
        id: emptyComponent
        EmptyState {
            defaults: ViewModelLab.desktop.defaults
            width: 500
            height: 400
            symbol: "clock.arrow.circlepath"
        }
    }

    // A refusal the journal keeps in English.
    function test_recorded_message_is_shown_in_vietnamese_and_title_unchanged() {
        const empty = createTemporaryObject(emptyComponent, this, {
            title: "History",
            message: "Possibly active — left untouched."
        })
        compare(findChild(empty, "message").text, "Tệp có thể đang được sửa. Đã giữ nguyên.")
        compare(empty.title, "History")
        compare(findChild(empty, "message").textFormat, Text.PlainText)
    }

    function test_unknown_message_stays_as_written() {
        const empty = createTemporaryObject(emptyComponent, this, { title: "A", message: "<b>Chưa có</b>" })
        compare(findChild(empty, "message").text, "<b>Chưa có</b>")
    }

    function test_a_mood_puts_the_mascot_above_the_symbol_and_none_leaves_no_gap() {
        const plain = createTemporaryObject(emptyComponent, this, { title: "Chưa có thao tác nào" })
        verify(!findChild(plain, "mascot").visible)
        const plainHeight = plain.implicitHeight

        const empty = createTemporaryObject(emptyComponent, this, { title: "Chưa có thao tác nào", mood: KivoMascot.Sleepy })
        const mascot = findChild(empty, "mascot").item
        compare(mascot.size, 128)
        compare(mascot.mood, KivoMascot.Sleepy)
        compare(empty.implicitHeight, plainHeight + 128 + 18)
        const symbol = findChild(empty, "symbol")
        verify(symbol.visible, "the symbol stays under the mascot")
        verify(symbol.mapToItem(empty, 0, 0).y >= mascot.mapToItem(empty, 0, 128).y + 18 - 0.5)
    }
}
