pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// Kivo's own storage in the data tab: what the last measurement found, and the ways to measure
// again, review and remove the private ZIP stages, release the previews and show the data folder.
// Each showing asks for one measurement; the figures stay in the view model between showings, and
// the view model ignores the request while another action runs.
KivoFormSection {
    id: root

    required property AppStorageFeature appStorage
    // Its work holds the buttons back too.
    required property OnlineAIFeature onlineAI
    // For the review's button, which also waits for the view model's actions.
    required property bool busy

    readonly property storageFigures figures: appStorage.figures

    // One figure: its label at the leading edge, the amount at the trailing edge.
    component FigureRow: RowLayout {
        id: figureRow

        property string label
        property string value

        Layout.fillWidth: true
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: figureRow.label
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "figureValue"
            text: figureRow.value
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }
    }

    objectName: "AppStorageSection"
    title: "Dung lượng Kivo"
    Component.onCompleted: appStorage.refresh(false)

    ColumnLayout {
        objectName: "storageFigures"
        Layout.fillWidth: true
        spacing: 8
        visible: root.appStorage.hasMeasurement

        FigureRow {
            objectName: "recordsRow"
            label: "Dữ liệu và lịch sử hoàn tác"
            value: root.figures.records
        }
        FigureRow {
            objectName: "temporaryRow"
            label: "ZIP tạm của Kivo"
            value: root.figures.temporary
        }
        FigureRow {
            objectName: "reclaimableRow"
            label: "Có thể dọn"
            value: root.figures.reclaimable
        }
        Repeater {
            model: root.figures.lines

            delegate: SettingsCaption {
                required property string modelData

                objectName: "usageLine"
                text: modelData
            }
        }
    }
    SettingsCaption {
        objectName: "storageNote"
        text: "ZIP tạm được dọn sau 7 ngày. Giữ nguyên tệp gốc, ZIP đã xuất và lịch sử hoàn tác. Tạm dừng xuất nếu ZIP tạm vượt 2 GB."
    }
    RowLayout {
        spacing: 8

        KivoSoftButton {
            objectName: "measureButton"
            text: "Đo lại dung lượng"
            onClicked: root.appStorage.refresh(false)
        }
        KivoSoftButton {
            objectName: "reviewButton"
            text: "Duyệt dọn tệp tạm…"
            enabled: !root.onlineAI.busy
            onClicked: root.appStorage.refresh(true)
        }
    }
    KivoSoftButton {
        objectName: "releaseButton"
        text: "Giải phóng ảnh xem trước"
        enabled: !root.onlineAI.busy
        onClicked: root.appStorage.releasePreviews()
    }
    KivoSoftButton {
        objectName: "revealButton"
        text: "Mở thư mục dữ liệu Kivo"
        onClicked: root.appStorage.reveal()
    }
    SettingsCaption {
        objectName: "releaseCaption"
        text: "Chỉ nhả ảnh xem trước và danh sách tệp đang tải trong Kivo."
    }
    KivoSelectableText {
        objectName: "storageNotice"
        Layout.fillWidth: true
        visible: root.appStorage.notice.shown
        text: Translator.kivoMessageVietnamese(root.appStorage.notice.text)
        color: KivoPalette.secondary
        font: KivoFonts.plain(11)
    }

    AppStorageCleanupReview {
        appStorage: root.appStorage
        onlineAI: root.onlineAI
        busy: root.busy
        visible: root.appStorage.hasReview
    }
}
