import QtQuick
import QtQuick.Layouts
import Kivo

// The operation mode, opened from the toolbar: what a dry run means and the switch for it. The
// switch always shows the applied settings; turning it asks the settings to save them, and both
// the switch and the toolbar follow once the engine's answer is applied.
KivoPopover {
    id: root

    required property SettingsFeature settings
    // The applied setting, and whether an action runs (the switch waits).
    required property bool dryRun
    required property bool busy

    width: 300
    padding: 18

    contentItem: ColumnLayout {
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: "Chế độ thao tác"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(13, Font.DemiBold)
        }
        Text {
            Layout.fillWidth: true
            text: "Khi mô phỏng, Kivo chỉ chạy thử kế hoạch chuyển và đổi tên; chưa sửa tệp thật."
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(12)
            wrapMode: Text.Wrap
        }
        KivoSwitch {
            objectName: "dryRunSwitch"
            Layout.fillWidth: true
            text: "Chỉ mô phỏng chuyển / đổi tên"
            enabled: !root.busy
            checked: root.dryRun
            onToggled: {
                root.settings.setDryRun(checked)
                checked = Qt.binding(() => root.dryRun)
            }
        }
        Text {
            Layout.fillWidth: true
            objectName: "realActionsNote"
            text: "Bỏ tệp vào Thùng rác là thao tác thật, kể cả khi mô phỏng: làm ngay và có nút hoàn tác. Xóa cả thư mục job và xuất ZIP có xác nhận riêng."
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(11)
            wrapMode: Text.Wrap
        }
    }
}
