import QtQuick
import QtQuick.Templates as T
import Kivo

// The text of the sorting page's notice, in a box at most `maximumLines` lines high that scrolls
// the rest. A dry run's report names every file it would sort, a line each: past a few lines it
// scrolls in here, so that the tray under it, with its run button, stays in reach however many
// files were chosen.
Flickable {
    id: root

    property alias text: noticeText.text
    property int maximumLines: 9

    objectName: "noticeBox"
    implicitHeight: Math.min(noticeText.contentHeight, maximumLines * metrics.height)
    contentWidth: width
    contentHeight: noticeText.contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // The page scrolls with the wheel unless the box has more to show.
    interactive: contentHeight > height

    Text {
        id: noticeText
        objectName: "noticeText"
        // The scroll bar's lane stays free whether it shows or not: the text's height follows its width.
        width: root.width - bar.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: KivoPalette.ink
        font: KivoFonts.plain(12, Font.DemiBold)
    }
    FontMetrics {
        id: metrics
        font: noticeText.font
    }
    T.ScrollBar.vertical: KivoScrollBar {
        id: bar
        objectName: "noticeScrollBar"
    }
}
