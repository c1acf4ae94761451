import QtQuick
import QtQuick.Layouts
import Kivo

// The card of one file in a grid: its type badge, a check box when the caller selects files, the
// thumbnail (or the symbol of its kind), the name on at most two lines and one line of detail. It
// stretches to the width it is given (the grid cell). The card keeps no state and changes nothing:
// a click on the thumbnail, name or detail reports `opened`, and the check box reports the state the
// user asked for through `selectionWritten`; the caller answers both by changing its own state.
//     FileIconTile {
//         required property var model
//         file: model
//         viewModel: root.viewModel
//         focused: page.previewID === model.id
//         selectable: true
//         selected: page.selected.includes(model.id)
//         onSelectionWritten: selected => page.select(model.id, selected)
//         onOpened: page.preview(model.id)
//     }
// A tile its caller disables neither opens nor grows under the pointer, nor lets its box be ticked.
Item {
    id: root

    // A row of ViewRows::fileRecord: id, name, fileExtension, path, fingerprint, size, record; and,
    // where the rows say where their files lie, folder.
    required property var file
    // The view model, whose granted folders the thumbnail is read in.
    property KivoViewModel viewModel: null
    // The caller's current file: mint and an accent outline.
    property bool focused: false
    // Whether the tile carries a check box, and whether it is ticked.
    property bool selectable: false
    property bool selected: false
    // The detail line instead of the size; leave it undefined for the size. An empty text is an
    // empty line.
    property var subtitle: undefined

    readonly property string filename: file ? String(file.name ?? "") : ""
    // Where the file lies, for rows that say it (a grid of several folders); no line without it.
    readonly property bool hasFolder: !!file && file.folder !== undefined && file.folder !== null
    readonly property string fileExtension: file ? String(file.fileExtension ?? "") : ""
    readonly property bool hasSubtitle: subtitle !== undefined && subtitle !== null
    readonly property fileTypeColors kindColors: FileTypes.colors(fileExtension)

    // A click on the picture, the name or the detail line.
    signal opened()
    // The state the user asked the check box for.
    signal selectionWritten(bool selected)

    implicitWidth: 150
    implicitHeight: column.implicitHeight + 20
    opacity: enabled ? 1 : 0.55
    transform: [hover.zoom, hover.shift]

    Rectangle {
        objectName: "card"
        anchors.fill: parent
        radius: 16
        color: root.focused ? KivoPalette.withAlpha(KivoPalette.mint, 0.22)
                            : KivoPalette.withAlpha(root.kindColors.ink, 0.06)
        border.width: root.focused ? 2 : 1
        border.color: root.focused ? KivoPalette.accent : KivoPalette.withAlpha(root.kindColors.ink, 0.12)

        Behavior on color {
            enabled: !Platform.reduceMotion
            ColorAnimation { duration: Motion.tileFocusMs; easing.type: Easing.OutQuad }
        }
        Behavior on border.color {
            enabled: !Platform.reduceMotion
            ColorAnimation { duration: Motion.tileFocusMs; easing.type: Easing.OutQuad }
        }
        Behavior on border.width {
            enabled: !Platform.reduceMotion
            NumberAnimation { duration: Motion.tileFocusMs; easing.type: Easing.OutQuad }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            spacing: 0

            FileTypeBadge {
                Layout.alignment: Qt.AlignVCenter
                fileExtension: root.fileExtension
            }
            Item {
                Layout.fillWidth: true
            }
            KivoCheckBox {
                objectName: "selectionBox"
                Layout.alignment: Qt.AlignVCenter
                visible: root.selectable
                checked: root.selected
                Accessible.name: "Chọn " + root.filename
                onToggleRequested: checked => root.selectionWritten(checked)
            }
        }

        KivoPressButton {
            id: openButton
            objectName: "openButton"
            Layout.fillWidth: true
            Accessible.name: "Xem " + root.filename
            Accessible.selected: root.focused
            onClicked: root.opened()

            contentItem: ColumnLayout {
                spacing: 10

                // The loader starts afresh whenever the row's fingerprint changes, as a new thumbnail
                // view would: a new version of the file never shows the old picture.
                LazyThumbnail {
                    objectName: "thumbnail"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 92
                    clip: true
                    file: root.file ? root.file.record : undefined
                    viewModel: root.viewModel
                    compact: true
                    cropToFill: false
                    pixelSize: 240
                    radius: 8
                    fallbackSymbol: FileTypes.fallbackSymbol(root.fileExtension)
                }
                KivoNameText {
                    objectName: "name"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 34
                    text: root.filename
                    lines: 2
                    color: KivoPalette.primary
                    font: KivoFonts.rounded(12, Font.Medium)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Text {
                    objectName: "detail"
                    Layout.fillWidth: true
                    text: root.hasSubtitle ? String(root.subtitle) : root.file ? Translator.fileText(root.file.size) : ""
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                // The folder in view, not only in the path's tip: its project first, cut in the
                // middle so that the innermost folder stays.
                KivoNameText {
                    objectName: "folder"
                    Layout.fillWidth: true
                    visible: root.hasFolder
                    text: root.hasFolder ? String(root.file.folder) : ""
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(10)
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            KivoToolTip {
                objectName: "pathTip"
                text: root.file ? String(root.file.path ?? "") : ""
            }
        }
    }

    Rectangle {
        // The keyboard focus ring of the open button, around the whole card.
        anchors.fill: parent
        anchors.margins: -3
        radius: 19
        color: "transparent"
        border.width: 2
        border.color: KivoPalette.withAlpha(KivoPalette.accent, 0.45)
        visible: openButton.visualFocus
    }

    KivoInteraction {
        id: hover
        hoverScale: 1.025
        lift: 3
    }
}
