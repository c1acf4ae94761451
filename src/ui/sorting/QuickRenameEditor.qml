pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The rename editor of one file: the proposed name, the project chips when the file has no project,
// the buttons that propose, read the picture and rename, what a simulated rename would have done, and
// the last hint. Everything it decides is
// its `editor` state's; a new file needs a new editor, so nothing of one file shows for the next.
// The compact layout (no header, no hint, shorter labels) is the studio's preview panel's.
Rectangle {
    id: root

    required property KivoViewModel viewModel
    // The FileRecord of the file to rename.
    required property var file
    // The id of the file's project or suggested project; empty without one.
    property string projectID
    // The category's raw value the file is heading to; empty for none.
    property string sortingCategory
    property bool compact: false
    readonly property QuickRenameEditorState editor: editorState

    objectName: "quickRenameEditor"
    implicitWidth: stack.implicitWidth + 2 * padding
    implicitHeight: stack.implicitHeight + 2 * padding
    readonly property real padding: compact ? 8 : 12
    radius: 18
    color: KivoPalette.withAlpha(KivoPalette.accent, 0.06)

    QuickRenameEditorState {
        id: editorState
        viewModel: root.viewModel
        file: root.file
        project: root.projectID
        sortingCategory: root.sortingCategory
        compact: root.compact
    }
    Component.onCompleted: editorState.appear()

    ColumnLayout {
        id: stack
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: 8

        Row {
            objectName: "header"
            visible: !root.compact
            spacing: 5

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "pencil.line"
                color: KivoPalette.secondary
                size: 12
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Tên tệp"
                textFormat: Text.PlainText
                color: KivoPalette.secondary
                font: KivoFonts.plain(12)
            }
        }

        // Made only where the row shows them: a user with hundreds of projects sees a few at a time.
        ListView {
            objectName: "projectChips"
            visible: root.projectID === ""
            Layout.fillWidth: true
            // A compact chip's 32 points, with 3 above and below for its lift.
            Layout.preferredHeight: 38
            orientation: ListView.Horizontal
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: editorState.chips

            delegate: ProjectColorPill {
                required property string id
                required property string name
                required property string folderColor
                required property bool chosen
                objectName: "chip_" + name
                y: 3
                title: name
                symbol: "folder.fill"
                color: ProjectColors.display(folderColor)
                selected: chosen
                compact: true
                onClicked: editorState.chooseProject(id)
            }
        }

        KivoTextField {
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: "Tên mới"
            text: editorState.name
            onTextEdited: editorState.name = text
            onAccepted: editorState.submit()
        }

        // One row when the buttons fit. In a narrow pane (the studio's preview panel) the rename
        // button moves to a row of its own, and in a narrower one every button does, instead of
        // pushing the editor past the pane's edge. The rows are judged by the room the editor
        // offers, never by the grid's own width: a layout keeps a grid at least as wide as its one
        // row, so a grid that once judged it had room would always find it had.
        GridLayout {
            id: buttons
            readonly property real room: stack.width
            // The two helpers side by side.
            readonly property real helpersWidth: suggestButton.implicitWidth
                                                 + (scanButton.visible ? scanButton.implicitWidth + columnSpacing : 0)
            readonly property bool oneRow: room >= helpersWidth + applyButton.implicitWidth + 2 * columnSpacing + 4
            readonly property bool helpersInARow: oneRow || room >= helpersWidth
            objectName: "buttons"
            Layout.fillWidth: true
            columns: oneRow ? 4 : helpersInARow ? 2 : 1
            columnSpacing: 8
            rowSpacing: 8

            KivoAdaptivePill {
                id: suggestButton
                objectName: "suggestButton"
                text: editorState.suggestLabel
                symbol: "wand.and.stars"
                compact: root.compact
                enabled: editorState.canSuggest
                onClicked: editorState.suggest()
            }
            KivoAdaptivePill {
                id: scanButton
                objectName: "scanButton"
                visible: editorState.supported
                text: editorState.scanLabel
                symbol: editorState.scanSymbol
                compact: root.compact
                enabled: editorState.canScan
                onClicked: editorState.scanText()
            }
            Item {
                visible: buttons.oneRow
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            KivoAdaptivePill {
                id: applyButton
                objectName: "applyButton"
                Layout.columnSpan: buttons.columns === 2 ? 2 : 1
                Layout.alignment: Qt.AlignRight
                text: editorState.applyLabel
                compact: root.compact
                primary: true
                enabled: editorState.canApply
                onClicked: editorState.apply()
            }
        }

        // After a simulated rename: that nothing changed, and what a real run would do.
        KivoSelectableText {
            objectName: "dryRunNotice"
            Layout.fillWidth: true
            visible: editorState.dryRunNotice.shown
            text: editorState.dryRunNotice.text
            color: KivoPalette.ink
            font: KivoFonts.plain(11, Font.DemiBold)
        }
        // Why a dimmed button is off, where the user can do something about it.
        Text {
            objectName: "blockedReason"
            visible: text !== "" && text !== editorState.notice.text
            Layout.fillWidth: true
            text: editorState.blockedReason
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(11)
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "notice"
            visible: editorState.notice.shown && !root.compact
            Layout.fillWidth: true
            text: editorState.notice.text
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(11)
            wrapMode: Text.Wrap
        }
    }
}
