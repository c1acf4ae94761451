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
// The grid makes tiles only for the rows within a row of the part it shows, however many projects
// there are. Its rows are placed by arithmetic, never by measuring the tiles as they are made: every
// row is as tall as a tile with a two-line name, the suggested tile's row taller by its caption.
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
    // The position of the tile that Tab reaches: the last one the keyboard chose, kept within the shelf.
    property int currentTile: 0
    readonly property int tileCount: root.shelf.projects.count
    // The current tile, or, when it is not made (scrolled far away), the first tile shown.
    readonly property Item tabStop: {
        tiles.made
        return root.madeTile(root.currentTile) ?? root.madeTile(grid.firstShownRow * grid.columns)
    }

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
    // The tile made for `position` of the shelf's projects, or null.
    function madeTile(position: int): Item {
        for (let index = 0; index < tiles.count; ++index) {
            const tile = tiles.itemAt(index) as SortingFolder
            if (tile && tile.position === position)
                return tile
        }
        return null
    }
    // Where the row of the tile at `position` begins in the scroller's content.
    function rowContentY(position: int): real {
        return shelfColumn.topPadding + grid.y + grid.rowTop(Math.floor(position / grid.columns))
    }
    // Brings the tile of project `id` to the top of the visible part, within the content.
    function scrollToTile(id: string) {
        const position = root.shelf.projects.indexOf(id)
        if (position < 0)
            return
        const bottom = Math.max(0, scroller.contentHeight - scroller.height)
        const target = Math.max(0, Math.min(bottom, rowContentY(position)))
        scrollAnimation.stop()
        if (root.reduceMotion) {
            scroller.contentY = target
        } else {
            scrollAnimation.to = target
            scrollAnimation.start()
        }
    }

    // Gives the tile at `position` the keyboard's focus. Its row is scrolled into view first, the
    // least distance, so that its tile is made; the window's focus reveal then shows it whole.
    function focusTile(position: int) {
        if (tileCount === 0)
            return
        currentTile = Math.max(0, Math.min(tileCount - 1, position))
        const top = rowContentY(currentTile)
        const bottom = top + grid.rowHeight(Math.floor(currentTile / grid.columns))
        const shown = Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                           Math.min(top, Math.max(scroller.contentY, bottom - scroller.height))))
        if (shown !== scroller.contentY) {
            scrollAnimation.stop()
            scroller.contentY = shown
        }
        const tile = madeTile(currentTile)
        if (tile)
            tile.forceActiveFocus(Qt.TabFocusReason)
    }
    // The arrows inside the shelf, by `columns` a row; Tab and Shift+Tab leave it.
    function moveFocus(event: KeyEvent, position: int) {
        const columns = grid.columns
        let next = -1
        switch (event.key) {
        case Qt.Key_Left: next = position - 1; break
        case Qt.Key_Right: next = position + 1; break
        case Qt.Key_Up: next = position - columns; break
        case Qt.Key_Down: next = position + columns; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = tileCount - 1; break
        default: return
        }
        event.accepted = true
        if (next >= 0 && next < tileCount)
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
        // A shelf that grew shorter (a search, projects gone) keeps its end in view.
        onContentHeightChanged: {
            const bottom = Math.max(0, contentHeight - height)
            if (contentY > bottom)
                contentY = bottom
        }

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

        T.ScrollBar.vertical: KivoScrollBar {
            id: scrollBar
            objectName: "shelfScrollBar"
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
            Item {
                id: grid
                objectName: "folderGrid"

                readonly property int columns: root.shelf.columns(width)
                readonly property real tileWidth: (width - (columns - 1) * 10) / columns
                readonly property int rows: Math.ceil(root.tileCount / columns)
                // A row's height, and what the suggested tile's caption adds to its row.
                readonly property real pitch: twoLines.implicitHeight + 10
                readonly property real captionRoom: suggestedTwoLines.implicitHeight - twoLines.implicitHeight
                readonly property int suggestedRow: root.shelf.suggestedPosition < 0
                                                    ? -1 : Math.floor(root.shelf.suggestedPosition / columns)
                // The part of the grid the scroller shows, in the grid's coordinates.
                readonly property real shownTop: scroller.contentY - shelfColumn.topPadding - y
                readonly property int firstShownRow: rowAt(Math.max(0, shownTop))
                // The tiles to make: those of the rows shown and of one more row on either side.
                readonly property point madeRange: {
                    if (rows === 0)
                        return Qt.point(0, 0)
                    const first = rowAt(shownTop - pitch)
                    const last = rowAt(shownTop + scroller.height + pitch)
                    return Qt.point(first * columns, (last - first + 1) * columns)
                }

                function rowTop(row: int): real {
                    return row * pitch + (suggestedRow >= 0 && row > suggestedRow ? captionRoom : 0)
                }
                function rowHeight(row: int): real {
                    return pitch - 10 + (row === suggestedRow ? captionRoom : 0)
                }
                // The row at `at` points from the grid's top, within the rows there are.
                function rowAt(at: real): int {
                    let row = Math.floor(at / pitch)
                    if (suggestedRow >= 0 && row > suggestedRow)
                        row = Math.max(suggestedRow, Math.floor((at - captionRoom) / pitch))
                    return Math.max(0, Math.min(rows - 1, row))
                }

                width: shelfColumn.innerWidth
                implicitHeight: rows > 0 ? rowTop(rows) - 10 : 0
                onMadeRangeChanged: root.shelf.showTiles(madeRange.x, madeRange.y)
                Component.onCompleted: root.shelf.showTiles(madeRange.x, madeRange.y)

                // Measure the rows; never shown, so they draw and load nothing.
                SortingFolder {
                    id: twoLines
                    visible: false
                    width: grid.tileWidth
                    projectID: ""
                    projectName: "M\nM"
                    folderColor: ""
                    selected: false
                    targeted: false
                    reduceMotion: true
                }
                SortingFolder {
                    id: suggestedTwoLines
                    visible: false
                    width: grid.tileWidth
                    projectID: ""
                    projectName: "M\nM"
                    folderColor: ""
                    selected: true
                    targeted: false
                    reduceMotion: true
                }

                Repeater {
                    id: tiles

                    // Counts the tiles made and let go, for what follows which ones are made.
                    property int made: 0

                    model: root.shelf.tiles
                    onItemAdded: ++made
                    onItemRemoved: ++made

                    delegate: SortingFolder {
                        id: tile

                        required property string id
                        required property string name
                        required property bool tileEnabled
                        required position

                        x: (position % grid.columns) * (grid.tileWidth + 10)
                        y: grid.rowTop(Math.floor(position / grid.columns))
                        width: grid.tileWidth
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
                                root.currentTile = position
                        }
                        Keys.onPressed: event => {
                            root.moveFocus(event, position)
                            if (!event.accepted)
                                root.leave(event)
                        }
                    }
                }
            }
            Text {
                objectName: "shelfEmpty"
                width: shelfColumn.innerWidth
                visible: root.tileCount === 0
                text: root.shelf.shelfEmptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
            }
        }
    }
}
