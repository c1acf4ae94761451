import QtQuick
import QtQuick.Layouts
import Kivo

// The deck card's sub-folder line: the button that offers grouping while no sub-folder applies to
// the top file, otherwise the chip with the name (editable in place) and its pencil and cross. The
// name is kept as typed; the engine makes a folder name of it when it plans the move.
Item {
    id: root

    required property SortingSubfolder subfolder
    required property bool hasActiveSubfolder
    required property string activeSubfolder

    implicitWidth: hasActiveSubfolder ? chip.implicitWidth : offer.implicitWidth
    implicitHeight: hasActiveSubfolder ? chip.implicitHeight : offer.implicitHeight

    KivoPressButton {
        id: offer
        objectName: "subfolderOffer"
        visible: !root.hasActiveSubfolder
        leftPadding: 8
        rightPadding: 8
        topPadding: 3
        bottomPadding: 3
        Accessible.name: "+ Nhóm vào folder riêng (vd: post-15)"
        onClicked: root.subfolder.startSubfolder()

        contentItem: Row {
            spacing: 4

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "folder.badge.plus"
                color: KivoPalette.secondary
                size: 12
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "+ Nhóm vào folder riêng (vd: post-15)"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.rounded(11, Font.Medium)
            }
        }
    }

    Rectangle {
        id: chip
        objectName: "subfolderChip"
        visible: root.hasActiveSubfolder
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: chipRow.implicitHeight + 8
        width: implicitWidth
        height: implicitHeight
        radius: height / 2
        color: KivoPalette.withAlpha(KivoPalette.mint, 0.18)

        RowLayout {
            id: chipRow
            x: 10
            y: 4
            spacing: 6

            KivoSymbol {
                name: "folder.fill.badge.plus"
                color: KivoPalette.accent
                size: 12
            }
            Text {
                text: "Nhóm:"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.rounded(11, Font.Medium)
            }
            Text {
                objectName: "subfolderName"
                visible: !root.subfolder.isEditingSubfolder
                text: root.activeSubfolder
                textFormat: Text.PlainText
                color: KivoPalette.violet
                font.family: "monospace"
                font.pixelSize: 11
                font.bold: true
            }
            KivoPressButton {
                objectName: "subfolderRename"
                visible: !root.subfolder.isEditingSubfolder
                Accessible.name: "Đổi tên thư mục con"
                onClicked: root.subfolder.renameSubfolder()

                contentItem: KivoSymbol {
                    name: "pencil"
                    color: KivoPalette.secondary
                    size: 11
                }
                KivoToolTip {
                    text: "Đổi tên thư mục con"
                }
            }
            KivoPressButton {
                objectName: "subfolderDrop"
                visible: !root.subfolder.isEditingSubfolder
                Accessible.name: "Không gom vào thư mục con"
                onClicked: root.subfolder.dropSubfolder()

                contentItem: KivoSymbol {
                    name: "xmark.circle"
                    color: KivoPalette.secondary
                    size: 11
                }
                KivoToolTip {
                    text: "Không gom vào thư mục con"
                }
            }
            KivoTextField {
                id: field
                objectName: "subfolderField"
                visible: root.subfolder.isEditingSubfolder
                Layout.preferredWidth: 150
                Layout.maximumWidth: 150
                placeholderText: "Tên folder (vd: post-15)"
                text: root.subfolder.customSubfolder
                onTextEdited: root.subfolder.customSubfolder = text
                onAccepted: root.subfolder.closeSubfolderEditor()
            }
            KivoPressButton {
                objectName: "subfolderDone"
                visible: root.subfolder.isEditingSubfolder
                Accessible.name: "Xong"
                onClicked: root.subfolder.closeSubfolderEditor()

                contentItem: KivoSymbol {
                    name: "checkmark.circle.fill"
                    color: KivoPalette.accent
                    size: 13
                }
            }
        }
    }
}
