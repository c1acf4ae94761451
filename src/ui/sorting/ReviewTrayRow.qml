pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// One staged operation in the review tray: the file's name, for a move its name editor, where it
// goes ("→ 📁 Alpha/Working/" and the new name), the check's issue in red when there is one (for an
// undo whose file a later batch took, the way to undo that batch first; when others are refused for
// the same reason, the way to drop them all), and the button that takes it out of the plan. A row of
// ViewRows::trayCheck.
RowLayout {
    id: root

    required property QuickMoveFeature quickMove
    required property SortingReview review
    required property string id
    required property string type
    required property string sourceName
    required property string destinationName
    required property string destinationPath
    required property string destinationFolder
    required property string issue
    required property string laterBatch
    required property string dropAlikeLabel

    objectName: "reviewRow " + sourceName
    spacing: 10

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4

        KivoNameText {
            objectName: "sourceName"
            Layout.fillWidth: true
            text: root.sourceName
            color: KivoPalette.ink
            font: KivoFonts.plain(12, Font.DemiBold)
        }
        // Only a move has a name editor. A new destination path is a new editor, which starts from
        // the new name.
        Repeater {
            model: root.type === "move" ? [root.destinationPath] : []

            delegate: SortingReviewName {
                Layout.fillWidth: true
                quickMove: root.quickMove
                review: root.review
                operationId: root.id
                destinationName: root.destinationName
            }
        }
        // The folder shows whole whenever the line holds it beside the whole name, and also while it
        // takes at most 60% of the line; only a longer one gives way, and only as far as the name
        // needs. The name takes the rest, cut in its middle when it must be. Placed by plain
        // bindings on the line's width: limits of a layout bound to that layout's own width were
        // not applied again when a row made while the list laid itself out got its width, and cut
        // short folders that had room.
        Item {
            id: destination

            readonly property real spacing: 4
            readonly property real folderWidth: Math.min(folder.implicitWidth, width,
                                                         Math.max(width - spacing - name.implicitWidth, width * 0.6))

            Layout.fillWidth: true
            implicitHeight: Math.max(folder.implicitHeight, name.implicitHeight)

            KivoSelectableText {
                id: folder
                objectName: "destinationFolder"
                width: destination.folderWidth
                anchors.verticalCenter: parent.verticalCenter
                text: "→ 📁 " + root.destinationFolder + "/"
                elidesName: true
                maximumLineCount: 1
                color: KivoPalette.violet
                font: KivoFonts.caption()
            }
            KivoSelectableText {
                id: name
                objectName: "destinationName"
                x: folder.width + destination.spacing
                width: Math.max(0, destination.width - x)
                anchors.verticalCenter: parent.verticalCenter
                text: root.destinationName
                elidesName: true
                color: KivoPalette.secondary
                font: KivoFonts.caption(Font.Bold)
                maximumLineCount: 1
            }
        }
        KivoSelectableText {
            objectName: "issue"
            Layout.fillWidth: true
            visible: root.issue !== ""
            text: Translator.kivoMessageVietnamese(root.issue)
            color: KivoPalette.red
            font: KivoFonts.caption()
        }
        KivoSoftButton {
            objectName: "undoLaterBatch"
            visible: root.laterBatch !== ""
            symbol: "arrow.uturn.backward"
            text: "Hoàn tác lượt đó trước"
            onClicked: root.quickMove.undoLaterBatchFirst(root.laterBatch)
        }
        // Every move refused for this same reason leaves the tray at once, not row by row.
        KivoSoftButton {
            objectName: "removeAlike"
            visible: root.dropAlikeLabel !== ""
            symbol: "xmark.circle"
            text: root.dropAlikeLabel
            onClicked: root.quickMove.removeRefusedAlikeById(root.id)
        }
    }
    KivoPressButton {
        objectName: "removeRow"
        Layout.alignment: Qt.AlignTop
        Accessible.name: "Bỏ lựa chọn " + root.sourceName
        onClicked: root.quickMove.removeById(root.id)

        contentItem: KivoSymbol {
            name: "xmark.circle"
            color: KivoPalette.secondary
            size: 15
        }
    }
}
