import QtQuick
import QtQuick.Layouts
import Kivo

// The advanced form of the preview panel: the previewed file renamed by its folder's naming rule,
// then the next file of the list. Return in any field reviews the name the first time and, once the
// reviewed plan still gives that name and its checks pass, renames the file and moves on; the
// confirm button does exactly what Return would.
ColumnLayout {
    id: root

    required property StudioInspector inspector
    required property StudioNaming naming
    required property StudioFiles files
    required property bool busy
    required property bool dryRun
    // The field Return was last pressed in. The page is disabled while an action runs, which takes
    // the focus away; it comes back when the action ends, so the next Return reaches the form.
    property Item returnField: null
    // Where the review block begins, for a scrolling area that brings it into view.
    readonly property real reviewTop: reviewBlock.y

    function submit(field) {
        returnField = field
        inspector.submitPreview()
    }

    objectName: "StudioInlineRename"
    spacing: 9

    onBusyChanged: {
        if (!busy && returnField && visible)
            returnField.forceActiveFocus()
    }

    Text {
        objectName: "folderName"
        Layout.fillWidth: true
        text: NameElision.whole(root.inspector.previewFolderName)
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption()
        elide: Text.ElideMiddle
    }
    StudioDraftField {
        id: jobField
        Layout.fillWidth: true
        Layout.topMargin: 8
        naming: root.naming
        part: "job"
        placeholderText: "Job"
        onAccepted: root.submit(jobField)
    }
    StudioDraftField {
        id: purposeField
        Layout.fillWidth: true
        Layout.topMargin: 8
        naming: root.naming
        part: "purpose"
        placeholderText: "Mục đích · lấy từ thư mục"
        onAccepted: root.submit(purposeField)
    }
    StudioDraftField {
        id: detailField
        Layout.fillWidth: true
        Layout.topMargin: 8
        naming: root.naming
        part: "detail"
        placeholderText: "Chi tiết · Post, Box…"
        onAccepted: root.submit(detailField)
    }
    StudioNumberingControls {
        Layout.fillWidth: true
        files: root.files
        naming: root.naming
    }
    KivoSelectableText {
        objectName: "expectedName"
        Layout.fillWidth: true
        text: root.inspector.expectedName !== "" ? root.inspector.expectedName : "Nhập đủ cấu trúc tên"
        color: KivoPalette.primary
        font: KivoFonts.monospaced(11)
    }

    ColumnLayout {
        id: reviewBlock
        objectName: "reviewBlock"
        Layout.fillWidth: true
        visible: root.inspector.hasInlinePlan
        spacing: 6

        // After a simulated run: that nothing changed, and what a real run would do.
        KivoSelectableText {
            objectName: "dryRunNotice"
            Layout.fillWidth: true
            visible: root.inspector.inlineDryRunNotice.shown
            text: root.inspector.inlineDryRunNotice.text
            color: KivoPalette.ink
            font: KivoFonts.caption(Font.DemiBold)
        }
        KivoSelectableText {
            objectName: "planTarget"
            Layout.fillWidth: true
            text: "→ " + root.inspector.inlineTarget
            color: KivoPalette.secondary
            font: KivoFonts.caption()
        }
        Repeater {
            model: root.inspector.inlineIssues

            delegate: Text {
                required property string modelData

                Layout.fillWidth: true
                text: Translator.kivoMessageVietnamese(modelData)
                textFormat: Text.PlainText
                color: KivoPalette.red
                font: KivoFonts.caption()
                wrapMode: Text.WordWrap
            }
        }
        Text {
            objectName: "confirmBlockedReason"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.inspector.inlineBlockedReason
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            wrapMode: Text.WordWrap
        }
        KivoPrimaryButton {
            objectName: "confirmButton"
            text: root.dryRun ? "Chạy thử tên mới" : "Đổi tên & tệp tiếp"
            enabled: root.inspector.inlineReady
            onClicked: root.inspector.submitPreview()
        }
        KivoPressButton {
            objectName: "reviewAgainButton"
            Accessible.name: "Sửa tên / xem lại"
            onClicked: root.inspector.reviewPreview()

            contentItem: Text {
                text: "Sửa tên / xem lại"
                textFormat: Text.PlainText
                color: KivoPalette.accent
                font: KivoFonts.caption()
            }
        }
    }
    KivoSoftButton {
        objectName: "reviewButton"
        visible: !root.inspector.hasInlinePlan
        text: "Duyệt tên mới ↵"
        onClicked: root.inspector.reviewPreview()
    }

    Text {
        objectName: "returnHint"
        Layout.fillWidth: true
        text: "Enter để duyệt tên; Enter lần nữa để xác nhận và sang tệp kế tiếp."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption2()
        wrapMode: Text.WordWrap
    }
}
