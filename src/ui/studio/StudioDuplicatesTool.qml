pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The duplicates tool of the studio page: the search for byte-identical copies in the chosen folder
// of the chosen project (the whole project folder without one), its outcome, and a card for each set
// of copies. The user marks the copy to keep; only then can the group's other copies go to the
// Trash, one at a time. The tool never picks a keeper itself. The page places it and hands it the
// duplicates feature, the view model for the thumbnails, the page and its files.
ColumnLayout {
    id: root

    // For the copies' thumbnails.
    required property KivoViewModel viewModel
    required property DuplicatesFeature duplicatesFeature
    required property StudioPage page
    required property StudioFiles files
    // The page's scrolling pane: only the groups near its visible part get a card.
    property Flickable viewport: null
    readonly property alias duplicates: duplicates

    // The adaptive file columns inside a group card: as many of at least 200 as fit, 14 apart, each at
    // most 340, from the left.
    readonly property real groupInnerWidth: width - 32
    readonly property int columns: Math.max(1, Math.floor((groupInnerWidth + 14) / 214))
    readonly property real cardWidth: Math.max(0, Math.min(340, (groupInnerWidth - (columns - 1) * 14) / columns))

    objectName: "StudioDuplicatesTool"
    spacing: 16

    StudioDuplicatesModel {
        id: duplicates
        page: root.page
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Text {
            text: "Trùng nội dung"
            textFormat: Text.PlainText
            color: KivoPalette.ink
            font: KivoFonts.rounded(17, Font.Bold)
            Accessible.role: Accessible.Heading
        }
        Item {
            Layout.fillWidth: true
        }
        KivoBusyIndicator {
            objectName: "searchIndicator"
            running: root.duplicatesFeature.busy
            size: 16
        }
        KivoSoftButton {
            objectName: "stopButton"
            visible: root.duplicatesFeature.busy
            text: "Dừng"
            onClicked: duplicates.stop()
        }
        KivoPrimaryButton {
            objectName: "searchButton"
            visible: !root.duplicatesFeature.busy
            enabled: duplicates.canSearch
            text: "So sánh tệp"
            onClicked: duplicates.search()
        }
    }
    Text {
        objectName: "explanation"
        Layout.fillWidth: true
        text: duplicates.explanation
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(12)
        wrapMode: Text.WordWrap
    }
    KivoSelectableText {
        objectName: "notice"
        Layout.fillWidth: true
        visible: duplicates.notice.shown
        text: duplicates.notice.text
        color: KivoPalette.secondary
        font: KivoFonts.plain(12)
    }

    // The cards, in an area as tall as all of them, made only for the groups near the part of the
    // area the pane shows: a search can find hundreds of groups, and a card holds the thumbnails of
    // its copies. Cards that scroll away are deleted with their pictures.
    Item {
        id: groupArea
        objectName: "groupArea"
        Layout.fillWidth: true
        implicitHeight: duplicates.groups.count > 0 ? groupView.contentHeight : 0
        visible: duplicates.groups.count > 0

        // The part of the area the pane shows, in the area's coordinates; all of it without a pane.
        readonly property real shownTop: {
            if (!root.viewport)
                return 0
            // Read so that the binding also follows what moves the area under the pane besides
            // scrolling: the pane's layout and the area's own place.
            root.viewport.contentHeight
            root.y
            groupArea.y
            return root.viewport.contentY - groupArea.mapToItem(root.viewport.contentItem, 0, 0).y
        }
        readonly property real shownBottom: root.viewport ? shownTop + root.viewport.height : height

        // A list only as tall as the shown part and a margin, scrolled along with it.
        ListView {
            id: groupView
            objectName: "groups"

            readonly property real margin: 200

            width: groupArea.width
            y: Math.max(0, Math.min(groupArea.shownTop - margin, groupArea.height))
            height: Math.max(0, Math.min(groupArea.shownBottom + margin, groupArea.height) - y)
            contentY: originY + y
            spacing: 16
            cacheBuffer: 0
            interactive: false
            currentIndex: -1
            model: duplicates.groups

            delegate: Rectangle {
                id: group

                required property string id
                required property string title
                required property string sizeText
                required property var files
                // Taken from the row's files, so that a card on its way out keeps what it showed.
                readonly property var copies: group.files

                objectName: "group_" + group.id
                width: ListView.view ? ListView.view.width : 0
                implicitHeight: groupColumn.implicitHeight + 32
                height: implicitHeight
                radius: 18
                color: KivoPalette.withAlpha(KivoPalette.mint, 0.08)

                ColumnLayout {
                    id: groupColumn
                    x: 16
                    y: 16
                    width: group.width - 32
                    spacing: 12

                    Text {
                        objectName: "groupTitle"
                        Layout.fillWidth: true
                        text: group.title
                        textFormat: Text.PlainText
                        color: KivoPalette.ink
                        font: KivoFonts.plain(13, Font.DemiBold)
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        objectName: "groupSize"
                        visible: group.sizeText !== ""
                        text: group.sizeText
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.caption()
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 14

                        Repeater {
                            model: group.copies

                            delegate: CalmSurface {
                                id: card

                                required property var modelData
                                readonly property string fileID: modelData.id
                                readonly property bool kept: root.files.keepers.keeperOf(group.id) === fileID

                                objectName: "copy_" + fileID
                                width: root.cardWidth
                                padding: 14

                                ColumnLayout {
                                    width: card.availableWidth
                                    spacing: 9

                                    LazyThumbnail {
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: 160
                                        file: card.modelData.record
                                        viewModel: root.viewModel
                                        compact: true
                                        cropToFill: false
                                        pixelSize: 320
                                    }
                                    KivoNameText {
                                        objectName: "copyName"
                                        Layout.fillWidth: true
                                        text: card.modelData.name
                                        lines: 2
                                        color: KivoPalette.ink
                                        font: KivoFonts.plain(13, Font.DemiBold)
                                    }
                                    // Cut in its middle: copies of one file differ most often near the
                                    // end of their folders' paths, which a cut after two lines hid.
                                    KivoSelectableText {
                                        objectName: "copyFolder"
                                        Layout.fillWidth: true
                                        text: card.modelData.folder
                                        elidesName: true
                                        color: KivoPalette.secondary
                                        font: KivoFonts.caption()
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                    }
                                    KivoSoftButton {
                                        objectName: "keepButton"
                                        text: card.kept ? "Bản đang giữ" : "Giữ bản này"
                                        symbol: card.kept ? "checkmark.circle.fill" : "circle"
                                        onClicked: duplicates.keep(group.id, card.fileID)
                                    }
                                    KivoTrashPill {
                                        objectName: "removeButton"
                                        visible: duplicates.removable.contains(card.fileID)
                                        text: "Xóa bản thừa"
                                        symbol: "trash"
                                        onClicked: duplicates.trash(group.id, card.fileID)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
