pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivo

// The menu of one project tile: the sticker studio and the editor, the folder's look in the file
// manager, and moving the whole job folder to the Trash. It only says what was picked.
T.Menu {
    id: root

    signal stickerStudioPicked()
    signal editPicked()
    signal restylePicked()
    signal resetIconPicked()
    signal takeColorPicked()
    signal showFolderPicked()
    signal trashPicked()

    margins: 8
    padding: 5
    implicitWidth: {
        let widest = 200
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth + leftPadding + rightPadding)
        }
        return Math.min(widest, 380)
    }
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: contentHeight > height
        clip: true
        currentIndex: root.currentIndex
        boundsBehavior: Flickable.StopAtBounds
    }

    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: 12
            blur: 12
            offsetY: 4
            strength: 0.08
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: KivoPalette.card
            border.width: 1
            border.color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
        }
    }

    enter: Transition {
        enabled: !Platform.reduceMotion
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.popoverMs; easing.type: Easing.OutQuad }
    }
    exit: Transition {
        enabled: !Platform.reduceMotion
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.popoverMs; easing.type: Easing.InQuad }
    }

    component Entry: T.MenuItem {
        id: entry

        property string symbol
        property bool destructive: false
        readonly property color ink: destructive ? KivoPalette.red : KivoPalette.primary

        implicitWidth: leftPadding + rightPadding + (symbol !== "" ? 20 : 0) + title.implicitWidth
        implicitHeight: Math.max(26, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 10
        rightPadding: 12
        topPadding: 4
        bottomPadding: 4
        Accessible.role: Accessible.MenuItem
        Accessible.name: text

        background: Rectangle {
            radius: 7
            color: !entry.highlighted ? "transparent"
                 : KivoPalette.withAlpha(entry.destructive ? KivoPalette.red : KivoPalette.accent, 0.13)
        }
        contentItem: entryContent

        Row {
            id: entryContent
            spacing: 6

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.symbol
                color: entry.ink
                size: 13
                visible: entry.symbol !== ""
            }
            Text {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                textFormat: Text.PlainText
                color: entry.ink
                font: KivoFonts.plain(13)
            }
        }
    }

    component Divider: T.MenuSeparator {
        topPadding: 4
        bottomPadding: 4
        leftPadding: 8
        rightPadding: 8
        implicitWidth: 20
        implicitHeight: 9
        contentItem: Rectangle {
            implicitHeight: 1
            color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
        }
    }

    Entry {
        objectName: "menuStickerStudio"
        text: "Folder Sticker Studio ✨" // Untranslated: the sticker studio's name.
        symbol: "sparkles.rectangle.stack"
        onTriggered: root.stickerStudioPicked()
    }
    Divider {}
    Entry {
        objectName: "menuEdit"
        text: "Sửa tên, màu và hình đại diện"
        onTriggered: root.editPicked()
    }
    Divider {}
    Entry {
        objectName: "menuRestyle"
        text: DesktopTexts.projectMenuRestyle
        onTriggered: root.restylePicked()
    }
    Entry {
        objectName: "menuResetIcon"
        text: DesktopTexts.restoreIcon
        onTriggered: root.resetIconPicked()
    }
    Entry {
        objectName: "menuTakeColor"
        text: DesktopTexts.projectMenuTakeColor
        onTriggered: root.takeColorPicked()
    }
    Entry {
        objectName: "menuShowFolder"
        text: DesktopTexts.projectMenuShowFolder
        onTriggered: root.showFolderPicked()
    }
    Divider {}
    Entry {
        objectName: "menuTrash"
        text: "Xóa cả thư mục job…"
        destructive: true
        onTriggered: root.trashPicked()
    }
}
