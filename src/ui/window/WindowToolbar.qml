import QtQuick
import QtQuick.Layouts
import Kivo

// The window's toolbar at the top of the detail column: the operation mode with its popover and
// the scan, both resting while an action runs.
Item {
    id: root

    // The mode popover switches the dry run through it.
    required property SettingsFeature settings
    required property bool dryRun
    required property bool busy
    // Whether the mode popover is open.
    readonly property bool showsMode: modePopover.opened

    // "Quét lại" was pressed.
    signal scanRequested()

    implicitHeight: 52

    RowLayout {
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ToolbarButton {
            id: modeButton
            objectName: "modeButton"
            text: root.dryRun ? "Mô phỏng" : "Thao tác thật"
            icon.name: root.dryRun ? "eye" : "checkmark.circle"
            foreground: root.dryRun ? "#E67E00" : KivoPalette.secondary
            fontSize: 11
            toolTip: "Xem chế độ chuyển và đổi tên tệp"
            enabled: !root.busy
            onClicked: modePopover.open()

            ModePopover {
                id: modePopover
                objectName: "modePopover"
                settings: root.settings
                dryRun: root.dryRun
                busy: root.busy
                x: modeButton.width - width
                y: modeButton.height + 8
            }
        }
        ToolbarButton {
            objectName: "scanButton"
            text: "Quét lại"
            icon.name: "arrow.clockwise"
            enabled: !root.busy
            onClicked: root.scanRequested()
        }
    }
}
