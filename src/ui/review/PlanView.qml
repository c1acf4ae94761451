pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The plan sheet's content: the open plan's checks, one row per operation, with the ready and
// blocked counts, and the confirmation before the plan runs. Every change is a view-model action
// that checks the plan again; the sheet keeps only the names typed into its rename fields, which
// belong to this sheet and outlive every new check because rows are keyed by operation id. While an
// action runs the whole sheet waits. Its alerts are its own, since a popup cannot leave the sheet's
// window to reach the main window's.
KivoPage {
    id: root

    // For the page object that derives the counts and texts.
    required property KivoViewModel viewModel
    // The open plan.
    required property ReviewFeature reviewFeature

    // "Đóng": the sheet closes and the plan is dropped unexecuted; on a plan a run left undone the
    // sheet asks first (askToClose).
    signal closeRequested()

    // "Thực hiện…": asks before anything runs.
    function confirm() {
        confirmation.open()
    }

    // The sheet would close on a plan a run left undone: closing drops what the user confirmed, so it
    // asks first.
    function askToClose() {
        closeQuestion.open()
    }

    // Back in front after the user was elsewhere (fixing a cause, most likely): refused operations are
    // checked again. Not as the sheet first opens, since its plan was checked a moment ago.
    readonly property bool windowActive: Window.active
    // The sheet was in front once: a content made for a plan reopened in a sheet already in front
    // counts that as its opening.
    property bool wasActive: false
    Component.onCompleted: wasActive = windowActive
    onWindowActiveChanged: {
        if (!windowActive)
            return
        if (wasActive && planReview.blockedCount > 0 && !viewModel.busy)
            reviewFeature.recheck()
        wasActive = true
    }

    objectName: "PlanView"
    padding: 24

    PlanReviewState {
        id: planReview
        viewModel: root.viewModel
    }

    contentItem: ColumnLayout {
        objectName: "planContent"
        spacing: 16
        enabled: !root.viewModel.busy

        KivoPageHeader {
            objectName: "planHeader"
            Layout.fillWidth: true
            title: planReview.title
            subtitle: "Kiểm tra đường dẫn trước khi xác nhận."
        }
        // Back after the program ended amid its run: how far that run got.
        KivoSelectableText {
            objectName: "resumedNotice"
            Layout.fillWidth: true
            visible: root.reviewFeature.resumedNotice.shown
            text: root.reviewFeature.resumedNotice.text
            color: KivoPalette.ink
            font: KivoFonts.plain(13, Font.DemiBold)
        }
        // After a simulated run: that nothing changed, and what a real run would do.
        KivoSelectableText {
            objectName: "dryRunNotice"
            Layout.fillWidth: true
            visible: root.reviewFeature.dryRunNotice.shown
            text: root.reviewFeature.dryRunNotice.text
            color: KivoPalette.ink
            font: KivoFonts.plain(13, Font.DemiBold)
        }
        RowLayout {
            KivoPill {
                objectName: "readyPill"
                title: planReview.readyCount + " sẵn sàng"
                symbol: "checkmark"
            }
            KivoPill {
                objectName: "blockedPill"
                visible: planReview.blockedCount >= 1
                title: planReview.blockedCount + " bị chặn"
                symbol: "exclamationmark.triangle"
                tone: CalmTone.Rose
            }
        }
        Text {
            text: "Chưa thay đổi tệp nào."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }
        CalmSurface {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 6

            ListView {
                objectName: "checkList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.reviewFeature.checkList

                delegate: PlanCheckRow {
                    width: ListView.view.width
                    reviewFeature: root.reviewFeature
                    review: planReview
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            // Escape is the sheet's own: it closes the sheet as this button does.
            KivoSoftButton {
                objectName: "closeButton"
                text: "Đóng"
                onClicked: root.closeRequested()
            }
            // Why the button is off, beside it, naming the files it is about.
            Text {
                objectName: "executeBlockedReason"
                Layout.fillWidth: true
                text: planReview.executeBlockedReason
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                color: KivoPalette.red
                font: KivoFonts.caption()
            }
            KivoPrimaryButton {
                objectName: "executeButton"
                text: "Thực hiện…"
                enabled: planReview.canExecute
                onClicked: root.confirm()
            }
        }
    }

    KivoAlert {
        id: confirmation
        objectName: "confirmation"
        title: "Thực hiện các thay đổi này?"
        message: planReview.confirmMessage
        buttonText: "Xác nhận thực hiện"
        cancelText: "Hủy"
        // A real run drops the plan first, and the sheet, bound to it, closes; a simulated one keeps it.
        onAccepted: root.reviewFeature.execute()
    }

    KivoAlert {
        id: closeQuestion
        objectName: "closeQuestion"
        title: "Bỏ các thay đổi chưa thực hiện?"
        message: planReview.closeQuestion
        buttonText: "Bỏ thay đổi"
        cancelText: "Tiếp tục duyệt"
        // Dropping erases what the user chose: Return keeps reviewing.
        destructive: true
        onAccepted: root.reviewFeature.dismiss()
    }

    KivoAlert {
        objectName: "errorAlert"
        title: "Chưa thể thực hiện"
        message: Translator.kivoMessageVietnamese(root.viewModel.error.text)
        buttonText: "Đã hiểu"
        visible: root.viewModel.error.shown
        onClosed: root.viewModel.dismissError()
    }
}
