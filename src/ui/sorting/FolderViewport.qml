pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivo

// The sorting page's folder shelf: the trash target on top, then a scrolled column with the header,
// the search field once there are many projects, the grid of project tiles and the text of an empty
// shelf. It only shows the state of the shelf and of the trash target and runs their actions; where
// a dragged card lands is decided by the page from the frames below. The shelf scrolls by the wheel and the scroll bar, never by a
// drag, so a card dragged over it moves nothing, and to the top of a tile the page asks for; at its
// ends the wheel scrolls the page.
//
// From the keyboard the tiles are one stop, however many there are: Tab reaches the current tile
// and the arrows move between tiles, the shelf scrolling to the one with the focus. The page places
// that stop: in the window's Tab order after the card, or, with `tabAfter`, at that item's place
// (after the review button), so that the card and its review come before a long shelf.
Item {
    id: root

    required property SortingShelf shelf
    required property SortingTrash trash
    required property bool reduceMotion
    property bool busy: false
    // The item that stands for the tiles in the window's Tab order, out of the shelf's own place;
    // null: in that place.
    property Item tabAfter: null
    // The page's wheel, which takes the turns the shelf cannot follow at its ends.
    property KivoWheelScroll pageWheel: null
    // The tile that Tab reaches: the last one the keyboard chose, kept within the shelf.
    property int currentTile: 0
    readonly property int tileCount: tiles.count
    readonly property Item tabStop: tiles.count > 0 ? tiles.itemAt(Math.min(currentTile, tiles.count - 1)) : null

    // The shown part of each tile in `target`'s coordinates: {id, rect}. Only what the scroller
    // shows counts: a tile scrolled behind the trash target or past an edge is left out, and one cut
    // by an edge reports its shown part. Otherwise a row scrolled up behind the trash target still
    // read as shown, and the shelf's auto-scroll kept asking for the same row and stopped after one.
    function tileFrames(target: Item): var {
        const view = scroller.mapToItem(target, 0, 0, scroller.width, scroller.height)
        const frames = []
        for (let index = 0; index < tiles.count; ++index) {
            const tile = tiles.itemAt(index)
            if (!tile)
                continue
            const rect = tile.mapToItem(target, 0, 0, tile.width, tile.height)
            const left = Math.max(rect.x, view.x)
            const top = Math.max(rect.y, view.y)
            const right = Math.min(rect.x + rect.width, view.x + view.width)
            const bottom = Math.min(rect.y + rect.height, view.y + view.height)
            if (right > left && bottom > top)
                frames.push({ id: tile.objectName, rect: Qt.rect(left, top, right - left, bottom - top) })
        }
        return frames
    }
    // The whole shelf's frame, the trash target included, and the trash target's.
    function frame(target: Item): rect {
        return mapToItem(target, 0, 0, width, height)
    }
    function trashFrame(target: Item): rect {
        return trashPill.mapToItem(target, 0, 0, trashPill.width, trashPill.height)
    }
    // Brings the tile of project `id` to the top of the visible part, within the content.
    function scrollToTile(id: string) {
        for (let index = 0; index < tiles.count; ++index) {
            const tile = tiles.itemAt(index)
            if (!tile || tile.objectName !== id)
                continue
            const bottom = Math.max(0, scroller.contentHeight - scroller.height)
            const target = Math.max(0, Math.min(bottom, shelfColumn.topPadding + grid.y + tile.y))
            scrollAnimation.stop()
            if (root.reduceMotion) {
                scroller.contentY = target
            } else {
                scrollAnimation.to = target
                scrollAnimation.start()
            }
            return
        }
    }

    // Gives the tile at `index` the keyboard's focus; the window's focus reveal scrolls it into view.
    function focusTile(index: int) {
        if (tiles.count === 0)
            return
        currentTile = Math.max(0, Math.min(tiles.count - 1, index))
        const tile = tiles.itemAt(currentTile)
        if (tile)
            tile.forceActiveFocus(Qt.TabFocusReason)
    }
    // The arrows inside the shelf, by `columns` a row; Tab and Shift+Tab leave it.
    function moveFocus(event: KeyEvent, index: int) {
        const columns = Math.max(1, grid.columns)
        let next = -1
        switch (event.key) {
        case Qt.Key_Left: next = index - 1; break
        case Qt.Key_Right: next = index + 1; break
        case Qt.Key_Up: next = index - columns; break
        case Qt.Key_Down: next = index + columns; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = tiles.count - 1; break
        default: return
        }
        event.accepted = true
        if (next >= 0 && next < tiles.count)
            focusTile(next)
    }
    function leave(event: KeyEvent) {
        if (root.tabAfter === null || (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab))
            return
        event.accepted = true
        const backwards = event.key === Qt.Key_Backtab || (event.modifiers & Qt.ShiftModifier)
        const next = root.tabAfter.nextItemInFocusChain(!backwards)
        if (next)
            next.forceActiveFocus(backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason)
    }

    objectName: "folderViewport"
    implicitHeight: 160
    onTileCountChanged: currentTile = Math.max(0, Math.min(currentTile, tileCount - 1))

    Connections {
        target: root.shelf
        function onScrollTargetChanged() {
            root.scrollToTile(root.shelf.scrollTarget)
        }
    }

    KivoTrashPill {
        id: trashPill
        objectName: "trashTarget"
        anchors.top: parent.top
        anchors.topMargin: 3
        anchors.left: parent.left
        anchors.leftMargin: 3
        // The label takes the whole width: the way back has a row of its own.
        width: parent.width - 6
        symbol: "trash.fill"
        text: root.trash.label
        enabled: !root.busy && root.trash.available
        scale: root.trash.hovered && !root.reduceMotion ? 1.04 : 1
        onClicked: root.trash.trashTop()

        Behavior on scale {
            enabled: !root.reduceMotion
            KivoSpring { spring: Motion.page }
        }
        KivoToolTip {
            objectName: "trashHelp"
            text: root.trash.help
        }
    }

    // A file goes to the Trash at once, in a dry run too; the way back sits right under the place it
    // went, where the user is looking, not under the card stage.
    KivoSoftButton {
        id: undoTrash
        objectName: "shelfUndoTrash"
        anchors.top: trashPill.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.leftMargin: 3
        width: parent.width - 6
        visible: root.trash.canUndo
        enabled: !root.busy
        symbol: "arrow.uturn.backward"
        text: "Hoàn tác"
        Accessible.name: "Hoàn tác xóa tệp vừa rồi"
        onClicked: root.trash.undoLastTrash()

        KivoToolTip {
            text: "Hoàn tác xóa tệp vừa rồi"
        }
    }

    Flickable {
        id: scroller
        objectName: "shelfScroller"
        anchors.top: undoTrash.visible ? undoTrash.bottom : trashPill.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        interactive: false
        contentWidth: width
        contentHeight: shelfColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        KivoWheelScroll {
            flickable: scroller
            outer: root.pageWheel
        }
        NumberAnimation {
            id: scrollAnimation
            target: scroller
            property: "contentY"
            duration: 160
            easing.type: Easing.Linear
        }

        T.ScrollBar.vertical: T.ScrollBar {
            id: scrollBar
            objectName: "shelfScrollBar"
            policy: T.ScrollBar.AlwaysOn
            visible: size < 1
            padding: 2
            implicitWidth: 10
            contentItem: Rectangle {
                implicitWidth: 6
                radius: width / 2
                color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
            }
        }

        Column {
            id: shelfColumn
            objectName: "folderShelf"
            width: scroller.width
            padding: 3
            rightPadding: scrollBar.visible ? 13 : 3
            spacing: 12

            readonly property real innerWidth: width - leftPadding - rightPadding

            Text {
                objectName: "shelfHeader"
                text: "Thả vào dự án"
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.rounded(16, Font.Bold)
            }
            KivoSearchField {
                objectName: "projectSearch"
                width: shelfColumn.innerWidth
                visible: root.shelf.showsProjectSearch
                placeholder: "Tìm dự án…"
                text: root.shelf.projectSearch
                onTextChanged: root.shelf.projectSearch = text
            }
            Grid {
                id: grid
                objectName: "folderGrid"
                width: shelfColumn.innerWidth
                columns: root.shelf.columns(width)
                rowSpacing: 10
                columnSpacing: 10

                Repeater {
                    id: tiles
                    model: root.shelf.projects

                    delegate: SortingFolder {
                        id: tile

                        required property string id
                        required property string name
                        required property bool tileEnabled
                        required property int index

                        width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                        projectID: id
                        projectName: name
                        reduceMotion: root.reduceMotion
                        enabled: tileEnabled
                        // Only the current tile is a Tab stop, and only in the window's own order. The
                        // tile with the focus keeps its stop until the focus has left it: Qt refuses to
                        // take the stop from the focused item, and a refused change would leave every
                        // tile the arrows passed a stop of Shift+Tab.
                        focusPolicy: tile.activeFocus || root.tabAfter === null && root.tabStop === tile ? Qt.TabFocus
                                                                                                         : Qt.NoFocus
                        onClicked: root.shelf.choose(projectID)
                        onActiveFocusChanged: {
                            if (activeFocus)
                                root.currentTile = index
                        }
                        Keys.onPressed: event => {
                            root.moveFocus(event, index)
                            if (!event.accepted)
                                root.leave(event)
                        }
                    }
                }
            }
            Text {
                objectName: "shelfEmpty"
                width: shelfColumn.innerWidth
                visible: tiles.count === 0
                text: root.shelf.shelfEmptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
            }
        }
    }
}
