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
    required property StudioPage page
    required property StudioCollections collections
    required property StudioFiles files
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
            text: root.collections.collectionName
            onTextEdited: root.collections.collectionName = text
        }
        KivoSoftButton {
            objectName: "createCollection"
            text: "Tạo"
            enabled: root.collections.collectionNameReady
            onClicked: root.collections.createCollection()
        }
    }

    KivoMenuButton {
        objectName: "collectionPicker"
        bordered: true
        label: "Bộ sưu tập"
        entries: {
            const list = [{ value: "", title: "Chọn bộ sưu tập" }]
            const collections = root.collections.collections
            for (let i = 0; i < collections.count; ++i) {
                const collection = collections.get(i)
                list.push({ value: collection.id, title: collection.name })
            }
            return list
        }
        value: root.collections.collectionID
        onActivated: value => root.collections.collectionID = value
    }

    RowLayout {
        objectName: "collectionActions"
        Layout.fillWidth: true
        visible: root.collections.hasCollection
        spacing: 10

        KivoSoftButton {
            objectName: "addLinks"
            text: "Thêm liên kết đã chọn (" + root.files.selectionCount + ")"
            symbol: "plus.circle.fill"
            enabled: root.files.selectionCount > 0
            onClicked: root.collections.addLinks()
        }
        KivoSoftButton {
            objectName: "removeCollection"
            text: "Gỡ bộ sưu tập"
            symbol: "trash"
            onClicked: root.collections.removeCollection()
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Flow {
        objectName: "links"
        Layout.fillWidth: true
        visible: root.collections.hasCollection && links.count > 0
        spacing: 12

        Repeater {
            id: links
            model: root.collections.hasCollection ? root.collections.links : []

            delegate: Column {
                id: link

                required property var model

                objectName: "link_" + model.id
                width: root.linkWidth
                spacing: 8

                FileIconTile {
                    objectName: "linkTile"
                    width: parent.width
                    file: link.model
                    viewModel: root.viewModel
                    focused: link.model.focused
                    onOpened: root.collections.openLink(link.model.id)
                }
                KivoCapsuleButton {
                    objectName: "removeLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Gỡ liên kết"
                    fontSize: KivoFonts.caption().pixelSize
                    fontWeight: Font.Normal
                    capsuleVerticalPadding: 4
                    minimumHeight: 24
                    onClicked: root.collections.removeLink(link.model.id)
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
            files: root.files
        }
    }

    StudioFileGrid {
        objectName: "referencesGrid"
        Layout.fillWidth: true
        viewModel: root.viewModel
        page: root.page
        files: root.files
        source: "filtered"
        selectable: true
        viewport: root.viewport
    }
}
