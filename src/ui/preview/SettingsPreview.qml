import QtQuick
import Kivo

// Preview 7: the settings page over the sample.
SettingsView {
    implicitWidth: 600
    implicitHeight: 680
    viewModel: PreviewFixtures.model()
}
