import QtQuick
import QtQuick.Layouts
import Kivo

// The page's numbering controls, shared by the inline rename form and the batch rename tool: the
// switch, the first number while it is on, and while it is off a note once several files are
// selected. A start the page set beyond the stepper's range (the folder already uses 99,999) is
// shown as it is; only a press brings it back inside.
ColumnLayout {
    id: root

    required property StudioFiles files
    required property StudioNaming naming

    objectName: "StudioNumberingControls"
    spacing: 8

    KivoSwitch {
        objectName: "autoNumberSwitch"
        text: "Đánh số tự động"
        font: KivoFonts.plain(12)
        checked: root.naming.autoNumber
        onToggled: root.naming.autoNumber = checked
    }
    KivoStepper {
        objectName: "startStepper"
        visible: root.naming.autoNumber
        text: "Bắt đầu từ: " + root.naming.startNumber
        font: KivoFonts.caption()
        value: root.naming.startNumber
        from: 1
        to: 99999
        stepSize: 1
        onStepped: value => root.naming.startNumber = value
    }
    Text {
        objectName: "duplicateNote"
        Layout.fillWidth: true
        visible: !root.naming.autoNumber && root.files.selectionCount >= 2
        text: "Tên trùng có thể sửa riêng ở bước duyệt."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption()
        wrapMode: Text.WordWrap
    }
}
