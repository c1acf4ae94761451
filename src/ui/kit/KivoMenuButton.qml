pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivo

// A button that opens a menu of `entries`, each { value, title } and optionally a system `symbol`
// shown before the title. It marks the entry whose value equals `value` and never changes `value`
// itself: every pick, the current entry's included, comes out of `activated` with the entry's value,
// and the caller stores it:
//     KivoMenuButton {
//         entries: [{ value: "all", title: "Tất cả" }, { value: "image", title: "Ảnh" }]
//         value: page.kind
//         onActivated: value => page.kind = value
//     }
// The button reads the current entry's title unless given its own `text`, with an optional `symbol`
// before it and an optional `label` before both, naming what is chosen ("Nhóm cài đặt"). A menu whose entries carry their own marks turns the tick off with `marksCurrent: false`.
// Borderless by default, only the words, for toolbars and headers; `bordered` draws the field look.
// Long texts are cut with an ellipsis; the menu is at least as wide as the button, at most
// `menuMaximumWidth`, and scrolls when the window is too short for it.
T.AbstractButton {
    id: root

    property var entries: []
    property var value
    // The entry whose value equals `value`, -1 for none, and its title.
    readonly property int currentIndex: indexOf(value)
    readonly property string currentTitle: entryTitle(currentIndex)
    property string symbol
    property string label
    property bool bordered: false
    property real fontSize: 13
    property int fontWeight: Font.Normal
    property real menuMaximumWidth: 360
    // The tick before the current entry, in a column of its own.
    property bool marksCurrent: true
    readonly property alias menu: menu

    // A pick, with the picked entry's value.
    signal activated(var value)

    function entry(index: int): var {
        const all = root.entries
        if (!all || index < 0 || index >= all.length)
            return undefined
        return all[index]
    }
    function indexOf(value: var): int {
        const all = root.entries
        for (let i = 0; all && i < all.length; ++i) {
            if (all[i] && all[i].value === value)
                return i
        }
        return -1
    }
    function entryTitle(index: int): string {
        const chosen = entry(index)
        return chosen === undefined ? "" : String(chosen.title ?? "")
    }
    function entrySymbol(index: int): string {
        const chosen = entry(index)
        return chosen === undefined ? "" : String(chosen.symbol ?? "")
    }

    text: currentTitle
    // Templates leave the size to the style.
    implicitWidth: leftPadding + rightPadding + (label !== "" ? labelText.implicitWidth + 8 : 0)
                   + (symbol !== "" ? fontSize + 7 : 0) + title.implicitWidth + 6 + chevron.width
    implicitHeight: Math.max(bordered ? 30 : 24, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: bordered ? 10 : 2
    rightPadding: bordered ? 8 : 2
    topPadding: 4
    bottomPadding: 4
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.ComboBox
    Accessible.name: label !== "" ? label : text
    Accessible.description: label !== "" ? text : ""
    onClicked: menu.open()

    background: Rectangle {
        objectName: "buttonBackground"
        radius: 8
        visible: root.bordered
        color: root.pressed ? Qt.darker("white", 1.04) : "white"
        border.width: 1
        border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.18)
    }
    KivoFocusRing {
        shown: root.visualFocus
    }

    contentItem: buttonContent

    Row {
        id: buttonContent
        spacing: 6

        Text {
            id: labelText
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            rightPadding: 2
            text: root.label
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(root.fontSize, root.fontWeight)
            visible: root.label !== ""
        }
        KivoSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            color: KivoPalette.primary
            size: root.fontSize + 1
            visible: root.symbol !== ""
        }
        Text {
            id: title
            objectName: "buttonTitle"
            anchors.verticalCenter: parent.verticalCenter
            // Cut only when the button is narrower than its words.
            width: Math.min(implicitWidth, Math.max(0, root.width - root.implicitWidth + implicitWidth))
            text: root.text
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(root.fontSize, root.fontWeight)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        KivoSymbol {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            name: root.bordered ? "chevron.up.chevron.down" : "chevron.down"
            color: KivoPalette.secondary
            size: root.bordered ? 11 : 9
        }
    }

    T.Menu {
        id: menu

        y: root.height + 4
        margins: 8
        padding: 5
        topPadding: 5
        bottomPadding: 5
        // As wide as the widest entry, within the bounds above.
        implicitWidth: {
            let widest = root.width
            for (let i = 0; i < count; ++i) {
                const item = itemAt(i)
                if (item)
                    widest = Math.max(widest, item.implicitWidth + leftPadding + rightPadding)
            }
            return Math.min(widest, Math.max(root.width, root.menuMaximumWidth))
        }
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        onAboutToShow: currentIndex = root.currentIndex

        contentItem: ListView {
            implicitHeight: contentHeight
            model: menu.contentModel
            interactive: contentHeight > height
            clip: true
            currentIndex: menu.currentIndex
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
    }

    Instantiator {
        model: root.entries

        delegate: T.MenuItem {
            id: item

            required property int index
            readonly property bool current: index === root.currentIndex
            readonly property string entrySymbol: root.entrySymbol(index)

            text: root.entryTitle(index)
            implicitWidth: leftPadding + rightPadding + (root.marksCurrent ? 20 : 0)
                           + (entrySymbol !== "" ? root.fontSize + 6 : 0) + label.implicitWidth
            implicitHeight: Math.max(26, implicitContentHeight + topPadding + bottomPadding)
            leftPadding: 8
            rightPadding: 12
            topPadding: 4
            bottomPadding: 4
            Accessible.role: Accessible.MenuItem
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: current
            onTriggered: root.activated(root.entry(index).value)

            background: Rectangle {
                radius: 7
                color: item.highlighted ? KivoPalette.withAlpha(KivoPalette.accent, 0.13) : "transparent"
            }
            contentItem: itemContent

            Row {
                id: itemContent
                spacing: 6

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    visible: root.marksCurrent

                    KivoSymbol {
                        objectName: "currentMark"
                        anchors.fill: parent
                        name: "checkmark"
                        color: KivoPalette.accent
                        size: 12
                        visible: item.current
                    }
                }
                KivoSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: item.entrySymbol
                    color: KivoPalette.primary
                    size: root.fontSize
                    visible: item.entrySymbol !== ""
                }
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, Math.max(0, item.width - item.leftPadding - item.rightPadding
                                                               - (root.marksCurrent ? 20 : 0)
                                                               - (item.entrySymbol !== "" ? root.fontSize + 6 : 0)))
                    text: item.text
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13, item.current ? Font.DemiBold : Font.Normal)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
