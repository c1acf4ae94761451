import QtQuick
import QtTest
import Kivo

TestCase {
    name: "KivoSearchField"
    when: windowShown
    visible: true
    width: 400
    height: 100

    Component {
        id: fieldComponent
        KivoSearchField { width: 300; placeholder: "Tìm" }
    }

    function test_clear_button_follows_the_text() {
        const search = createTemporaryObject(fieldComponent, this)
        const clear = findChild(search, "clearButton")
        const input = findChild(search, "field")
        verify(!clear.visible)

        input.forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(search.text, "a")
        verify(clear.visible, "shown from the first character")
        compare(clear.Accessible.name, "Xóa tìm kiếm")

        mouseClick(clear)
        compare(search.text, "")
        verify(!clear.visible, "hidden again once cleared")

        keyClick(Qt.Key_B)
        verify(clear.visible)
        keyClick(Qt.Key_Backspace)
        compare(search.text, "")
        verify(!clear.visible, "hidden again when the text is deleted")
    }

    function test_text_is_shared_with_the_caller() {
        const search = createTemporaryObject(fieldComponent, this, { text: "áp phích" })
        verify(findChild(search, "clearButton").visible)
        compare(findChild(search, "field").text, "áp phích")
    }
}
