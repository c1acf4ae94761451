import QtQuick
import Kivo

// The settings in a window of their own, 620 wide and 660 high, or as high as the screen has room
// for, the page scrolling inside; Escape closes it. Each showing makes a fresh page, so a newly
// opened window starts on the folders and its sections measure what they show anew.
Window {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property BackgroundMode backgroundMode
    // The most height the screen leaves a window, less room for its frame: the screen's own, as the
    // desktop's spans every screen (see KivoSheet).
    readonly property real availableHeight: Math.max(360, Math.min(Screen.height, Screen.desktopAvailableHeight) - 64)

    title: "Cài đặt"
    width: 620
    height: Math.min(660, availableHeight)
    minimumWidth: 620
    maximumWidth: 620
    minimumHeight: height
    maximumHeight: height
    color: KivoPalette.canvas

    function showPage() {
        if (visible)
            page.setSource(Qt.resolvedUrl("../settings/SettingsView.qml"), {
                viewModel: root.viewModel,
                defaults: root.defaults,
                backgroundMode: root.backgroundMode
            })
        else
            page.source = ""
    }

    onVisibleChanged: showPage()
    Component.onCompleted: showPage()

    Shortcut {
        sequence: "Esc"
        onActivated: root.close()
    }
    KivoFocusReveal {}
    Loader {
        id: page
        objectName: "settingsLoader"
        anchors.fill: parent
    }
}
