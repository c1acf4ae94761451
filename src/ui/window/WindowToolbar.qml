import QtQuick
import QtQuick.Layouts
import Kivo

// The window's toolbar at the top of the detail column: the operation mode with its popover and
// the scan, both resting while the view model is busy.
Item {
    id: root

    required property KivoViewModel viewModel
    // Whether the mode popover is open.
    readonly property bool showsMode: modePopover.opened

    implicitHeight: 52

    RowLayout {
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ToolbarButton {
            id: modeButton
            objectName: "modeButton"
            text: root.viewModel.dryRun ? "Mô phỏng" : "Thao tác thật"
            icon.name: root.viewModel.dryRun ? "eye" : "checkmark.circle"
            foreground: root.viewModel.dryRun ? "#E67E00" : KivoPalette.secondary
            fontSize: 11
            toolTip: "Xem chế độ chuyển và đổi tên tệp"
            enabled: !root.viewModel.busy
            onClicked: modePopover.open()

            ModePopover {
                id: modePopover
                objectName: "modePopover"
                settings: root.viewModel.settings
                dryRun: root.viewModel.dryRun
                busy: root.viewModel.busy
                x: modeButton.width - width
                y: modeButton.height + 8
            }
        }
        ToolbarButton {
            objectName: "scanButton"
            text: "Quét lại"
            icon.name: "arrow.clockwise"
            enabled: !root.viewModel.busy
            onClicked: root.viewModel.scan()
        }
    }
}
