import QtQuick
import QtTest
import Kivo

TestCase {
    id: testCase

    name: "TextFields"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: fieldComponent
        KivoTextField {
            x: 20
            y: 20
            width: 240
            placeholderText: "Tên thư mục (ví dụ: post-15)"
        }
    }
    Component {
        id: selectableComponent
        KivoSelectableText {
            x: 20
            y: 100
            width: 200
        }
    }
    SignalSpy {
        id: accepted
        signalName: "accepted"
    }

    function test_placeholder_until_typed_and_return_submits() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const placeholder = findChild(field, "placeholder")
        verify(placeholder.visible)
        compare(field.Accessible.name, "Tên thư mục (ví dụ: post-15)")
        accepted.target = field
        field.forceActiveFocus()
        keyClick(Qt.Key_P)
        compare(field.text, "p")
        verify(!placeholder.visible)
        compare(findChild(field, "fieldBackground").border.color, KivoPalette.accent)
        keyClick(Qt.Key_Return)
        compare(accepted.count, 1)
    }

    function test_a_masked_field_hides_its_text() {
        const field = createTemporaryObject(fieldComponent, testCase, { echoMode: TextInput.Password, text: "secret" })
        compare(field.text, "secret")
        verify(field.displayText !== "secret")
    }

    function test_selectable_text_is_plain_read_only_and_copyable() {
        const text = createTemporaryObject(selectableComponent, testCase, { text: "<b>/in/a.png</b>" })
        const editor = findChild(text, "editor")
        compare(editor.textFormat, TextEdit.PlainText)
        verify(editor.readOnly)
        editor.selectAll()
        compare(text.selectedText, "<b>/in/a.png</b>")
        editor.forceActiveFocus()
        keyClick(Qt.Key_A)
        compare(text.text, "<b>/in/a.png</b>", "typing changes nothing")
    }

    function test_selectable_text_shows_at_most_its_line_count() {
        const longPath = "/preview/Projects/Lumen Rebrand/Working/Key visual/Lumen_KV_v4_final_final_cho_khach_duyet_lan_cuoi.psd"
        const text = createTemporaryObject(selectableComponent, testCase, { text: longPath, maximumLineCount: 2 })
        const editor = findChild(text, "editor")
        verify(editor.lineCount > 2)
        verify(text.height < editor.contentHeight)
        verify(text.clip)
        text.maximumLineCount = 0
        compare(text.height, editor.contentHeight)
    }
}
