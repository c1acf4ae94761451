pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The sub-job groups tool of the studio page: the page's files whose names carry the same post or
// sub-job label, a card per label, and the move of one card's files into a folder named after the
// label with one click. A card whose files already sit in such a folder says so instead. The page
// places it and hands it the page.
ColumnLayout {
    id: root

    required property StudioPage page
    readonly property alias groupsState: groupsState

    objectName: "StudioGroupsTool"
    spacing: 16

    StudioSubjobGroupsState {
        id: groupsState
        page: root.page
        active: root.visible
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: "Nhóm tệp theo Post / Công việc"
            textFormat: Text.PlainText
            color: KivoPalette.ink
            font: KivoFonts.rounded(17, Font.Bold)
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
        }
        KivoSoftButton {
            objectName: "reloadButton"
            visible: root.page.projectID !== ""
            text: "Làm mới"
            onClicked: groupsState.reload()
        }
    }
    Text {
        Layout.fillWidth: true
        text: "Tự động nhận diện các tệp cùng post (ví dụ post-15 gồm ảnh 1, ảnh 2, thiết kế...) để gom vào thư mục riêng."
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font: KivoFonts.plain(12)
        wrapMode: Text.WordWrap
    }

    CalmSurface {
        objectName: "emptyCard"
        Layout.fillWidth: true
        visible: groupsState.cards.count === 0
        padding: 28

        ColumnLayout {
            width: parent.width
            spacing: 12

            KivoSymbol {
                Layout.alignment: Qt.AlignHCenter
                name: "folder.badge.questionmark"
                color: KivoPalette.secondary
                size: 36
            }
            Text {
                Layout.fillWidth: true
                text: "Chưa phát hiện nhóm tệp nào có cùng post/subjob."
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.plain(13, Font.DemiBold)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Text {
                Layout.fillWidth: true
                text: "Tệp có tên dạng [Dự án]-[Post/Công việc]-[Số] (ví dụ: qN-post-15-anh1) sẽ tự động hiện ở đây."
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.caption()
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
    }

    Repeater {
        objectName: "cards"
        model: groupsState.cards

        delegate: Rectangle {
            id: card

            required property string label
            required property int count
            required property bool inOwnFolder
            required property var files

            objectName: "card_" + label
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 28
            radius: 16
            color: KivoPalette.withAlpha(KivoPalette.mint, 0.12)

            ColumnLayout {
                id: cardColumn
                x: 14
                y: 14
                width: card.width - 28
                spacing: 10

                // The title, the count and the capsule in one row with the button where they fit
                // together, the button under them in a narrow pane. The grid asks the card for no
                // more than the button's width, so a long label or a narrow pane never pushes the
                // card past the pane's edge (see the batch rename tool's buttons).
                GridLayout {
                    id: header
                    readonly property bool oneRow: !groupButton.visible
                                                   || width >= heading.implicitWidth + groupButton.implicitWidth + columnSpacing
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.min(groupButton.implicitWidth, cardColumn.width)
                    Layout.maximumWidth: Infinity
                    columns: oneRow ? 2 : 1
                    columnSpacing: 8
                    rowSpacing: 10

                    RowLayout {
                        id: heading
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        spacing: 8

                        KivoSymbol {
                            name: "folder.fill"
                            color: KivoPalette.ink
                            size: 15
                        }
                        Text {
                            objectName: "cardTitle"
                            Layout.fillWidth: true
                            text: "Nhóm: " + card.label
                            textFormat: Text.PlainText
                            color: KivoPalette.ink
                            font: KivoFonts.plain(15, Font.Bold)
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "cardCount"
                            text: card.count + " tệp"
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.caption()
                        }
                        KivoPill {
                            objectName: "ownFolderPill"
                            visible: card.inOwnFolder
                            title: "Đã ở thư mục riêng"
                            tone: CalmTone.Violet
                        }
                    }
                    KivoPrimaryButton {
                        id: groupButton
                        objectName: "groupButton"
                        Layout.maximumWidth: cardColumn.width
                        visible: !card.inOwnFolder
                        text: "Gom vào folder " + card.label
                        symbol: "folder.badge.plus"
                        onClicked: groupsState.group(card.label)
                    }
                }
                // The group's files, a chip each, on as many lines as they take: at any width every
                // chip shows whole, and a name longer than the card gives way in its middle.
                Flow {
                    objectName: "fileStrip"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                    spacing: 8

                    Repeater {
                        model: card.files

                        delegate: Rectangle {
                            id: chip

                            required property var modelData

                            objectName: "fileChip"
                            width: Math.min(badge.width + 6 + chipName.implicitWidth + 20, cardColumn.width)
                            implicitHeight: Math.max(badge.height, chipName.implicitHeight) + 12
                            height: implicitHeight
                            radius: 10
                            color: Qt.rgba(1, 1, 1, 0.8)

                            FileTypeBadge {
                                id: badge
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                fileExtension: chip.modelData.fileExtension
                            }
                            KivoNameText {
                                id: chipName
                                objectName: "chipName"
                                x: badge.x + badge.width + 6
                                width: Math.max(0, chip.width - x - 10)
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.name
                                color: KivoPalette.ink
                                font: KivoFonts.caption()
                            }
                        }
                    }
                }
            }
        }
    }
}
