import QtQuick
import QtQuick.Layouts
import Kivo

// The small secondary text under a settings control that explains it.
Text {
    Layout.fillWidth: true
    textFormat: Text.PlainText
    color: KivoPalette.secondary
    font: KivoFonts.plain(11)
    wrapMode: Text.Wrap
}
