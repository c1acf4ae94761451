pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// What the review of Kivo's private ZIP stages shows: the title, the summary of the plan under
// review, the warning, one row per staging folder it removes, then, under their own heading, the
// entries it keeps with their sizes and why, and the buttons to cancel or delete.
ColumnLayout {
    id: root

    required property AppStorageFeature appStorage
    // The clean-up waits for the view model's actions and for the online-AI work.
    required property OnlineAIFeature onlineAI
    required property bool busy
    // The id of the plan shown, which the delete button cleans with.
    required property string planId

    // "Hủy", or the delete button once it has asked for the clean-up.
    signal closeRequested()

    objectName: "reviewContent"
    spacing: 16

    Text {
        objectName: "reviewTitle"
        Layout.fillWidth: true
        text: "Dọn tệp tạm của Kivo"
        textFormat: Text.PlainText
        color: KivoPalette.ink
        font: KivoFonts.rounded(20, Font.Bold)
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "reviewSummary"
        Layout.fillWidth: true
        text: root.appStorage.reviewSummary
        textFormat: Text.PlainText
        color: KivoPalette.primary
        font: KivoFonts.plain(13, Font.DemiBold)
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "reviewWarning"
        Layout.fillWidth: true
        text: "Xóa vĩnh viễn các ZIP tạm được liệt kê. Không xóa tệp gốc, ZIP đã xuất, dữ liệu chờ khôi phục hoặc lịch sử hoàn tác."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
        wrapMode: Text.Wrap
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 10
        color: KivoPalette.card
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.07)

        ListView {
            id: reviewList
            objectName: "reviewList"
            anchors.fill: parent
            anchors.margins: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.appStorage.reviewRows
            delegate: ColumnLayout {
                id: reviewRow

                required property string title
                required property string folder
                required property string detail
                required property string heading

                objectName: "reviewRow"
                width: ListView.view.width
                spacing: 2

                // Over the first entry kept: those below stay.
                Text {
                    objectName: "reviewKeptHeading"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    Layout.leftMargin: 8
                    visible: reviewRow.heading !== ""
                    text: reviewRow.heading
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(12, Font.DemiBold)
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "reviewRowTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.leftMargin: 8
                    text: reviewRow.title
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13)
                    elide: Text.ElideMiddle
                }
                Text {
                    objectName: "reviewRowFolder"
                    Layout.fillWidth: true
                    Layout.bottomMargin: reviewRow.detail === "" ? 6 : 0
                    Layout.leftMargin: 8
                    text: reviewRow.folder
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                    elide: Text.ElideMiddle
                }
                // A kept entry: its size and why it stays.
                Text {
                    objectName: "reviewRowDetail"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 6
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    visible: reviewRow.detail !== ""
                    text: reviewRow.detail
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true

        KivoSoftButton {
            objectName: "reviewCancelButton"
            text: "Hủy"
            onClicked: root.closeRequested()
        }
        // Why the delete button is dimmed: nothing in the plan may go, or an online-AI request may be
        // reading these files.
        Text {
            objectName: "reviewDeleteWaits"
            Layout.fillWidth: true
            text: root.appStorage.reviewNothingToDelete !== "" ? root.appStorage.reviewNothingToDelete
                : root.onlineAI.busy ? "Đang có yêu cầu AI trực tuyến. Hãy chờ lượt này xong rồi xóa." : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: KivoPalette.secondary
            font: KivoFonts.caption()
        }
        KivoPrimaryButton {
            objectName: "reviewDeleteButton"
            text: "Xóa các tệp tạm này"
            fillColor: KivoPalette.red
            enabled: root.appStorage.reviewNothingToDelete === "" && !root.busy && !root.onlineAI.busy
            onClicked: {
                root.appStorage.cleanReviewed(root.planId)
                root.closeRequested()
            }
        }
    }
}
