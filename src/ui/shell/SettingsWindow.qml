import QtQuick
import Kivo

// The settings in a window of their own, of a fixed size.
Window {
    id: root

    required property KivoViewModel viewModel

    title: "Cài đặt"
    width: 620
    height: 660
    minimumWidth: 620
    maximumWidth: 620
    minimumHeight: 660
    maximumHeight: 660
    color: KivoPalette.canvas

    SettingsView {
        anchors.fill: parent
        viewModel: root.viewModel
    }
}
