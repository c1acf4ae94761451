import QtQuick
import Kivo

// The main window, "details": the one window of the application, titled by its page.
Window {
    id: root

    required property KivoViewModel viewModel

    width: 1100
    height: 780
    minimumWidth: 780
    minimumHeight: 540
    visible: true
    title: content.title
    color: KivoPalette.canvas

    MainWindow {
        id: content
        anchors.fill: parent
        viewModel: root.viewModel
    }
}
