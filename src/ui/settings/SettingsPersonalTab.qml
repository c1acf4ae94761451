import QtQuick
import QtQuick.Layouts
import Kivo

// The settings group "Cá nhân hóa": how Kivo calls the user and suggests names, the background mode
// and the companion.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property BackgroundMode backgroundMode

    spacing: 20

    PresetSettingsSection {
        Layout.fillWidth: true
        settings: root.viewModel.settings
        viewModel: root.viewModel
        defaults: root.defaults
    }
    BackgroundModeSettingsSection {
        Layout.fillWidth: true
        backgroundMode: root.backgroundMode
    }
    CompanionMascotSettingsSection {
        Layout.fillWidth: true
        defaults: root.defaults
    }
}
