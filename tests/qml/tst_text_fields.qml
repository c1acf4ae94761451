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

    Component {
        id: nameComponent
        KivoNameText {}
    }

    readonly property string longName: "Bản thiết kế poster Tết 2027 phiên bản cuối cùng gửi khách duyệt lần 12.png"

    // A name too long for its room loses its middle: its start, its trailing number and its
    // extension stay in view, on one line or on two; given room again it shows whole.
    function test_a_long_name_keeps_its_end_data() {
        return [ { tag: "one line", lines: 1 }, { tag: "two lines", lines: 2 } ]
    }

    function test_a_long_name_keeps_its_end(data) {
        const name = createTemporaryObject(nameComponent, testCase, { text: longName, lines: data.lines, width: 160 })
        const label = findChild(name, "label")
        verify(name.shownText.indexOf("…") > 0, name.shownText)
        verify(name.shownText.startsWith("Bản"), name.shownText)
        verify(name.shownText.endsWith("12.png"), name.shownText)
        compare(label.lineCount, data.lines)
        verify(!label.truncated, "the shown text fits as it is: " + name.shownText)
        verify(label.contentWidth <= name.width + 0.5)
        compare(name.Accessible.name, longName)
        verify(name.implicitWidth > 160, "asks for the whole name's width")
        name.width = name.implicitWidth
        compare(name.shownText, longName)
    }

    function test_a_selectable_name_is_cut_in_the_middle_and_copied_whole() {
        const text = createTemporaryObject(selectableComponent, testCase,
                                           { text: longName, elidesName: true, maximumLineCount: 1, width: 160 })
        const editor = findChild(text, "editor")
        verify(editor.text.endsWith("12.png") && editor.text.indexOf("…") > 0, editor.text)
        compare(editor.lineCount, 1)
        compare(text.text, longName)
        editor.forceActiveFocus()
        editor.selectAll()
        compare(text.selectedText, longName, "what is copied is the whole name")
        editor.focus = false
        verify(editor.text.endsWith("12.png") && editor.text.indexOf("…") > 0, editor.text)
    }
}
