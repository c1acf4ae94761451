pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The column that shows the top waiting file as the draggable card, with what acts on it without a
// drag: the rename editor under the card and its switch, "Để sau" (Left Arrow) and the suggested
// project's button (Right Arrow), or the hint to drag it to a folder. It keeps no state: everything
// is a field of the card or of the view model, and every action one of the card's.
ColumnLayout {
    id: root

    required property SortingCard card
    required property SortingSubfolder subfolder
    required property KivoViewModel viewModel
    // Moves wait for review.
    required property bool hasOperations
    required property bool reduceMotion
    required property real viewportHeight
    // The item the card's reports and frame are measured in: the sorting page.
    required property Item space
    readonly property SortingDeckCardView deckCard: deckCard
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

    // A new top card taking the place of the one before arrives with the spring; under reduced
    // motion it is simply there. The first card of a deck that was empty (the page just made, new
    // files after the last was sorted) comes with the stage itself and is there at once, ready for
    // the hand: the page starts usable.
    KivoOnChange {
        id: topCard
        value: root.card.topFingerprint
        property string previous: ""
        onPerform: fingerprint => {
            if (!root.reduceMotion && previous !== "" && fingerprint !== "")
                arrival.restart()
            else
                arrival.complete()
            previous = fingerprint
        }
        Component.onCompleted: previous = root.card.topFingerprint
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
        onActivated: root.card.skip()
    }
    Shortcut {
        sequence: "Right"
        context: Qt.WindowShortcut
        enabled: root.keysFree && root.card.hasSuggestion
        onActivated: root.card.choose(root.card.suggestedId)
    }

    SortingDeckCardView {
        id: deckCard
        Layout.fillWidth: true
        Layout.maximumWidth: 540
        Layout.alignment: Qt.AlignHCenter
        card: root.card
        subfolder: root.subfolder
        viewModel: root.viewModel
        space: root.space
        file: root.card.topRecord
        fingerprint: root.card.topFingerprint
        fileName: root.card.topName
        fileExtension: root.card.topExtension
        filePath: root.card.topPath
        sizeText: root.card.topSizeText
        confidence: root.card.topState
        hasSuggestion: root.card.hasSuggestion
        suggestedName: root.card.suggestedName
        viewportHeight: root.viewportHeight
        hasOperations: root.hasOperations
        previewRoom: root.previewRoom
        reduceMotion: root.reduceMotion
        isBusy: root.viewModel.busy
        hasActiveSubfolder: root.subfolder.hasActiveSubfolder
        activeSubfolder: root.subfolder.activeSubfolder
        onDragMoved: (position) => root.card.updateHover(position)
        onDragEnded: (position, translation) => root.card.handleDragEnded(position, translation, deckCard.file)
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.maximumWidth: 540
        Layout.alignment: Qt.AlignHCenter
        spacing: 8

        KivoSoftButton {
            objectName: "renameButton"
            symbol: "pencil.line"
            text: root.card.showRename ? "Thu gọn tên" : "Đổi tên"
            onClicked: root.card.showRename = !root.card.showRename
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        KivoSwitch {
            objectName: "suggestNameSwitch"
            text: "Gợi ý tên"
            font: KivoFonts.plain(12)
            checked: root.card.suggestSortName
            onToggled: root.card.suggestSortName = checked

            KivoToolTip {
                text: "Gợi ý tên theo cấu trúc khi chuyển vào job; duyệt trước khi thực hiện"
            }
        }
    }

    // The editor is made anew for each file, so nothing typed for one file shows for the next.
    Repeater {
        model: root.card.showRename ? [root.card.topFingerprint] : []

        delegate: QuickRenameEditor {
            Layout.fillWidth: true
            Layout.maximumWidth: 540
            Layout.alignment: Qt.AlignHCenter
            viewModel: root.viewModel
            file: root.card.topRecord
            projectID: root.card.suggestedId
            sortingCategory: root.card.category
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
            onClicked: root.card.skip()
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
            visible: root.card.hasSuggestion
            symbol: "arrow.right"
            text: root.card.suggestedName
            onClicked: root.card.choose(root.card.suggestedId)
        }
        Text {
            objectName: "chooseHint"
            visible: !root.card.hasSuggestion
            text: "Chọn hoặc kéo vào folder"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(12, Font.Medium)
        }
    }
}
