pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// A file grid of the studio page: the header (select all, the smart rename of the selection, the
// count), a notice for an empty list, a tile for each of the first 300 files and a notice when there
// are more. Select all covers every file of the list, also those without a tile.
//
// The list is the page's filtered files (`source: "filtered"`) or any `records` (FileRecord values).
// The grid sits in the page's scrolling pane; given that pane as `viewport`, it makes a tile only
// when its row comes near the visible part, so only tiles on screen ask for thumbnails.
//     StudioFileGrid {
//         viewModel: root.viewModel
//         page: root.page
//         files: root.files
//         source: "filtered"
//         selectable: true
//         viewport: root.viewport
//     }
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPage page
    required property StudioFiles files
    // Tiles with check boxes, select all and the smart rename.
    property bool selectable: false
    property alias source: gridState.source
    property alias records: gridState.records
    property Flickable viewport: null
    readonly property alias gridState: gridState

    // The adaptive columns: as many of at least 115 as fit, 10 apart, each at most 160, centred.
    // The grid's height follows from its width; both are taken only once the surrounding layout has
    // settled the width, since a layout does not hear of a height that changes while it arranges.
    property int columns: 1
    property real tileWidth: 115
    property real tileHeight: probe.implicitHeight
    function measure() {
        columns = Math.max(1, Math.floor((width + 10) / 125))
        tileWidth = Math.max(0, Math.min(160, (width - (columns - 1) * 10) / columns))
        tileHeight = probe.implicitHeight
    }
    onWidthChanged: measureLater.restart()
    readonly property int tileRows: Math.ceil(gridState.tileCount / columns)
    // The part of the grid area the viewport shows, in the area's coordinates; all of it without one.
    readonly property real shownTop: {
        if (!viewport)
            return 0
        // Read so that the binding also follows what moves the grid under the viewport besides
        // scrolling: the pane's layout and the grid's own place.
        viewport.contentHeight
        root.y
        tiles.y
        return viewport.contentY - tiles.mapToItem(viewport.contentItem, 0, 0).y
    }
    readonly property real shownBottom: viewport ? shownTop + viewport.height : tiles.height

    // How many tiles exist now (the others wait for their rows to come into view).
    function builtTiles() {
        const items = tileView.contentItem.children
        let built = 0
        for (let i = 0; i < items.length; ++i) {
            if (items[i].objectName.startsWith("tile_") && items[i].visible)
                ++built
        }
        return built
    }

    objectName: "StudioFileGrid"
    spacing: 8

    Timer {
        id: measureLater
        interval: 0
        onTriggered: root.measure()
    }

    StudioFileGridState {
        id: gridState
        page: root.page
    }

    RowLayout {
        objectName: "gridHeader"
        Layout.fillWidth: true

        KivoAdaptivePill {
            objectName: "selectAllButton"
            visible: root.selectable
            compact: true
            enabled: gridState.count > 0
            text: gridState.allSelected ? "Bỏ chọn tất cả" : "Chọn tất cả"
            onClicked: gridState.toggleAll()
        }
        KivoAdaptivePill {
            objectName: "smartRenameButton"
            visible: root.selectable && !!root.files && root.files.selectionCount > 0
                     && root.page.projectID !== ""
            compact: true
            primary: true
            enabled: !root.viewModel.busy
            text: "Tên (" + (root.files ? root.files.selectionCount : 0) + ")"
            symbol: "wand.and.stars"
            onClicked: root.files.smartRename()

            KivoToolTip {
                text: "Gợi ý đổi tên cho các tệp đã chọn"
            }
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "gridCount"
            text: root.selectable ? gridState.selectedCount + "/" + gridState.count : gridState.count + " tệp"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.caption()
            maximumLineCount: 1

            KivoToolTip {
                text: "Số tệp đã chọn / số tệp đang hiện"
            }
        }
    }

    Row {
        objectName: "emptyNotice"
        Layout.topMargin: 30
        Layout.bottomMargin: 30
        Layout.alignment: Qt.AlignHCenter
        visible: gridState.count === 0
        spacing: 6

        KivoSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "tray"
            color: KivoPalette.secondary
            size: 14
        }
        Text {
            text: "Chưa có tệp ở đây"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(13)
        }
    }

    Item {
        id: tiles
        objectName: "tiles"
        Layout.fillWidth: true
        implicitHeight: root.tileRows > 0 ? root.tileRows * (root.tileHeight + 12) - 12 : 0
        visible: gridState.tileCount > 0

        // Measures a tile at the grid's width; never shown, so it loads no thumbnail.
        FileIconTile {
            id: probe
            visible: false
            width: root.tileWidth
            onImplicitHeightChanged: measureLater.restart()
            file: ({ name: "", fileExtension: "", path: "", size: 0, folder: "" })
        }

        // A grid only as tall as the part of the area within one row of the visible part, scrolled
        // along with it: the view makes tiles for that part alone, and none while the grid is hidden
        // (a studio tool behind another still lies under the pane that scrolls) or the visible part
        // is more than a row away.
        GridView {
            id: tileView
            objectName: "tileView"

            readonly property real rowHeight: root.tileHeight + 12
            // Scrolled with the pane around it, never on its own: the keys' focus is shown by
            // scrolling the pane (see KivoFocusReveal).
            readonly property bool followsOuterArea: true

            x: (tiles.width - (root.columns * root.tileWidth + (root.columns - 1) * 10)) / 2
            y: Math.max(0, Math.min(root.shownTop - rowHeight, tiles.height))
            width: root.columns * cellWidth
            height: Math.max(0, Math.min(root.shownBottom + rowHeight, tiles.height) - y)
            contentY: y
            cellWidth: root.tileWidth + 10
            cellHeight: rowHeight
            cacheBuffer: 0
            interactive: false
            currentIndex: -1
            // No rows while hidden or out of reach: even a view with no height makes one, and a list
            // of many open groups would keep a row of tiles for each.
            model: tiles.visible && height > 0 ? gridState.rows : null

            delegate: FileIconTile {
                id: tile

                required property var model

                objectName: "tile_" + model.id
                width: root.tileWidth
                file: model
                viewModel: root.viewModel
                focused: model.focused
                selectable: root.selectable
                selected: model.selected
                onSelectionWritten: checked => gridState.setChecked(tile.model.id, checked)
                onOpened: gridState.open(tile.model.id)
            }
        }
    }

    Text {
        objectName: "capNotice"
        Layout.fillWidth: true
        visible: gridState.count > 300
        text: "Hiện 300 tệp đầu; Chọn tất cả áp dụng cho cả " + gridState.count + " tệp đã lọc."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.caption()
        wrapMode: Text.WordWrap
    }
}
