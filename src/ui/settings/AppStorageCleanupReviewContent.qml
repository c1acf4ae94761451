pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// What the review of Kivo's private ZIP stages shows: the title, the summary of the plan under
// review, the warning, one row per staging folder, and the buttons to cancel or delete.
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
            id: candidates
            objectName: "reviewList"
            anchors.fill: parent
            anchors.margins: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.appStorage.reviewRows

            delegate: ColumnLayout {
                id: candidate

                required property string title
                required property string folder

                objectName: "reviewRow"
                width: ListView.view.width
                spacing: 2

                Text {
                    objectName: "reviewRowTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.leftMargin: 8
                    text: candidate.title
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13)
                    elide: Text.ElideMiddle
                }
                Text {
                    objectName: "reviewRowFolder"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 6
                    Layout.leftMargin: 8
                    text: candidate.folder
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                    elide: Text.ElideMiddle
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
        // Why the delete button waits: an online-AI request may be reading these files.
        Text {
            objectName: "reviewDeleteWaits"
            Layout.fillWidth: true
            text: root.onlineAI.busy && candidates.count > 0 ? "Đang có yêu cầu AI trực tuyến. Hãy chờ lượt này xong rồi xóa." : ""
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
            enabled: candidates.count > 0 && !root.busy && !root.onlineAI.busy
            onClicked: {
                root.appStorage.cleanReviewed(root.planId)
                root.closeRequested()
            }
        }
    }
}
