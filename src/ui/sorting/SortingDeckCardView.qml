pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kivo

// The top waiting file as a card the user throws: two tilted cards behind it and, in front, its
// state, type, preview, name, the category and sub-folder choices, the suggested project as a
// question and, on request, its path and size. While it is dragged it reports the pointer in the
// coordinates of `space`; at release it springs back to rest and then reports where it was let go
// and how far it travelled. What a release means is the page's decision. The card keeps only its
// offset and whether the details are open; everything else it changes is a field of `card`.
Item {
    id: root

    required property SortingCard card
    required property SortingSubfolder subfolder
    // Its folder grants and preview epoch, for the preview.
    required property KivoViewModel viewModel
    // The item the reported points and the card's frame are measured in: the sorting page.
    required property Item space
    // The file: its FileRecord and the values shown of it.
    required property var file
    required property string fingerprint
    required property string fileName
    required property string fileExtension
    required property string filePath
    required property string sizeText
    // The confidence state's raw value ("Ready", "Probably", "No Idea").
    required property string confidence
    required property bool hasSuggestion
    required property string suggestedName
    required property real viewportHeight
    required property bool hasOperations
    // At most this high, whatever the page's height gives it, so that the stage around the card fits
    // the visible page (the page works the room out); never below the preview's own minimum.
    property real previewRoom: Infinity
    readonly property real previewHeight: preview.height
    required property bool reduceMotion
    required property bool isBusy
    required property bool hasActiveSubfolder
    required property string activeSubfolder

    // The front card's offset; zero at rest.
    property real dragX: 0
    property real dragY: 0
    property bool showDetails: false
    readonly property string hint: card.swipeHint(dragX, hasSuggestion)
    readonly property alias dragging: handler.dragging
    // Over the shelf or the trash, the dragged card gets out of the way of what it would land on:
    // it shrinks to a corner beside the pointer and lets the targets show through. 0 at rest, 1 out
    // of the way.
    readonly property bool makesWay: handler.dragging && card.dragOverTargets
    property real wayOut: makesWay ? 1 : 0
    // Where the pointer took the front card, in the card's own coordinates.
    property point grabPoint: Qt.point(0, 0)
    // The card out of the way: its size against the card's, and where its top-left corner goes from
    // the grab point, just below and right of the pointer, or, where the window ends there, left of it
    // or above it, so that the window's edge never cuts it off.
    readonly property real wayOutScale: 0.32
    readonly property point wayOutShift: {
        const gap = 14
        const small = Qt.size(front.width * wayOutScale, front.height * wayOutScale)
        const pointer = stack.mapToItem(null, grabPoint.x + dragX, grabPoint.y + dragY)
        const right = pointer.x + gap + small.width <= Window.width
        const below = pointer.y + gap + small.height <= Window.height
        return Qt.point(right ? grabPoint.x + gap : grabPoint.x - gap - small.width,
                        below ? grabPoint.y + gap : grabPoint.y - gap - small.height)
    }

    Behavior on wayOut {
        enabled: !root.reduceMotion
        NumberAnimation { duration: Motion.springDuration(Motion.page) / 2; easing.type: Easing.OutCubic }
    }

    // On every movement of a drag: the pointer.
    signal dragMoved(point position)
    // Once at the end of a drag, the card already springing back: where it was let go and the whole
    // translation.
    signal dragEnded(point position, size translation)

    // The card's frame in `target`'s coordinates: the full width it was given, the margins above
    // and below included.
    function frame(target: Item): rect {
        return mapToItem(target, 0, 0, width, height)
    }

    objectName: "deckCard"
    implicitWidth: 520
    implicitHeight: stack.height + 2 * stack.y

    // A new file or a new version of it: at rest, details closed, at once.
    KivoOnChange {
        value: root.fingerprint
        onPerform: {
            settle.stop()
            handler.dragging = false
            root.dragX = 0
            root.dragY = 0
            root.showDetails = false
        }
    }

    ParallelAnimation {
        id: settle
        KivoSpring { target: root; property: "dragX"; to: 0; spring: Motion.page }
        KivoSpring { target: root; property: "dragY"; to: 0; spring: Motion.page }
    }

    // The handler sits on this untransformed stack, so its own coordinates never turn with the card.
    Item {
        id: stack
        objectName: "cardStack"
        x: (root.width - width) / 2
        y: 5
        width: Math.min(520, root.width)
        height: front.implicitHeight
        enabled: !root.isBusy

        DragHandler {
            id: handler

            // A drag counts from its first movement past the threshold to its end or cancel, once.
            property bool dragging: false
            property point lastPosition
            property size lastTranslation

            // Ends the drag under way: the card springs back, then the end is reported. A drag cut
            // short (the card turned busy and lost its grab) ends the same way, so nothing stays
            // offset or highlighted.
            function finish() {
                if (!dragging)
                    return
                dragging = false
                if (root.reduceMotion) {
                    settle.stop()
                    root.dragX = 0
                    root.dragY = 0
                } else {
                    settle.restart()
                }
                root.dragEnded(lastPosition, lastTranslation)
            }

            target: null
            dragThreshold: 4
            grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType
                             | PointerHandler.ApprovesTakeOverByAnything

            onActiveChanged: {
                if (active && !root.isBusy) {
                    root.grabPoint = Qt.point(centroid.pressPosition.x - root.dragX, centroid.pressPosition.y - root.dragY)
                    dragging = true
                }
                else if (!active)
                    finish()
            }
            onActiveTranslationChanged: {
                if (!dragging || root.isBusy)
                    return
                settle.stop()
                lastTranslation = Qt.size(activeTranslation.x, activeTranslation.y)
                lastPosition = root.space.mapFromItem(null, centroid.scenePosition)
                root.dragX = activeTranslation.x
                root.dragY = activeTranslation.y
                root.dragMoved(lastPosition)
            }
            onCanceled: finish()
        }

        Connections {
            target: root
            function onIsBusyChanged() {
                if (root.isBusy)
                    handler.finish()
            }
        }

        Rectangle {
            objectName: "backCard1"
            x: 16
            y: 7
            width: parent.width - 32
            height: parent.height
            radius: 28
            rotation: -3
            color: KivoPalette.withAlpha(KivoPalette.peach, 0.55)
        }
        Rectangle {
            objectName: "backCard2"
            x: 8
            y: 3
            width: parent.width - 16
            height: parent.height
            radius: 28
            rotation: 2
            color: KivoPalette.withAlpha(KivoPalette.mint, 0.65)
        }

        // The front card: offset by the drag, then turned about its centre.
        Item {
            id: front
            objectName: "frontCard"
            x: root.dragX
            y: root.dragY
            width: parent.width
            height: parent.height
            implicitHeight: content.implicitHeight + 28
            // Out of the way it no longer turns: a small card beside the pointer sits straight.
            rotation: root.card.cardTurn(root.dragX, root.reduceMotion) * (1 - root.wayOut)
            opacity: 1 - 0.4 * root.wayOut
            // Shrunk towards its top-left corner, which goes beside the pointer.
            transform: [
                Scale {
                    xScale: 1 - (1 - root.wayOutScale) * root.wayOut
                    yScale: xScale
                },
                Translate {
                    x: root.wayOut * root.wayOutShift.x
                    y: root.wayOut * root.wayOutShift.y
                }
            ]

            // The card surface is drawn behind the content rather than holding it, so the
            // content's parts can be named.
            CalmSurface {
                anchors.fill: parent
                radius: 24
            }
            ColumnLayout {
                id: content
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    KivoPill {
                        objectName: "statePill"
                        title: Translator.kivoVietnamese(root.confidence)
                        tone: root.confidence === "Ready" ? CalmTone.Apricot
                            : root.confidence === "Probably" ? CalmTone.Sky : CalmTone.Rose
                    }
                    FileTypeBadge {
                        fileExtension: root.fileExtension
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    KivoPressButton {
                        objectName: "infoButton"
                        Accessible.name: "Thông tin tệp"
                        onClicked: root.showDetails = !root.showDetails

                        contentItem: KivoSymbol {
                            name: "info.circle"
                            color: KivoPalette.secondary
                            size: 16
                        }
                    }
                }

                LazyThumbnail {
                    id: preview
                    objectName: "preview"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(root.card.previewHeight(root.viewportHeight, root.hasOperations),
                                                     Math.max(80, root.previewRoom))
                    file: root.file
                    viewModel: root.viewModel
                    pixelSize: 720
                    radius: 14
                }

                KivoSelectableText {
                    id: nameText
                    objectName: "fileName"
                    Layout.fillWidth: true
                    text: root.fileName
                    elidesName: true
                    font: KivoFonts.rounded(17, Font.Bold)
                    color: KivoPalette.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2

                    // A drag over the name throws the card, so the mouse selects no text here:
                    // a text selecting by mouse would keep the pointer from the card. A click
                    // selects the whole name for copying instead.
                    Binding {
                        target: nameText.editor
                        property: "selectByMouse"
                        value: false
                    }
                    Binding {
                        target: nameText.editor
                        property: "selectByKeyboard"
                        value: true
                    }
                    TapHandler {
                        objectName: "fileNameTaps"
                        parent: nameText.editor
                        gesturePolicy: TapHandler.DragThreshold
                        onTapped: {
                            nameText.editor.forceActiveFocus()
                            nameText.editor.selectAll()
                        }
                    }
                }

                Flickable {
                    objectName: "categoryRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: categories.implicitHeight + 6
                    Layout.maximumWidth: categories.implicitWidth
                    Layout.alignment: Qt.AlignHCenter
                    contentWidth: categories.implicitWidth
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width
                    clip: true

                    Row {
                        id: categories
                        y: 3
                        spacing: 6

                        Repeater {
                            // Each category by its raw value, with its palette colour.
                            model: ListModel {
                                ListElement { raw: "Working"; tone: "mint" }
                                ListElement { raw: "Export"; tone: "lime" }
                                ListElement { raw: "Assets"; tone: "peach" }
                                ListElement { raw: "Reference"; tone: "aqua" }
                            }

                            delegate: ProjectColorPill {
                                required property string raw
                                required property string tone

                                objectName: "category " + raw
                                title: Translator.kivoVietnamese(raw)
                                symbol: "folder"
                                color: KivoPalette[tone]
                                selected: root.card.category === raw
                                compact: true
                                onClicked: root.card.category = raw
                            }
                        }
                    }
                }

                SortingSubfolderLine {
                    Layout.alignment: Qt.AlignHCenter
                    subfolder: root.subfolder
                    hasActiveSubfolder: root.hasActiveSubfolder
                    activeSubfolder: root.activeSubfolder
                }

                Text {
                    objectName: "question"
                    Layout.fillWidth: true
                    visible: root.hasSuggestion
                    text: "Có phải " + root.suggestedName + "?"
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(14)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                ColumnLayout {
                    objectName: "details"
                    Layout.fillWidth: true
                    visible: root.showDetails
                    spacing: 2

                    KivoSelectableText {
                        objectName: "detailsPath"
                        Layout.fillWidth: true
                        text: root.filePath
                        font: KivoFonts.plain(11)
                        color: KivoPalette.secondary
                        wrapMode: Text.WrapAnywhere
                    }
                    Text {
                        objectName: "detailsSize"
                        text: root.sizeText
                        textFormat: Text.PlainText
                        color: KivoPalette.primary
                        font: KivoFonts.plain(11)
                    }
                }
            }

            // The word for the side the card is thrown to, over its bottom edge; it takes no input.
            Item {
                id: hint
                objectName: "swipeHint"

                readonly property bool shown: root.hint !== ""
                // Kept while it fades out.
                property string text

                x: (parent.width - width) / 2
                y: parent.height - 12 - height
                width: hintText.implicitWidth + 28
                height: hintText.implicitHeight + 12
                enabled: false
                opacity: shown ? 1 : 0
                visible: opacity > 0
                Accessible.ignored: true

                Binding on text {
                    when: hint.shown
                    value: root.hint
                }
                Behavior on opacity {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: Motion.pressMs; easing.type: Easing.OutQuad }
                }

                // A drawn shadow: black at 8 %, 3 down.
                KivoShadow {
                    anchors.fill: parent
                    radius: height / 2
                    blur: 6
                    offsetY: 3
                    strength: 0.08
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: KivoPalette.withAlpha("white", 0.82)
                    border.width: 1
                    border.color: KivoPalette.withAlpha("white", 0.6)
                }
                Text {
                    id: hintText
                    objectName: "swipeHintText"
                    anchors.centerIn: parent
                    text: hint.text
                    textFormat: Text.PlainText
                    color: KivoPalette.violet
                    font: KivoFonts.rounded(12, Font.Black)
                }
            }
        }
    }
}
