import QtQuick
import Kivo

// STAND-IN until the settings page is built.
StandInPage {
    required property KivoViewModel viewModel

    objectName: "SettingsView"
    title: "Cài đặt"
}
