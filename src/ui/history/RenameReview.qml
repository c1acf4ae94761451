import QtQuick
import QtQuick.Layouts
import Kivo

// The rename sheet's content: a Job-Purpose-Detail name for a file a finished move or rename put in
// place. The parts start from the file's name or its project each time the sheet is made and then keep
// what is typed; the name formed from them is previewed as it is typed. "Xem trước…" hands the name to
// the history feature, whose rename plan opens in the plan review; the sheet changes nothing itself.
// It waits while an action runs, since the feature would drop the request while the sheet closes.
KivoPage {
    id: root

    // For the page object that forms and checks the name.
    required property KivoViewModel viewModel
    required property HistoryFeature history
    // The JournalEntry as an entry row carries it.
    required property var entry

    readonly property string name: review.name(jobField.text, purposeField.text, detailField.text)

    // The sheet closes: after "Hủy", or once the rename was asked for.
    signal closeRequested()

    // "Xem trước…", the sheet's default: Return in a field asks for it as the button does.
    function preview() {
        if (!previewButton.enabled)
            return
        root.history.prepareRenameFrom(review.entry, root.name)
        root.closeRequested()
    }

    objectName: "RenameReview"
    padding: 24
    // The sheet opens with the keys in the first field.
    focus: true
    Keys.onReturnPressed: preview()
    Keys.onEnterPressed: preview()

    RenameReviewState {
        id: review
        viewModel: root.viewModel
        entry: root.entry
    }

    Component.onCompleted: {
        const parts = review.initialParts()
        jobField.text = parts.job
        purposeField.text = parts.purpose
        detailField.text = parts.detail
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        KivoPageHeader {
            Layout.fillWidth: true
            title: "Đổi tên tệp"
            subtitle: ""
        }
        KivoNameText {
            objectName: "currentName"
            Layout.fillWidth: true
            text: review.currentName
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            KivoTextField {
                id: jobField
                objectName: "jobField"
                Layout.fillWidth: true
                placeholderText: "Job · QN"
                focus: true
            }
            KivoTextField {
                id: purposeField
                objectName: "purposeField"
                Layout.fillWidth: true
                placeholderText: "Mục đích · Social"
            }
            KivoTextField {
                id: detailField
                objectName: "detailField"
                Layout.fillWidth: true
                placeholderText: "Chi tiết · Post15"
            }
        }
        KivoSelectableText {
            objectName: "preview"
            Layout.fillWidth: true
            text: root.name !== "" ? root.name : "Job-Mục đích-Chi tiết"
            color: KivoPalette.primary
            // The callout size in the desktop's monospaced face, so the parts line up as typed.
            font: Qt.font({ family: "monospace", pixelSize: 12 })
        }
        RowLayout {
            Layout.fillWidth: true

            KivoSoftButton {
                objectName: "cancel"
                text: "Hủy"
                onClicked: root.closeRequested()
            }
            // Why the button is off, beside it.
            Text {
                objectName: "previewBlockedReason"
                Layout.fillWidth: true
                // The room the buttons leave: a long reason wraps instead of widening the sheet.
                Layout.preferredWidth: 0
                // Read again when the entry arrives, which the sheet is given after it is made.
                text: root.viewModel.busy || review.currentName === "" ? "" : review.previewBlockedReason(root.name)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                color: KivoPalette.secondary
                font: KivoFonts.caption()
            }
            KivoPrimaryButton {
                id: previewButton
                objectName: "previewButton"
                text: "Xem trước…"
                enabled: review.canPreview(root.name) && !root.viewModel.busy
                onClicked: root.preview()
            }
        }
    }
}
