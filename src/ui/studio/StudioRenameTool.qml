import QtQuick
import QtQuick.Layouts
import Kivo

// The batch rename tool: the selected files of the chosen subfolder all get the name the naming
// fields make, numbered when wanted. It shows the one name the rule gives, remembers the rule for
// the folder, and turns the selection into a plan that the review sheet shows before anything is
// renamed. Below it, the filter bar and the page's files to tick.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPage page
    required property StudioFiles files
    required property StudioNaming naming
    // The page's scrolling pane, for the file grid.
    property Flickable viewport: null

    objectName: "StudioRenameTool"
    spacing: 14

    Row {
        objectName: "folderHint"
        Layout.fillWidth: true
        visible: root.page.folder === ""
        spacing: 6

        KivoSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "folder"
            color: KivoPalette.secondary
            size: 12
        }
        Text {
            width: parent.width - 18
            anchors.verticalCenter: parent.verticalCenter
            text: "Chọn một thư mục con ở trên để đặt tên riêng cho Packaging, Social…"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(12)
            wrapMode: Text.WordWrap
        }
    }
    StudioDraftField {
        Layout.fillWidth: true
        naming: root.naming
        part: "job"
        placeholderText: "Job"
    }
    StudioDraftField {
        Layout.fillWidth: true
        naming: root.naming
        part: "purpose"
        placeholderText: "Mục đích · Social, Packaging…"
    }
    StudioDraftField {
        Layout.fillWidth: true
        naming: root.naming
        part: "detail"
        placeholderText: "Chi tiết · Post, Box…"
    }
    StudioNumberingControls {
        Layout.fillWidth: true
        files: root.files
        naming: root.naming
    }
    KivoSelectableText {
        objectName: "namePreview"
        Layout.fillWidth: true
        text: root.naming.batchPreview !== "" ? root.naming.batchPreview : "Job-Mục đích-Chi tiết.png"
        color: KivoPalette.primary
        font: KivoFonts.monospaced(12)
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        KivoSoftButton {
            objectName: "rememberButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Nhớ mẫu cho thư mục"
            enabled: root.naming.batchCanRemember
            onClicked: root.naming.rememberFolderRule()
        }
        Item {
            Layout.fillWidth: true
        }
        KivoPrimaryButton {
            objectName: "reviewBatchButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Duyệt " + root.files.selectionCount + " tên mới"
            enabled: root.naming.batchCanReview
            onClicked: root.naming.reviewBatch()
        }
    }
    StudioFilters {
        Layout.fillWidth: true
        files: root.files
    }
    StudioFileGrid {
        Layout.fillWidth: true
        viewModel: root.viewModel
        page: root.page
        files: root.files
        source: "filtered"
        selectable: true
        viewport: root.viewport
    }
}
