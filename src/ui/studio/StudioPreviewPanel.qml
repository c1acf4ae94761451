pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The preview panel beside the studio's tools: the previewed file's picture (or its full path, or
// the inline rename form), its name, type and size, open and move to the Trash, the quick rename
// editor, undo of the last trash and the two mode buttons. Without a file: a hint, and the undo
// while there is one. Every action is the page's, which asks the view model.
CalmSurface {
    id: root

    // For the thumbnails and the inline rename.
    required property KivoViewModel viewModel
    // Its undo of the last file sent to the Trash shows here.
    required property TrashFeature trash
    required property StudioPage page
    required property StudioInspector inspector
    required property StudioNaming naming
    required property StudioFiles files

    readonly property studioFileValue file: inspector.previewFile
    readonly property bool hasFile: file.present
    readonly property bool hasProject: page.projectID !== ""
    // A new saved version of the file gets a fresh thumbnail and a fresh quick rename editor.
    readonly property string fingerprint: hasFile ? file.fingerprint : ""
    readonly property bool reviewed: inspector.hasInlinePlan
    readonly property string editorKey: hasProject && inspector.previewInRecords ? fingerprint : ""
    // The picture area takes what the rows below leave of the panel's height.
    readonly property real imageHeight: inspector.imageAreaHeight(height, trash.canUndo)

    objectName: "StudioPreviewPanel"
    padding: 10

    component ScrollArea: Flickable {
        id: area

        clip: true
        contentWidth: width
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: T.ScrollBar {
            objectName: "scrollBar"
            // A template scroll bar shows whatever its policy: hidden here while all fits.
            policy: T.ScrollBar.AlwaysOn
            visible: size < 1
            padding: 1
            implicitWidth: 8
            contentItem: Rectangle {
                implicitWidth: 5
                radius: width / 2
                color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
            }
        }
    }

    ColumnLayout {
        objectName: "emptyPreview"
        anchors.fill: parent
        visible: !root.hasFile
        spacing: 6

        Item {
            Layout.fillHeight: true
        }
        KivoSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: "doc.viewfinder"
            color: KivoPalette.secondary
            size: 32
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Chọn tệp để xem trước"
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(12)
            wrapMode: Text.WordWrap
        }
        Item {
            Layout.fillHeight: true
        }
        KivoSoftButton {
            objectName: "emptyUndoTrash"
            visible: root.trash.canUndo
            text: "Hoàn tác xóa"
            onClicked: root.inspector.undoLastTrash()
        }
    }

    // In a short window the rows below the picture need more than the panel's height once the
    // picture is down to nothing: the panel then scrolls, so that its last row can still be reached.
    ScrollArea {
        id: fileScroll
        objectName: "fileScroll"
        anchors.fill: parent
        visible: root.hasFile
        contentHeight: Math.max(height, filePreview.implicitHeight)

        ColumnLayout {
            id: filePreview
            objectName: "filePreview"
            width: fileScroll.width - (fileScroll.contentHeight > fileScroll.height ? 10 : 0)
            height: fileScroll.contentHeight
            visible: root.hasFile
            spacing: 6

            Item {
                objectName: "imageArea"
                Layout.fillWidth: true
                Layout.preferredHeight: root.imageHeight
                clip: true

                ScrollArea {
                    id: inlineArea

                    // While a review is shown, the short area is scrolled down to its result, again
                    // whenever the form's layout moves it; none otherwise.
                    readonly property real reviewY: root.reviewed && visible
                                                    ? Math.max(0, Math.min(contentHeight - height, inlineForm.reviewTop - 8)) : -1

                    objectName: "inlineArea"
                    anchors.fill: parent
                    onReviewYChanged: {
                        if (reviewY >= 0)
                            contentY = reviewY
                    }
                    visible: root.inspector.inlineExpanded
                    contentHeight: inlineForm.implicitHeight

                    StudioInlineRename {
                        id: inlineForm
                        width: parent.width - 8
                        busy: root.viewModel.busy
                        dryRun: root.viewModel.dryRun
                        inspector: root.inspector
                        naming: root.naming
                        files: root.files
                    }
                }
                ScrollArea {
                    objectName: "detailsArea"
                    anchors.fill: parent
                    visible: root.inspector.inspectorDetails && !root.inspector.inlineExpanded
                    contentHeight: fullPath.implicitHeight

                    KivoSelectableText {
                        id: fullPath
                        objectName: "fullPath"
                        width: parent.width
                        text: root.hasFile ? root.file.path : ""
                        font: KivoFonts.caption()
                        wrapMode: TextEdit.WrapAnywhere
                    }
                }
                Item {
                    objectName: "thumbnail"
                    anchors.fill: parent
                    visible: !root.inspector.inspectorDetails && !root.inspector.inlineExpanded

                    Repeater {
                        model: root.fingerprint !== "" ? [root.fingerprint] : []

                        // The row's record, as the tiles hand it over: the loader reads nothing else.
                        delegate: LazyThumbnail {
                            objectName: "previewThumbnail"
                            anchors.fill: parent
                            file: root.hasFile ? root.file.record : undefined
                            viewModel: root.viewModel
                            radius: 12
                        }
                    }
                }
            }
            KivoSelectableText {
                objectName: "fileName"
                Layout.fillWidth: true
                text: root.hasFile ? root.file.name : ""
                elidesName: true
                font: KivoFonts.plain(12, Font.DemiBold)
                maximumLineCount: 2
            }
            RowLayout {
                objectName: "facts"
                Layout.fillWidth: true
                spacing: 6

                FileTypeBadge {
                    fileExtension: root.hasFile ? root.file.fileExtension : ""
                }
                Text {
                    objectName: "fileSize"
                    text: root.hasFile ? Translator.fileText(root.file.size) : ""
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.caption()
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                objectName: "actions"
                Layout.fillWidth: true
                spacing: 8

                KivoAdaptivePill {
                    objectName: "openButton"
                    compact: true
                    text: "Mở tệp"
                    onClicked: root.inspector.openPreview()
                }
                Item {
                    Layout.fillWidth: true
                }
                KivoAdaptivePill {
                    objectName: "trashButton"
                    compact: true
                    color: KivoPalette.red
                    text: "Xóa"
                    symbol: "trash"
                    Accessible.name: "Đưa " + (root.hasFile ? root.file.name : "") + " vào Thùng rác"
                    onClicked: root.inspector.trashPreview()
                }
            }
            // The editor is made anew for each file. It lives in a Column: this layout follows the
            // scroll area's width, which the studio's split view sets in its own pass, and a layout
            // resized between losing a child and its own next pass measures the destroyed child.
            Column {
                Layout.fillWidth: true
                visible: root.editorKey !== ""

                Repeater {
                    model: root.editorKey !== "" ? [root.editorKey] : []

                    delegate: QuickRenameEditor {
                        objectName: "quickRename"
                        width: parent ? parent.width : 0
                        viewModel: root.viewModel
                        file: root.hasFile ? root.file.record : null
                        projectID: root.page.projectID
                        compact: true
                    }
                }
            }
            KivoAdaptivePill {
                objectName: "undoTrash"
                visible: root.trash.canUndo
                compact: true
                text: "Hoàn tác xóa"
                onClicked: root.inspector.undoLastTrash()
            }
            RowLayout {
                objectName: "modes"
                Layout.fillWidth: true
                spacing: 6

                KivoAdaptivePill {
                    objectName: "advancedButton"
                    visible: root.hasProject
                    compact: true
                    text: root.inspector.inlineExpanded ? "Ẩn nâng cao" : "Nâng cao"
                    symbol: "slider.horizontal.3"
                    onClicked: root.inspector.toggleAdvanced()
                }
                KivoAdaptivePill {
                    objectName: "detailsButton"
                    compact: true
                    text: root.inspector.inspectorDetails ? "Ẩn chi tiết" : "Chi tiết"
                    symbol: "info.circle"
                    onClicked: root.inspector.toggleDetails()
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
