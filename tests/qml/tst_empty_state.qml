import QtQuick
import QtTest
import Kivo

TestCase {
    name: "EmptyState"
    when: windowShown
    visible: true
    width: 500
    height: 400

    Component {
        id: emptyComponent
        EmptyState {
            width: 500
            height: 400
            symbol: "clock.arrow.circlepath"
        }
    }

    function test_engine_message_is_shown_in_vietnamese_and_title_unchanged() {
        const empty = createTemporaryObject(emptyComponent, this, {
            title: "History",
            message: "Persistent data could not be loaded. File operations are disabled."
        })
        compare(findChild(empty, "message").text, "Không đọc được dữ liệu. Đã khóa thao tác tệp.")
        compare(empty.title, "History")
        compare(findChild(empty, "message").textFormat, Text.PlainText)
    }

    function test_unknown_message_stays_as_written() {
        const empty = createTemporaryObject(emptyComponent, this, { title: "A", message: "<b>Chưa có</b>" })
        compare(findChild(empty, "message").text, "<b>Chưa có</b>")
    }
}
