pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The column that shows the top waiting file as the draggable card, with what acts on it without a
// drag: the rename editor under the card and its switch, "Để sau" (Left Arrow) and the suggested
// project's button (Right Arrow), or the hint to drag it to a folder. It keeps no state: everything
// is a field of `page` or of its view model, and every action one of the page's.
ColumnLayout {
    id: root

    required property SortingPlaygroundState page
    // The item the card's reports and frame are measured in: the sorting page.
    required property Item space
    readonly property SortingDeckCardView card: deckCard
    // How high the card's picture may be (see SortingDeckCardView.previewRoom).
    property real previewRoom: Infinity
    // Where the last row, "Để sau" and the suggested project, ends in the stage.
    readonly property real lastRowBottom: actionRow.y + actionRow.height

    // The card's frame in `target`'s coordinates.
    function deckBounds(target: Item): rect {
        return deckCard.frame(target)
    }

    objectName: "cardStage"
    spacing: 10

    // A new top card arrives with the spring; under reduced motion it is simply there.
    KivoOnChange {
        value: root.page.topFingerprint
        onPerform: {
            if (!root.page.reduceMotion)
                arrival.restart()
        }
    }
    SequentialAnimation {
        id: arrival
        objectName: "arrival"
        PropertyAction { target: deckCard; property: "scale"; value: 0.96 }
        PropertyAction { target: deckCard; property: "opacity"; value: 0.4 }
        ParallelAnimation {
            KivoSpring { target: deckCard; property: "scale"; to: 1; spring: Motion.page }
            KivoSpring { target: deckCard; property: "opacity"; to: 1; spring: Motion.page }
        }
    }

    // Arrows do nothing while a text field takes them for its caret or a control with the focus moves
    // by them (the shelf's tiles), nor while the stage is hidden.
    readonly property bool keysFree: {
        const focused = Window.activeFocusItem
        const typing = focused !== null && focused["cursorPosition"] !== undefined && focused["readOnly"] !== true
        const moving = focused !== null && focused["usesArrowKeys"] === true
        return root.visible && !typing && !moving
    }
    Shortcut {
        sequence: "Left"
        context: Qt.WindowShortcut
        enabled: root.keysFree
        onActivated: root.page.skip()
    }
    Shortcut {
        sequence: "Right"
        context: Qt.WindowShortcut
        enabled: root.keysFree && root.page.hasSuggestion
        onActivated: root.page.choose(root.page.suggestedId)
    }

    SortingDeckCardView {
        id: deckCard
        Layout.fillWidth: true
        Layout.maximumWidth: 540
        Layout.alignment: Qt.AlignHCenter
        page: root.page
        viewModel: root.page.viewModel
        space: root.space
        file: root.page.topRecord
        fingerprint: root.page.topFingerprint
        fileName: root.page.topName
        fileExtension: root.page.topExtension
        filePath: root.page.topPath
        sizeText: root.page.topSizeText
        confidence: root.page.topState
        hasSuggestion: root.page.hasSuggestion
        suggestedName: root.page.suggestedName
        viewportHeight: root.page.viewportSize.height
        hasOperations: root.page.viewModel.quickMove.operationCount > 0
        previewRoom: root.previewRoom
        reduceMotion: root.page.reduceMotion
        isBusy: root.page.viewModel.busy
        hasActiveSubfolder: root.page.hasActiveSubfolder
        activeSubfolder: root.page.activeSubfolder
        onDragMoved: (position) => root.page.updateHover(position)
        onDragEnded: (position, translation) => root.page.handleDragEnded(position, translation, deckCard.file)
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 540
        Layout.alignment: Qt.AlignHCenter
        spacing: 8

        KivoSoftButton {
            objectName: "renameButton"
            symbol: "pencil.line"
            text: root.page.showRename ? "Thu gọn tên" : "Đổi tên"
            onClicked: root.page.showRename = !root.page.showRename
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        KivoSwitch {
            objectName: "suggestNameSwitch"
            text: "Gợi ý tên"
            font: KivoFonts.plain(12)
            checked: root.page.suggestSortName
            onToggled: root.page.suggestSortName = checked

            KivoToolTip {
                text: "Gợi ý tên theo cấu trúc khi chuyển vào job; duyệt trước khi thực hiện"
            }
        }
    }

    // The editor is made anew for each file, so nothing typed for one file shows for the next.
    Repeater {
        model: root.page.showRename ? [root.page.topFingerprint] : []

        delegate: QuickRenameEditor {
            Layout.fillWidth: true
            Layout.maximumWidth: 540
            Layout.alignment: Qt.AlignHCenter
            viewModel: root.page.viewModel
            file: root.page.topRecord
            projectID: root.page.suggestedId
            sortingCategory: root.page.category
            compact: false
        }
    }

    RowLayout {
        id: actionRow
        objectName: "actionRow"
        Layout.fillWidth: true
        Layout.maximumWidth: 540
        Layout.alignment: Qt.AlignHCenter
        spacing: 12

        KivoSoftButton {
            objectName: "skipButton"
            Layout.minimumWidth: implicitWidth
            symbol: "arrow.left"
            text: "Để sau"
            onClicked: root.page.skip()
        }
        Item {
            Layout.fillWidth: true
        }
        // A long project name gives way inside the row, which ends where the card ends. A layout
        // holds an item that does not fill at its implicit width, so the button fills up to that
        // width to be allowed to shrink below it.
        KivoPrimaryButton {
            objectName: "suggestedButton"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            Layout.minimumWidth: Math.min(implicitWidth, 120)
            visible: root.page.hasSuggestion
            symbol: "arrow.right"
            text: root.page.suggestedName
            onClicked: root.page.choose(root.page.suggestedId)
        }
        Text {
            objectName: "chooseHint"
            visible: !root.page.hasSuggestion
            text: "Chọn hoặc kéo vào folder"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(12, Font.Medium)
        }
    }
}
