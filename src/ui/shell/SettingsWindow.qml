import QtQuick
import Kivo

// The settings in a window of their own, of a fixed size. Each showing makes a fresh page, so a newly
// opened window starts on the folders and its sections measure what they show anew.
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

    function showPage() {
        if (visible)
            page.setSource(Qt.resolvedUrl("../settings/SettingsView.qml"), { viewModel: root.viewModel })
        else
            page.source = ""
    }

    onVisibleChanged: showPage()
    Component.onCompleted: showPage()

    Loader {
        id: page
        objectName: "settingsLoader"
        anchors.fill: parent
    }
}
