pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// One copy's card in a duplicate group: its thumbnail, its name, its folder, the keep button and, when
// the copy may go, the removal button. Every part has a fixed height, so all cards are as tall as one
// the duplicates tool measures once, whatever the names and folders: the tool places its groups by
// arithmetic and never by cards it made. Once the group has a keeper (`removalRoom`) every card keeps
// the removal button's room, so that the cards of a row line up.
CalmSurface {
    id: root

    // A row of the group's `files` (ViewRows::fileRecord with its `folder`).
    required property var copy
    // For the thumbnail.
    property KivoViewModel viewModel: null
    property bool kept: false
    property bool removable: false
    property bool removalRoom: false
    // What the removal button's room adds to the card.
    readonly property real removalHeight: removeButton.implicitHeight + column.spacing

    signal keepRequested
    signal removalRequested

    objectName: "copy_" + root.copy.id
    padding: 14
    implicitHeight: topPadding + bottomPadding + column.fixedHeight + (removalRoom ? removalHeight : 0)

    ColumnLayout {
        id: column

        // The thumbnail, two lines of the name, two of the folder and the keep button, spaced.
        readonly property real fixedHeight: 160 + nameBox.height + folderBox.height + keepButton.implicitHeight
                                            + 3 * spacing

        width: root.availableWidth
        spacing: 9

        LazyThumbnail {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            file: root.copy.record
            viewModel: root.viewModel
            compact: true
            cropToFill: false
            pixelSize: 320
        }
        Item {
            id: nameBox
            Layout.fillWidth: true
            Layout.preferredHeight: height
            height: Math.ceil(2 * nameMetrics.lineSpacing)

            KivoNameText {
                objectName: "copyName"
                width: parent.width
                text: root.copy.name
                lines: 2
                color: KivoPalette.ink
                font: nameMetrics.font
            }
            FontMetrics {
                id: nameMetrics
                font: KivoFonts.plain(13, Font.DemiBold)
            }
        }
        // Cut in its middle: copies of one file differ most often near the end of their folders'
        // paths, which a cut after two lines hid.
        Item {
            id: folderBox
            Layout.fillWidth: true
            Layout.preferredHeight: height
            height: Math.ceil(2 * folderMetrics.lineSpacing)

            KivoSelectableText {
                objectName: "copyFolder"
                width: parent.width
                text: root.copy.folder
                elidesName: true
                color: KivoPalette.secondary
                font: folderMetrics.font
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            FontMetrics {
                id: folderMetrics
                font: KivoFonts.caption()
            }
        }
        KivoSoftButton {
            id: keepButton
            objectName: "keepButton"
            text: root.kept ? "Bản đang giữ" : "Giữ bản này"
            symbol: root.kept ? "checkmark.circle.fill" : "circle"
            onClicked: root.keepRequested()
        }
        KivoTrashPill {
            id: removeButton
            objectName: "removeButton"
            visible: root.removable
            text: "Xóa bản thừa"
            symbol: "trash"
            onClicked: root.removalRequested()
        }
    }
}
