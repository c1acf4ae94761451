import QtQuick
import Kivo

// STAND-IN until the quick rename editor is built: the file's name, with the inputs the editor takes.
Text {
    // The FileRecord of the file to rename.
    required property var file
    required property string fileName
    // The suggested project's id; empty without one.
    property string projectID
    // The category's raw value chosen on the sorting page.
    property string sortingCategory
    property bool compact: false

    objectName: "quickRenameEditor"
    text: fileName
    textFormat: Text.PlainText
    color: KivoPalette.primary
    font: KivoFonts.plain(13)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WrapAnywhere
}
