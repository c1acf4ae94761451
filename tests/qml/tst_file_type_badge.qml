import QtQuick
import QtTest
import Kivo

TestCase {
    name: "FileTypeBadge"
    when: windowShown
    visible: true

    Component {
        id: badgeComponent
        FileTypeBadge {}
    }

    function badge(fileExtension) {
        return createTemporaryObject(badgeComponent, this, { fileExtension: fileExtension })
    }

    function test_text_and_colours_data() {
        const slate = FileTypes.colors("tiff")
        const blue = FileTypes.colors("psd")
        return [
            { tag: "upper case", ext: "PSD", text: "PSD", colours: blue },
            { tag: "mixed case", ext: "Psd", text: "PSD", colours: blue },
            { tag: "lower case", ext: "psd", text: "PSD", colours: blue },
            { tag: "last kind of the table", ext: "rar", text: "RAR", colours: FileTypes.colors("zip") },
            { tag: "unknown kind", ext: "tiff", text: "TIFF", colours: slate },
            { tag: "nine characters", ext: "abcdefghi", text: "ABCDEFGH", colours: slate },
            { tag: "empty", ext: "", text: "TỆP", colours: slate }
        ]
    }

    function test_text_and_colours(data) {
        const item = badge(data.ext)
        compare(item.text, data.text)
        compare(item.color, data.colours.fill)
        compare(item.colors.ink, data.colours.ink)
        compare(item.Accessible.name, "Loại tệp " + data.ext, "the accessible label keeps the extension as given")
    }

    function test_kinds_have_their_own_colours() {
        compare(FileTypes.colors("psd").ink, Qt.rgba(0.11, 0.32, 0.70, 1))
        compare(FileTypes.colors("ZIP").fill, Qt.rgba(0.95, 0.88, 0.78, 1))
        compare(FileTypes.colors("").ink, Qt.rgba(0.30, 0.35, 0.42, 1))
        verify(FileTypes.colors("pdf").fill !== FileTypes.colors("png").fill)
    }

    function test_never_wraps_or_shrinks() {
        const item = badge("verylongext")
        compare(item.width, item.implicitWidth)
        verify(item.width > 60)
    }
}
