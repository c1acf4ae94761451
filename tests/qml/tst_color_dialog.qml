import QtQuick
import QtTest
import Kivo

// The kit's colour chooser, drawn by the software renderer the tests (and a desktop whose OpenGL
// is drawn by the processor) use: the field shows its colours, a press, the strips and the code
// choose, "Đồng ý" answers the colour and "Hủy" or Escape leave it.
TestCase {
    id: testCase

    name: "KivoColorDialog"
    when: windowShown
    visible: true
    width: 700
    height: 600

    Component {
        id: dialogComponent
        KivoColorDialog {
            title: "Tự chọn màu"
        }
    }
    SignalSpy {
        id: accepted
        signalName: "accepted"
    }
    SignalSpy {
        id: rejected
        signalName: "rejected"
    }

    function openDialog(properties) {
        const dialog = createTemporaryObject(dialogComponent, testCase, properties)
        accepted.clear()
        accepted.target = dialog
        rejected.clear()
        rejected.target = dialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        return dialog
    }
    function near(actual, expected, message, tolerance) {
        for (const channel of ["r", "g", "b", "a"])
            verify(Math.abs(actual[channel] - expected[channel]) < (tolerance || 0.03),
                   message + ": " + actual + " against " + expected)
    }

    function test_the_field_is_drawn_for_the_chosen_hue() {
        const dialog = openDialog({ selectedColor: Qt.rgba(1, 0, 0, 1) })
        const field = findChild(dialog.contentItem, "colorField")
        waitForRendering(field)
        // Read from the whole window: the field lies in the window's overlay.
        const picture = grabImage(testCase.Window.window.contentItem)
        const at = (x, y) => {
            const point = field.mapToItem(null, x, y)
            return picture.pixel(point.x, point.y)
        }
        const inset = 4
        near(at(inset, inset), Qt.rgba(1, 1, 1, 1), "white at the top left", 0.08)
        // Beside the marker, which stands in the top right corner.
        near(at(field.width - inset, 20), Qt.rgba(1 - 20 / field.height, 0, 0, 1), "the hue at the right", 0.08)
        const bottom = at(field.width / 2, field.height - 2)
        verify(bottom.r < 0.1 && bottom.g < 0.1 && bottom.b < 0.1, "black at the bottom: " + bottom)
        compare(findChild(dialog.contentItem, "colorCode").text, "#FF0000")
    }

    function test_choosing_and_answering() {
        const dialog = openDialog({ selectedColor: Qt.rgba(0, 0, 1, 1) })
        const field = findChild(dialog.contentItem, "colorField")
        // Top left: no saturation, full brightness.
        mouseClick(field, 1, 1)
        near(dialog.currentColor, Qt.rgba(1, 1, 1, 1), "a press picks the colour under it")
        // A grey keeps the hue the user had.
        mouseClick(field, field.width - 1, 1)
        near(dialog.currentColor, Qt.rgba(0, 0, 1, 1), "back to the hue")
        const hue = findChild(dialog.contentItem, "hueStrip")
        mouseClick(hue, 1, hue.height / 2)
        near(dialog.currentColor, Qt.rgba(1, 0, 0, 1), "the hue strip's start is red")
        compare(dialog.selectedColor, Qt.rgba(0, 0, 1, 1), "nothing is answered before \"Đồng ý\"")

        const code = findChild(dialog.contentItem, "colorCode")
        code.forceActiveFocus()
        code.selectAll()
        for (const key of "#3366cc")
            keyClick(key)
        keyClick(Qt.Key_Return)
        compare(accepted.count, 1, "Return in the code answers")
        compare(String(dialog.selectedColor), "#3366cc")
        tryCompare(dialog, "visible", false)
        compare(rejected.count, 0)
    }

    function test_a_code_that_is_no_colour_is_put_back() {
        const dialog = openDialog({ selectedColor: Qt.rgba(0, 0.5, 0, 1) })
        const code = findChild(dialog.contentItem, "colorCode")
        const before = code.text
        code.forceActiveFocus()
        code.selectAll()
        for (const key of "#12zz")
            keyClick(key)
        code.editingFinished()
        compare(code.text, before)
        near(dialog.currentColor, Qt.rgba(0, 0.5, 0, 1), "the colour stays")
    }

    function test_cancel_and_escape_leave_the_colour_data() {
        return [{ tag: "Hủy", escape: false }, { tag: "Escape", escape: true }]
    }
    function test_cancel_and_escape_leave_the_colour(data) {
        const dialog = openDialog({ selectedColor: Qt.rgba(0, 0, 1, 1) })
        mouseClick(findChild(dialog.contentItem, "colorField"), 1, 1)
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(findChild(dialog.contentItem, "colorCancel"))
        tryCompare(dialog, "visible", false)
        compare(rejected.count, 1)
        compare(accepted.count, 0)
        compare(dialog.selectedColor, Qt.rgba(0, 0, 1, 1))
    }

    function test_opacity_is_offered_on_request() {
        const opaque = openDialog({ selectedColor: Qt.rgba(1, 0, 0, 0.5) })
        verify(!findChild(opaque.contentItem, "opacityStrip").visible)
        mouseClick(findChild(opaque.contentItem, "colorAccept"))
        compare(opaque.selectedColor.a, 1, "without the strip the answer is opaque")

        const clear = openDialog({ selectedColor: Qt.rgba(1, 0, 0, 0.5), showAlpha: true })
        const strip = findChild(clear.contentItem, "opacityStrip")
        verify(strip.visible)
        compare(findChild(clear.contentItem, "colorCode").text, "#80FF0000")
        mouseClick(strip, strip.width - 1, strip.height / 2)
        mouseClick(findChild(clear.contentItem, "colorAccept"))
        verify(clear.selectedColor.a > 0.97, "the strip's end is opaque: " + clear.selectedColor.a)
    }
}
