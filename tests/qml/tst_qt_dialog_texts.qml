import QtQuick
import QtQuick.Dialogs
import QtTest

// Qt's own dialogs speak Vietnamese with the rest of the interface: the file panel, its standard
// buttons included.
TestCase {
    id: testCase

    name: "QtDialogTexts"
    when: windowShown
    visible: true
    width: 900
    height: 700

    Component {
        id: fileComponent
        FileDialog {
            nameFilters: ["Ảnh (*.png *.jpg)"]
        }
    }

    // Every text shown anywhere in the test's window.
    function shownTexts() {
        const texts = []
        const walk = item => {
            if (!item || !item.visible)
                return
            if (typeof item.text === "string" && item.text !== "")
                texts.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(testCase.Window.window.contentItem)
        walk(testCase.Window.window.contentItem.parent)
        return texts
    }

    function test_theDialogsAreVietnamese_data() {
        return [
            { tag: "file", component: fileComponent, shown: ["Loại tệp", "Mở", "Hủy"],
              english: ["Filter", "Open", "Cancel"] },
        ]
    }

    function test_theDialogsAreVietnamese(data) {
        const dialog = createTemporaryObject(data.component, testCase)
        verify(dialog)
        dialog.open()
        tryVerify(() => shownTexts().indexOf(data.shown[0]) >= 0, 20000, shownTexts().join(" | "))
        const texts = shownTexts()
        for (const text of data.shown)
            verify(texts.indexOf(text) >= 0, "\"" + text + "\" among " + texts.join(" | "))
        for (const text of data.english)
            verify(texts.indexOf(text) < 0, "no \"" + text + "\" among " + texts.join(" | "))
        dialog.close()
    }
}
