pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The references tool: named collections of links to files. From the top: the note, a new
// collection's name with "Tạo", the collection picker, the chosen collection's two actions and its
// links, then the filter bar and the grid of the page's files, where the user ticks what to link.
// Everything is read from the studio document each time it is drawn; the page makes every change.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPageState pageState
    property Flickable viewport: null

    // The links' adaptive columns: as many of at least 140 as fit, 12 apart, each at most 180.
    readonly property int linkColumns: Math.max(1, Math.floor((width + 12) / 152))
    readonly property real linkWidth: Math.max(0, Math.min(180, (width - (linkColumns - 1) * 12) / linkColumns))

    objectName: "StudioReferences"
    spacing: 14

    Text {
        objectName: "referencesNote"
        Layout.fillWidth: true
        text: "Bộ sưu tập chỉ lưu liên kết, giữ nguyên tệp gốc."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(13)
        wrapMode: Text.WordWrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        KivoTextField {
            objectName: "collectionName"
            Layout.fillWidth: true
            placeholderText: "Tên bộ sưu tập"
            text: root.pageState.collectionName
            onTextEdited: root.pageState.collectionName = text
        }
        KivoSoftButton {
            objectName: "createCollection"
            text: "Tạo"
            enabled: root.pageState.collectionNameReady
            onClicked: root.pageState.createCollection()
        }
    }

    KivoMenuButton {
        objectName: "collectionPicker"
        bordered: true
        label: "Bộ sưu tập"
        entries: {
            const list = [{ value: "", title: "Chọn bộ sưu tập" }]
            const collections = root.pageState.collections
            for (let i = 0; i < collections.length; ++i)
                list.push({ value: collections[i].id, title: collections[i].name })
            return list
        }
        value: root.pageState.collectionID
        onActivated: value => root.pageState.collectionID = value
    }

    RowLayout {
        objectName: "collectionActions"
        Layout.fillWidth: true
        visible: root.pageState.hasCollection
        spacing: 10

        KivoSoftButton {
            objectName: "addLinks"
            text: "Thêm liên kết đã chọn (" + root.pageState.selectionCount + ")"
            symbol: "plus.circle.fill"
            enabled: root.pageState.selectionCount > 0
            onClicked: root.pageState.addLinks()
        }
        KivoSoftButton {
            objectName: "removeCollection"
            text: "Gỡ bộ sưu tập"
            symbol: "trash"
            onClicked: root.pageState.removeCollection()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Flow {
        objectName: "links"
        Layout.fillWidth: true
        visible: root.pageState.hasCollection && links.count > 0
        spacing: 12

        Repeater {
            id: links
            model: root.pageState.hasCollection ? root.pageState.links : []

            delegate: Column {
                id: link

                required property var modelData

                objectName: "link_" + modelData.id
                width: root.linkWidth
                spacing: 8

                FileIconTile {
                    objectName: "linkTile"
                    width: parent.width
                    file: link.modelData
                    viewModel: root.viewModel
                    focused: link.modelData.focused
                    onOpened: root.pageState.openLink(link.modelData.id)
                }
                KivoCapsuleButton {
                    objectName: "removeLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Gỡ liên kết"
                    fontSize: KivoFonts.caption().pixelSize
                    fontWeight: Font.Normal
                    capsuleVerticalPadding: 4
                    minimumHeight: 24
                    onClicked: root.pageState.removeLink(link.modelData.id)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        StudioFilters {
            objectName: "filters"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            pageState: root.pageState
        }
    }

    StudioFileGrid {
        objectName: "referencesGrid"
        Layout.fillWidth: true
        viewModel: root.viewModel
        pageState: root.pageState
        source: "filtered"
        selectable: true
        viewport: root.viewport
    }
}
