import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "Cá nhân hóa": how Kivo calls the user and suggests names, the background mode
// and the companion.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel

    spacing: 20

    PresetSettingsSection {
        Layout.fillWidth: true
        viewModel: root.viewModel
    }
    BackgroundModeSettingsSection {
        Layout.fillWidth: true
    }
    CompanionMascotSettingsSection {
        Layout.fillWidth: true
    }
}
