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
    // One row when both buttons fit, the review under the other in a narrow pane. The grid asks
    // the column for no less than its widest button and no more than all the room, so its width
    // is the room the pane offers and the rows are judged by that room: a grid held as wide as its
    // one row would always find it had room, pushing the whole tool under the preview pane, and
    // one held as narrow as its column would never find it.
    GridLayout {
        id: actions
        readonly property bool oneRow: width >= rememberButton.implicitWidth + reviewButton.implicitWidth + columnSpacing
        objectName: "batchActions"
        Layout.fillWidth: true
        Layout.minimumWidth: Math.max(rememberButton.implicitWidth, reviewButton.implicitWidth)
        Layout.maximumWidth: Infinity
        columns: oneRow ? 3 : 1
        columnSpacing: 10
        rowSpacing: 10

        KivoSoftButton {
            id: rememberButton
            objectName: "rememberButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Nhớ mẫu cho thư mục"
            enabled: root.naming.batchCanRemember
            onClicked: root.naming.rememberFolderRule()
        }
        Item {
            visible: actions.oneRow
            Layout.fillWidth: true
        }
        KivoPrimaryButton {
            id: reviewButton
            objectName: "reviewBatchButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Duyệt " + root.files.selectionCount + " tên mới"
            enabled: root.naming.batchCanReview
            onClicked: root.naming.reviewBatch()
        }
    }
    // Why the review button is off, right under it: a narrow pane puts it below the other button,
    // and a line of its own keeps the buttons' row judged by their widths alone.
    Text {
        objectName: "reviewBlockedReason"
        Layout.fillWidth: true
        Layout.topMargin: -6
        visible: text !== ""
        text: root.naming.batchReviewBlockedReason
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        color: KivoPalette.secondary
        font: KivoFonts.caption()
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
