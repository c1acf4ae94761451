import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the review sheet is built: its header, its reassurance and "Đóng".
KivoPage {
    id: root

    required property KivoViewModel viewModel

    // The sheet closes, leaving the plan unchanged by anything but its closing.
    signal closeRequested()

    objectName: "PlanView"
    padding: 28

    contentItem: ColumnLayout {
        spacing: 16

        KivoPageHeader {
            Layout.fillWidth: true
            title: root.viewModel.dryRun ? "Xem thử" : "Duyệt thay đổi"
            subtitle: "Kiểm tra đường dẫn trước khi xác nhận."
        }
        Text {
            text: "Chưa thay đổi tệp nào."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }
        Item {
            Layout.fillHeight: true
        }
        KivoSoftButton {
            text: "Đóng"
            onClicked: root.closeRequested()
        }
    }
}
