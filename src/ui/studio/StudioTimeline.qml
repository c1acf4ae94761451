import QtQuick
import QtQuick.Layouts
import Kivo

// The timeline section: the filter bar, the selection bar with grouping into a new folder, the grid
// of the filtered files and the recent operations. The page places it and hands it the view model,
// the page, its files and its scrolling pane.
ColumnLayout {
    id: root

    required property KivoViewModel viewModel
    required property StudioPage page
    required property StudioFiles files
    property Flickable viewport: null
    // The disclosure groups' colour: the chosen project's.
    property color projectColor: KivoPalette.accent

    objectName: "StudioTimeline"
    spacing: 14

    StudioFilters {
        objectName: "filters"
        Layout.fillWidth: true
        files: root.files
    }

    Rectangle {
        objectName: "selectionBar"
        Layout.fillWidth: true
        implicitHeight: selectionRow.implicitHeight + 16
        visible: root.files.selectionCount > 0
        radius: 12
        color: KivoPalette.withAlpha(KivoPalette.mint, 0.18)

        RowLayout {
            id: selectionRow
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 12

            Text {
                objectName: "selectionText"
                text: "Đã chọn " + root.files.selectionCount + " tệp"
                textFormat: Text.PlainText
                color: KivoPalette.primary
                font: KivoFonts.plain(13, Font.DemiBold)
            }
            Item {
                Layout.fillWidth: true
            }
            KivoPrimaryButton {
                objectName: "groupButton"
                text: "Gom vào thư mục riêng…"
                symbol: "folder.badge.plus"
                onClicked: root.files.openGroupPopover()

                KivoPopover {
                    objectName: "groupPopover"
                    width: 280
                    padding: 16
                    visible: root.files.showGroupPopover && root.visible
                    onClosed: root.files.showGroupPopover = false

                    ColumnLayout {
                        width: 248
                        spacing: 12

                        Text {
                            objectName: "groupTitle"
                            text: "Gom " + root.files.selectionCount + " tệp vào thư mục"
                            textFormat: Text.PlainText
                            color: KivoPalette.primary
                            font: KivoFonts.plain(14, Font.DemiBold)
                            Accessible.role: Accessible.Heading
                        }
                        KivoTextField {
                            objectName: "groupName"
                            Layout.fillWidth: true
                            placeholderText: "Tên thư mục (ví dụ: post-15)"
                            text: root.files.groupFolderName
                            onTextEdited: root.files.groupFolderName = text
                            onAccepted: root.files.groupSelection()
                        }
                        RowLayout {
                            Layout.fillWidth: true

                            KivoSoftButton {
                                objectName: "groupCancel"
                                text: "Hủy"
                                onClicked: root.files.showGroupPopover = false
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            KivoPrimaryButton {
                                objectName: "groupConfirm"
                                text: "Gom tệp"
                                enabled: root.files.groupNameReady
                                onClicked: root.files.groupSelection()
                            }
                        }
                    }
                }
            }
        }
    }

    StudioFileGrid {
        objectName: "timelineGrid"
        Layout.fillWidth: true
        viewModel: root.viewModel
        page: root.page
        files: root.files
        source: "filtered"
        selectable: true
        viewport: root.viewport
    }

    KivoPillDisclosure {
        objectName: "recentOperations"
        Layout.fillWidth: true
        title: "Thao tác gần đây"
        color: root.projectColor

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: 4

            Repeater {
                model: root.files.recentOperations

                // The row's text, and under it the folder its file went to.
                delegate: ColumnLayout {
                    id: operation

                    required property string folder
                    required property string text

                    objectName: "recentOperation"
                    Layout.fillWidth: true
                    spacing: 1

                    KivoSelectableText {
                        objectName: "operationText"
                        Layout.fillWidth: true
                        text: operation.text
                        font: KivoFonts.caption()
                        color: KivoPalette.secondary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        KivoSymbol {
                            name: "folder"
                            color: KivoPalette.secondary
                            size: 10
                            Accessible.ignored: true
                        }
                        KivoSelectableText {
                            objectName: "operationFolder"
                            Layout.fillWidth: true
                            text: operation.folder
                            elidesName: true
                            font: KivoFonts.plain(10)
                            color: KivoPalette.secondary
                        }
                    }
                }
            }
        }
    }
}
