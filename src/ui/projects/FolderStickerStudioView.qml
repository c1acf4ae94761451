import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the sticker studio sheet is built: the studio's sheet for one project, showing
// which project it was opened for, that closes itself.
KivoSheet {
    id: root

    required property KivoViewModel viewModel
    // A project row, or a Project value (an editor's unsaved copy).
    property var project: null

    objectName: "FolderStickerStudioView"
    title: "Folder Sticker Studio"
    width: 420
    height: 260

    onVisibleChanged: {
        if (visible)
            studio.startWith(root.project)
    }

    StickerStudio {
        id: studio
        viewModel: root.viewModel
        onCloseRequested: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        KivoSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: "sparkles.rectangle.stack"
            color: KivoPalette.accent
            size: 32
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Folder Sticker Studio"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(18, Font.Bold)
        }
        Text {
            objectName: "studioProjectName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: studio.projectName
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
            elide: Text.ElideMiddle
        }
        Item { Layout.fillHeight: true }
        KivoPrimaryButton {
            objectName: "studioCloseButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Đóng"
            onClicked: root.close()
        }
    }
}
