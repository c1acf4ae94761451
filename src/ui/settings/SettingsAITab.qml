import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "AI": the online model's section alone.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel

    spacing: 20

    AISettingsSection {
        Layout.fillWidth: true
        viewModel: root.viewModel
    }
}
