import QtQuick
import QtQuick.Layouts
import Kivo

// One journaled operation of an open batch: the source name and its state, "Đổi tên…" for a finished
// move or rename, the destination name, both full paths on demand and the error in red.
ColumnLayout {
    id: root

    // The entry row (HistoryRules::entryRow); `entry` is the journal entry the rename sheet takes.
    required property string id
    required property string sourceName
    required property string destinationName
    required property string sourcePath
    required property string destinationPath
    required property string stateRaw
    required property bool rename
    required property string error
    required property var entry
    property bool showPaths: false

    signal renameRequested()

    objectName: "entry-" + id
    spacing: 6

    Item {
        implicitHeight: 4
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        KivoNameText {
            objectName: "sourceName"
            Layout.fillWidth: true
            text: root.sourceName
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
        }
        Text {
            objectName: "state"
            text: Translator.kivoVietnamese(root.stateRaw)
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(12)
        }
        KivoSoftButton {
            objectName: "renameEntry"
            visible: root.rename
            text: "Đổi tên…"
            symbol: "pencil"
            onClicked: root.renameRequested()
        }
    }
    // Bounded by the row's width: a long name here would widen the whole row and push "Đổi tên…"
    // out of the page at a small window.
    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        KivoSymbol {
            name: "arrow.turn.down.right"
            color: KivoPalette.secondary
            size: 12
        }
        KivoNameText {
            objectName: "destinationName"
            Layout.fillWidth: true
            text: root.destinationName
            color: KivoPalette.secondary
            font: KivoFonts.plain(12)
        }
    }
    KivoPressButton {
        id: pathsToggle
        objectName: "showPaths"
        Accessible.name: "Xem đường dẫn"
        Accessible.description: root.showPaths ? "Đang mở" : "Đang thu gọn"
        onClicked: root.showPaths = !root.showPaths

        contentItem: Row {
            spacing: 5

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.showPaths ? "chevron.down" : "chevron.right"
                color: KivoPalette.accent
                size: 10
            }
            Text {
                text: "Xem đường dẫn"
                textFormat: Text.PlainText
                color: KivoPalette.accent
                font: KivoFonts.plain(12)
            }
        }
    }
    KivoSelectableText {
        objectName: "paths"
        // A set width, not a filled one: the wrapped height would otherwise feed back into the layout.
        Layout.preferredWidth: root.width
        visible: root.showPaths
        text: root.sourcePath + " → " + root.destinationPath
        color: KivoPalette.secondary
        font: KivoFonts.plain(11)
    }
    Text {
        objectName: "error"
        Layout.fillWidth: true
        visible: root.error !== ""
        text: Translator.kivoMessageVietnamese(root.error)
        textFormat: Text.PlainText
        color: KivoPalette.red
        font: KivoFonts.plain(11)
        wrapMode: Text.Wrap
    }
    Item {
        implicitHeight: 4
    }
}
