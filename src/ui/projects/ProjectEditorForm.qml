pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The project editor's content over the working copy `editor`: the folder preview (which takes a
// dropped picture), the way to the sticker studio, colour, symbol and picture, name, aliases and
// status, the folder's look in the file manager, and "Hủy" and "Lưu". Every control changes the copy
// only; "Lưu" hands it to the view model. The form scrolls when the window is shorter than it; "Hủy"
// and "Lưu" stay at the window's foot, in sight at every opening.
Item {
    id: root

    required property ProjectEditorState editor
    property bool stickerStudioAvailable: false
    // The height that shows everything.
    readonly property real contentHeight: form.implicitHeight + 24 + buttonBar.implicitHeight
    readonly property color successColor: "#2E9E4F"

    // The three sites of folder icons the picture section points to.
    readonly property var iconSites: [
        { title: "macOSicons", symbol: "sparkles", address: "https://macosicons.com/" },
        { title: "Pinterest", symbol: "heart.fill",
          address: "https://www.pinterest.com/search/pins/?q=aesthetic%20macos%20folder%20icons%20png" },
        { title: "Flaticon", symbol: "paintpalette.fill", address: "https://www.flaticon.com/" }
    ]

    // "Hủy", or "Lưu" once the copy went to the view model.
    signal closeRequested()
    // The banner: `copy` is the unsaved working copy (a Project).
    signal stickerStudioRequested(var copy)

    // Menu and picker entries of `values`, each titled by `title`.
    function entriesOf(values: var, title: var): var {
        const list = []
        for (let i = 0; i < values.length; ++i)
            list.push({ value: values[i], title: title(values[i]) })
        return list
    }

    // Back to the top of the form.
    function showTop() {
        scroller.contentY = 0
    }

    // The least scroll that shows the preview and the failure under it, or the failure alone where
    // both do not fit: an import chosen from the picture buttons ends out of sight otherwise.
    function revealArtworkResult() {
        const bottom = form.y + artworkError.y + artworkError.height + 8
        const top = Math.max(form.y + previewBox.y, bottom - scroller.height)
        const highest = Math.max(0, scroller.contentHeight - scroller.height)
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(highest, bottom - scroller.height)
    }

    function save() {
        if (root.editor.save())
            root.closeRequested()
    }

    implicitWidth: 560
    implicitHeight: contentHeight

    KivoBackdrop {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: buttonBar.top
        contentWidth: width
        contentHeight: form.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            objectName: "form"
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 16

            // 1. The folder preview, which takes a dropped picture.
            Item {
                id: previewBox
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 250
                Layout.preferredHeight: 220

                JobFolderView {
                    objectName: "preview"
                    anchors.fill: parent
                    anchors.margins: 10
                    projectId: root.editor.projectId
                    name: root.editor.name
                    status: root.editor.status
                    folderColor: root.editor.folderColor
                    folderSymbol: root.editor.folderSymbol
                    artwork: root.editor.artwork
                    artworkFull: root.editor.artworkFull
                    showsTitle: true
                }
                ArtworkDropTarget {
                    id: dropTarget
                    objectName: "dropTarget"
                    anchors.fill: parent
                    onFileDropped: file => root.editor.importFile(file)
                    onBytesDropped: bytes => root.editor.importBytes(bytes)
                }
                Rectangle {
                    objectName: "dropOutline"
                    anchors.fill: parent
                    radius: 16
                    color: "transparent"
                    border.width: 2.5
                    border.color: dropTarget.isDraggingImage ? KivoPalette.accent : "transparent"
                }
            }

            // 8. The last picture import's failure, under the preview where the picture would have
            // shown, whether it was dropped there or chosen further down.
            Text {
                id: artworkError
                objectName: "artworkError"
                Layout.fillWidth: true
                visible: root.editor.artworkError !== ""
                text: root.editor.artworkError
                textFormat: Text.PlainText
                color: KivoPalette.red
                font: KivoFonts.plain(11)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            // 2. The way to the sticker studio.
            KivoPressButton {
                objectName: "stickerStudioBanner"
                Layout.fillWidth: true
                visible: root.stickerStudioAvailable
                Accessible.name: "Thiết kế với Folder Sticker Studio ✨"
                onClicked: root.stickerStudioRequested(root.editor.workingCopy())

                contentItem: RowLayout {
                    spacing: 8

                    KivoSymbol {
                        name: "sparkles.rectangle.stack.fill"
                        color: KivoPalette.mint
                        size: 20
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: "Thiết kế với Folder Sticker Studio ✨"
                            textFormat: Text.PlainText
                            color: KivoPalette.primary
                            font: KivoFonts.rounded(13, Font.DemiBold)
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: DesktopTexts.stickerStudioSubtitle
                            textFormat: Text.PlainText
                            color: KivoPalette.secondary
                            font: KivoFonts.plain(10)
                            wrapMode: Text.WordWrap
                        }
                    }
                    KivoSymbol {
                        name: "chevron.right"
                        color: KivoPalette.secondary
                        size: 11
                    }
                }
                background: Rectangle {
                    radius: 10
                    color: KivoPalette.withAlpha(KivoPalette.mint, 0.12)
                }
                topPadding: 10
                bottomPadding: 10
                leftPadding: 10
                rightPadding: 10
            }

            // 3. The colour swatches.
            RowLayout {
                spacing: 12

                Text {
                    text: "Màu folder"
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13)
                }
                Repeater {
                    model: root.editor.swatches

                    delegate: KivoPressButton {
                        id: swatch

                        required property string modelData
                        readonly property bool selected: root.editor.selectedSwatch === modelData

                        objectName: "swatch_" + modelData
                        implicitWidth: 24
                        implicitHeight: 24
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: "Màu " + modelData
                        Accessible.selected: selected
                        Accessible.checked: selected
                        onClicked: root.editor.chooseSwatch(modelData)

                        contentItem: Item {
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: ProjectColors.display(swatch.modelData)
                            }
                            Rectangle {
                                objectName: "ring"
                                anchors.fill: parent
                                anchors.margins: -3
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: swatch.selected ? KivoPalette.primary : "transparent"
                            }
                        }
                    }
                }
            }

            // 4. Any colour.
            KivoSoftButton {
                objectName: "customColor"
                text: "Tự chọn màu"
                symbol: "paintpalette.fill"
                onClicked: {
                    colorDialog.selectedColor = ProjectColors.display(root.editor.folderColor)
                    colorDialog.open()
                }
            }

            // 5. The folder's own tag, when it has one.
            RowLayout {
                objectName: "tagRow"
                visible: root.editor.hasDetectedTag
                spacing: 8

                KivoSymbol {
                    name: "tag.fill"
                    color: ProjectColors.display(root.editor.detectedTagColor)
                    size: 13
                }
                Text {
                    objectName: "tagText"
                    Layout.fillWidth: true
                    text: DesktopTexts.folderTagPrefix + root.editor.detectedTagName
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                    elide: Text.ElideRight
                }
                KivoSoftButton {
                    objectName: "takeTagColor"
                    text: "Lấy màu này"
                    fontSize: 11
                    minimumHeight: 24
                    capsuleVerticalPadding: 4
                    capsuleHorizontalPadding: 10
                    onClicked: root.editor.takeDetectedColor()
                }
            }

            // 6. The symbols.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        objectName: "symbolHeader"
                        Layout.fillWidth: true
                        text: "Kho biểu tượng (" + root.editor.displayedSymbols.length + ")"
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(13)
                    }
                    KivoSegmented {
                        objectName: "symbolCategories"
                        Layout.preferredWidth: 300
                        entries: root.entriesOf(root.editor.symbolCategories, title => title)
                        value: root.editor.symbolCategory
                        onActivated: value => root.editor.symbolCategory = value
                    }
                }
                Flickable {
                    objectName: "symbolGrid"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 70
                    contentWidth: symbolColumns.implicitWidth
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Grid {
                        id: symbolColumns
                        y: 2
                        rows: 2
                        flow: Grid.TopToBottom
                        rowSpacing: 6
                        columnSpacing: 8

                        Repeater {
                            model: root.editor.displayedSymbols

                            delegate: KivoPressButton {
                                id: tile

                                required property string modelData
                                readonly property bool selected: root.editor.selectedSymbol === modelData

                                objectName: "symbol_" + modelData
                                implicitWidth: 32
                                implicitHeight: 30
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData
                                Accessible.selected: selected
                                onClicked: root.editor.chooseSymbol(modelData)

                                background: Rectangle {
                                    radius: 7
                                    color: tile.selected ? KivoPalette.withAlpha(KivoPalette.mint, 0.35)
                                                         : KivoPalette.withAlpha(KivoPalette.primary, 0.05)
                                    border.width: tile.selected ? 1.5 : 0
                                    border.color: KivoPalette.accent
                                }
                                contentItem: Item {
                                    KivoSymbol {
                                        anchors.centerIn: parent
                                        name: tile.modelData
                                        color: KivoPalette.primary
                                        size: 14
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // 7. The picture.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                RowLayout {
                    spacing: 10

                    KivoSoftButton {
                        objectName: "chooseArtwork"
                        text: "Chọn ảnh đại diện…"
                        symbol: "photo.on.rectangle"
                        onClicked: root.editor.chooseArtwork()
                    }
                    KivoSoftButton {
                        objectName: "removeArtwork"
                        visible: root.editor.hasArtwork
                        text: "Bỏ ảnh"
                        onClicked: root.editor.removeArtwork()
                    }
                    KivoSegmented {
                        objectName: "artworkStyle"
                        visible: root.editor.hasArtwork
                        Layout.preferredWidth: 220
                        Accessible.name: "Kiểu ảnh"
                        entries: [{ value: false, title: "Huy hiệu túi" }, { value: true, title: "Folder trọn vẹn" }]
                        value: root.editor.artworkFull
                        onActivated: value => root.editor.artworkFull = value
                    }
                }
                RowLayout {
                    spacing: 8

                    Text {
                        text: "Nguồn icon đẹp:"
                        textFormat: Text.PlainText
                        color: KivoPalette.secondary
                        font: KivoFonts.plain(11)
                    }
                    Repeater {
                        model: root.iconSites

                        delegate: KivoSoftButton {
                            required property var modelData
                            objectName: "site_" + modelData.title
                            text: modelData.title
                            symbol: modelData.symbol
                            fontSize: 11
                            minimumHeight: 24
                            capsuleVerticalPadding: 4
                            capsuleHorizontalPadding: 10
                            onClicked: Qt.openUrlExternally(modelData.address)
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: DesktopTexts.artworkDropTip
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                    wrapMode: Text.WordWrap
                }
            }

            // 9 to 11. Name, aliases, status.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    text: "Tên hiển thị"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                }
                KivoTextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    text: root.editor.name
                    Accessible.name: "Tên hiển thị"
                    onTextEdited: root.editor.name = text
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    text: "Tên viết tắt (cách nhau bằng dấu phẩy)"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                }
                KivoTextField {
                    objectName: "aliasesField"
                    Layout.fillWidth: true
                    text: root.editor.aliases
                    Accessible.name: "Tên viết tắt (cách nhau bằng dấu phẩy)"
                    onTextEdited: root.editor.aliases = text
                }
            }
            RowLayout {
                spacing: 10

                Text {
                    text: "Trạng thái"
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.plain(13)
                }
                KivoMenuButton {
                    objectName: "statusMenu"
                    bordered: true
                    Accessible.name: "Trạng thái"
                    entries: root.entriesOf(root.editor.statuses, status => Translator.kivoVietnamese(status))
                    value: root.editor.status
                    onActivated: value => root.editor.status = value
                }
            }

            // 12. Where the folder is.
            KivoSelectableText {
                objectName: "folderPath"
                Layout.fillWidth: true
                text: root.editor.folderPath
                color: KivoPalette.secondary
                font: KivoFonts.plain(11)
                wrapMode: Text.WrapAnywhere
            }

            // 13. The folder in the file manager.
            Rectangle {
                objectName: "folderBox"
                Layout.fillWidth: true
                implicitHeight: folderBox.implicitHeight + 20
                radius: 8
                color: KivoPalette.withAlpha(KivoPalette.primary, 0.04)

                ColumnLayout {
                    id: folderBox
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 8

                    KivoCheckBox {
                        objectName: "syncToFolder"
                        text: DesktopTexts.restyleOnSave
                        checked: root.editor.syncToFolder
                        onToggleRequested: checked => root.editor.syncToFolder = checked
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 12

                        KivoSoftButton {
                            objectName: "restyleNow"
                            text: DesktopTexts.restyleNow
                            symbol: "paintbrush"
                            fontSize: 11
                            minimumHeight: 30
                            capsuleVerticalPadding: 6
                            onClicked: root.editor.applyToFolderNow()
                        }
                        KivoSoftButton {
                            objectName: "restoreIcon"
                            text: DesktopTexts.restoreIcon
                            symbol: "arrow.counterclockwise"
                            fontSize: 11
                            minimumHeight: 30
                            capsuleVerticalPadding: 6
                            onClicked: root.editor.resetFolderNow()
                        }
                    }
                    Text {
                        objectName: "syncFeedback"
                        Layout.fillWidth: true
                        visible: root.editor.syncFeedback !== ""
                        text: root.editor.syncFeedback
                        textFormat: Text.PlainText
                        color: root.editor.syncFeedback.startsWith("✓") ? root.successColor : KivoPalette.red
                        font: KivoFonts.plain(11)
                        wrapMode: Text.WordWrap

                        // The answer appears under the buttons, which may stand at the bottom edge.
                        KivoRevealOnShow {
                            target: parent
                            when: parent.visible
                            key: parent.text
                        }
                    }
                }
            }

        }
    }

    // 14. Cancel and save, pinned under the form; a line marks the edge while the form runs on
    // beneath it.
    Rectangle {
        id: buttonBar
        objectName: "buttonBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        implicitHeight: buttons.implicitHeight + 32
        height: implicitHeight
        color: KivoPalette.canvas

        Rectangle {
            objectName: "buttonBarEdge"
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            visible: scroller.contentY + scroller.height < scroller.contentHeight - 1
            color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
        }
        RowLayout {
            id: buttons
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.topMargin: 16
            anchors.bottomMargin: 16

            KivoSoftButton {
                objectName: "cancelButton"
                text: "Hủy"
                onClicked: root.closeRequested()
            }
            // Why "Lưu" is off: the name field may be scrolled out of sight.
            Text {
                objectName: "saveBlockedReason"
                Layout.fillWidth: true
                text: root.editor.name === "" ? "Nhập tên dự án để lưu." : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                color: KivoPalette.secondary
                font: KivoFonts.caption()
            }
            KivoPrimaryButton {
                objectName: "saveButton"
                text: "Lưu"
                enabled: root.editor.canSave
                onClicked: root.save()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.editor.canSave
        onActivated: root.save()
    }

    KivoColorDialog {
        id: colorDialog
        objectName: "colorDialog"
        title: "Tự chọn màu"
        onAccepted: root.editor.chooseCustomColor(selectedColor)
    }

    Connections {
        target: root.editor
        function onArtworkErrorChanged() {
            if (root.editor.artworkError !== "")
                revealLater.restart()
        }
    }
    // Once the form is laid out with the text in place.
    Timer {
        id: revealLater
        interval: 0
        onTriggered: root.revealArtworkResult()
    }

    KivoPictureWait {
        waiting: root.editor.artworkLoading
        fileName: root.editor.artworkLoadingName
    }
}
