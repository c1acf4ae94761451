import QtQuick
import QtQuick.Controls.Basic
import Kivo

// The main window, "details": titled by its page, with the File menu's commands. Each time it is
// shown again its content scans once more.
Window {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    required property Notifications notifications
    required property BackgroundMode backgroundMode
    required property DesktopCompanionController desktopCompanion
    // Where its menu's "Cài đặt…" and "Thoát" go: the settings window and the application's end
    // belong to the application.
    required property ShellRequests shell
    // The program scanned for the window's first showing as it started (KivoViewModel.scanAtStart):
    // only a later showing scans.
    property bool firstShowingScanned: false
    // The File menu's clean-up and undo.
    readonly property QuickMoveFeature quickMove: viewModel.quickMove
    readonly property HistoryFeature history: viewModel.history

    objectName: "details"
    width: 1100
    height: 780
    minimumWidth: 780
    minimumHeight: 540
    visible: true
    title: content.title
    color: KivoPalette.canvas

    onVisibilityChanged: visibility => {
        if (visibility === Window.Hidden) {
            content.scanPending = true
        } else {
            content.scanOnce()
        }
    }

    // Undoes the newest batch with a completed move; without one it does nothing.
    function undoLatestMove() {
        const batch = history.latestMoveBatch
        if (batch !== "") {
            history.prepareUndoBatch(batch)
        }
    }

    // The File menu's commands, with their shortcuts, belong to the window from the start; the menu
    // makes its items the first time it opens, so that the window's first showing does not wait for a
    // menu nobody opened yet.
    Action {
        id: scanCommand
        objectName: "scanCommand"
        text: "Quét lại"
        shortcut: "Ctrl+R"
        enabled: !root.viewModel.busy
        onTriggered: root.viewModel.scan()
    }
    Action {
        id: cleanCommand
        objectName: "cleanCommand"
        text: "Sắp xếp tệp sẵn sàng…"
        shortcut: "Ctrl+K"
        enabled: !root.viewModel.busy && root.viewModel.readyCount > 0
        onTriggered: root.quickMove.prepareClean()
    }
    Action {
        id: undoCommand
        objectName: "undoCommand"
        text: "Hoàn tác lượt gần nhất…"
        shortcut: "Ctrl+Alt+Z"
        enabled: !root.viewModel.busy
        onTriggered: root.undoLatestMove()
    }
    Action {
        id: settingsCommand
        objectName: "settingsCommand"
        text: "Cài đặt…"
        shortcut: "Ctrl+,"
        onTriggered: root.shell.settingsRequested()
    }
    Action {
        id: quitCommand
        objectName: "quitCommand"
        text: "Thoát"
        shortcut: "Ctrl+Q"
        onTriggered: root.shell.quitRequested()
    }
    Component {
        id: menuSeparator
        MenuSeparator {}
    }

    MenuBar {
        id: menuBar
        objectName: "menuBar"
        width: parent.width
        font: KivoFonts.plain(13)
        background: Rectangle {
            color: KivoPalette.card
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: KivoPalette.withAlpha(KivoPalette.accent, 0.1)
            }
        }

        Menu {
            id: fileMenu
            objectName: "fileMenu"
            title: "Tệp"
            font: KivoFonts.plain(13)
            width: 320

            // Each command with its shortcut beside it.
            delegate: MenuItem {
                id: item
                contentItem: Row {
                    leftPadding: 4
                    opacity: item.enabled ? 1 : 0.4
                    Text {
                        width: item.availableWidth - (item.action ? 90 : 0)
                        text: item.text
                        textFormat: Text.PlainText
                        font: item.font
                        color: KivoPalette.primary
                        elide: Text.ElideRight
                    }
                    Text {
                        text: item.action ? String(item.action.shortcut) : ""
                        textFormat: Text.PlainText
                        font: item.font
                        color: KivoPalette.secondary
                    }
                }
            }

            onAboutToShow: {
                if (count > 0)
                    return
                for (const command of [scanCommand, cleanCommand, undoCommand, null, settingsCommand, null, quitCommand]) {
                    if (command)
                        addAction(command)
                    else
                        addItem(menuSeparator.createObject(fileMenu.contentItem))
                }
            }
        }
    }

    MainWindow {
        id: content
        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        viewModel: root.viewModel
        defaults: root.defaults
        notifications: root.notifications
        scanPending: !root.firstShowingScanned
        backgroundMode: root.backgroundMode
        desktopCompanion: root.desktopCompanion
    }
}
