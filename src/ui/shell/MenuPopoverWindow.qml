import QtQuick
import Kivo

// The popover's window: frameless, above the others and out of the taskbar, placed by the
// application at the tray icon. Like a popover it goes away when the user turns to something else.
Window {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    // The desktop mascot, whose switch the popover shows.
    required property DesktopCompanionController desktopCompanion
    // Where the popover's requests go: the program opens the page, the about window, switches the
    // mascot or quits.
    required property ShellRequests shell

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
        companionEnabled: root.desktopCompanion.isEnabled
        onOpenPage: page => root.shell.pageRequested(page)
        onAboutRequested: root.shell.aboutRequested()
        onQuitRequested: root.shell.quitRequested()
        onCompanionToggled: root.shell.companionToggled()
    }
}
