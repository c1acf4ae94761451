import QtQuick
import QtQuick.Templates as T
import Kivo

// The root of every page: the canvas behind it and the accent as its tint. Disclosure groups on a
// page are KivoPillDisclosure, accent-coloured unless the page asks otherwise.
T.Pane {
    padding: 0
    // Templates leave the size to the style: the card is as large as its padded content.
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    palette.highlight: KivoPalette.violet
    background: KivoBackdrop {}
}
