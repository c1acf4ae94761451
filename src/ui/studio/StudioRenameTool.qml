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
    required property StudioPageState pageState
    // The page's scrolling pane, for the file grid.
    property Flickable viewport: null

    objectName: "StudioRenameTool"
    spacing: 14

    Row {
        objectName: "folderHint"
        Layout.fillWidth: true
        visible: root.pageState.folder === ""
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
        pageState: root.pageState
        part: "job"
        placeholderText: "Job"
    }
    StudioDraftField {
        Layout.fillWidth: true
        pageState: root.pageState
        part: "purpose"
        placeholderText: "Mục đích · Social, Packaging…"
    }
    StudioDraftField {
        Layout.fillWidth: true
        pageState: root.pageState
        part: "detail"
        placeholderText: "Chi tiết · Post, Box…"
    }
    StudioNumberingControls {
        Layout.fillWidth: true
        pageState: root.pageState
    }
    KivoSelectableText {
        objectName: "namePreview"
        Layout.fillWidth: true
        text: root.pageState.batchPreview !== "" ? root.pageState.batchPreview : "Job-Mục đích-Chi tiết.png"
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
            enabled: root.pageState.batchCanRemember
            onClicked: root.pageState.rememberFolderRule()
        }
        Item {
            Layout.fillWidth: true
        }
        KivoPrimaryButton {
            objectName: "reviewBatchButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Duyệt " + root.pageState.selectionCount + " tên mới"
            enabled: root.pageState.batchCanReview
            onClicked: root.pageState.reviewBatch()
        }
    }
    StudioFilters {
        Layout.fillWidth: true
        pageState: root.pageState
    }
    StudioFileGrid {
        Layout.fillWidth: true
        viewModel: root.viewModel
        pageState: root.pageState
        source: "filtered"
        selectable: true
        viewport: root.viewport
    }
}
