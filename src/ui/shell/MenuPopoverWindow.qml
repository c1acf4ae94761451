import QtQuick
import Kivo

// The popover's window: frameless, above the others and out of the taskbar, placed by the
// application at the tray icon. Like a popover it goes away when the user turns to something else.
Window {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    property bool companionEnabled: true

    signal openPage(string page)
    signal aboutRequested()
    signal quitRequested()
    signal companionToggled()

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    title: "Kivo"
    width: popover.implicitWidth
    height: popover.implicitHeight
    color: KivoPalette.canvas

    onVisibleChanged: {
        if (visible) {
            popover.appear()
        }
    }
    onActiveChanged: {
        if (!active) {
            hide()
        }
    }

    Shortcut {
        sequence: "Esc"
        onActivated: root.hide()
    }

    KivoFocusReveal {}
    MenuPopover {
        id: popover
        anchors.fill: parent
        viewModel: root.viewModel
        defaults: root.defaults
        companionEnabled: root.companionEnabled
        onOpenPage: page => root.openPage(page)
        onAboutRequested: root.aboutRequested()
        onQuitRequested: root.quitRequested()
        onCompanionToggled: root.companionToggled()
    }
}
