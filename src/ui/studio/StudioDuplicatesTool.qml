pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The duplicates tool of the studio page: the search for byte-identical copies in the chosen folder
// of the chosen project (the whole project folder without one), its outcome, and a card for each set
// of copies. The user marks the copy to keep; only then can the group's other copies go to the
// Trash, one at a time. The tool never picks a keeper itself. The page places it and hands it the
// duplicates feature, the view model for the thumbnails and the page.
ColumnLayout {
    id: root

    // For the copies' thumbnails.
    required property KivoViewModel viewModel
    required property DuplicatesFeature duplicatesFeature
    required property StudioPage page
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

    StudioDuplicatesState {
        id: duplicates
        page: root.page
        columns: root.columns
        titleHeight: titleProbe.implicitHeight
        sizeLineHeight: sizeProbe.implicitHeight
        copyHeight: copyProbe.implicitHeight
        removalHeight: copyProbe.removalHeight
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
    // its copies. Cards that scroll away are deleted with their pictures. Each group's place and the
    // area's height come from the heights of a card's parts (measured once, below), never from the
    // cards made so far, so scrolling cannot move what it is scrolling over.
    Item {
        id: groupArea
        objectName: "groupArea"

        // Within this much of the shown part a group gets its card.
        readonly property real margin: 200
        // The part of the area the pane shows, in the area's coordinates and widened by the margin;
        // all of it without a pane, none while the tool is hidden behind another. Both ends come from
        // one reading, and go to the cards in one call: ends followed apart would, on a jump, span
        // everything between the old band and the new for a moment, and make a card for each group in
        // it.
        readonly property var band: {
            if (!groupArea.visible)
                return [0, 0]
            if (!root.viewport)
                return [-margin, height + margin]
            // Read so that the band also follows what moves the area under the pane besides
            // scrolling: the pane's layout and the area's own place.
            root.viewport.contentHeight
            root.y
            groupArea.y
            const top = root.viewport.contentY - groupArea.mapToItem(root.viewport.contentItem, 0, 0).y
            return [top - margin, top + root.viewport.height + margin]
        }
        onBandChanged: duplicates.cards.show(band[0], band[1])
        Component.onCompleted: duplicates.cards.show(band[0], band[1])

        Layout.fillWidth: true
        implicitHeight: duplicates.cards.height
        visible: duplicates.groups.count > 0

        // Never shown: measure the parts of a card, which take the same height whatever they show.
        Text {
            id: titleProbe
            visible: false
            text: "2 tệp giống hệt"
            textFormat: Text.PlainText
            font: KivoFonts.plain(13, Font.DemiBold)
        }
        Text {
            id: sizeProbe
            visible: false
            text: "1 KB mỗi bản"
            textFormat: Text.PlainText
            font: KivoFonts.caption()
        }
        StudioDuplicateCopy {
            id: copyProbe
            visible: false
            width: root.cardWidth
            copy: ({ id: "", name: "", folder: "", record: ({}) })
        }

        Repeater {
            objectName: "groups"
            model: duplicates.cards.rows

            delegate: Rectangle {
                id: group

                required property string id
                required property string title
                required property string sizeText
                required property var files
                required property string keeper
                required property bool keeperChosen
                required property real offset
                required property real extent
                // Taken from the row's files, so that a card on its way out keeps what it showed.
                readonly property var copies: group.files

                objectName: "group_" + group.id
                y: group.offset
                width: groupArea.width
                height: group.extent
                radius: 18
                color: KivoPalette.withAlpha(KivoPalette.mint, 0.08)

                Column {
                    id: groupColumn
                    objectName: "groupColumn"
                    x: 16
                    y: 16
                    width: group.width - 32
                    spacing: 12

                    Text {
                        objectName: "groupTitle"
                        width: parent.width
                        height: duplicates.titleHeight
                        text: group.title
                        textFormat: Text.PlainText
                        color: KivoPalette.ink
                        font: titleProbe.font
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "groupSize"
                        width: parent.width
                        height: duplicates.sizeLineHeight
                        visible: group.sizeText !== ""
                        text: group.sizeText
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: sizeProbe.font
                        elide: Text.ElideRight
                    }
                    Grid {
                        columns: root.columns
                        rowSpacing: 14
                        columnSpacing: 14

                        Repeater {
                            model: group.copies

                            delegate: StudioDuplicateCopy {
                                id: card

                                required property var modelData

                                width: root.cardWidth
                                copy: card.modelData
                                viewModel: root.viewModel
                                kept: group.keeper === card.modelData.id
                                removable: duplicates.removable.contains(card.modelData.id)
                                removalRoom: group.keeperChosen
                                onKeepRequested: duplicates.keep(group.id, card.modelData.id)
                                onRemovalRequested: duplicates.trash(group.id, card.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
