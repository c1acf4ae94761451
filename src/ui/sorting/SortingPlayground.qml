import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kivo

// The sorting page, shown for the overview and the match page: the header card, the queue pills, the
// deck area (the empty-state banner, or the card stage beside or under the folder shelf), the notices
// of the tray, the review section and the checks; the selection bar under the scrolled column and the
// flight layer over everything. The page's state lives in `page`, made with the page; each view
// receives the part of it that it shows.
Item {
    id: root

    required property KivoViewModel viewModel
    required property UserDefaults defaults
    readonly property SortingPage page: pageState
    // The moves staged for review, which the tray, its notices and the selection bar show.
    readonly property QuickMoveFeature quickMove: viewModel.quickMove

    objectName: "SortingPlayground"
    implicitWidth: 700
    implicitHeight: 560
    // Frames and drag points are measured in this item: it never scrolls.
    Accessible.name: "sorting-playground"

    // Where the bottom of the review section meets the bottom of the visible area, within the
    // content. Bound to the section's geometry, so it moves as the tray's rows arrive and lay out.
    readonly property real reviewScrollTarget:
        Math.max(0, Math.min(column.y + review.y + review.height - scroller.height,
                             scroller.contentHeight - scroller.height))
    // Set by "Duyệt thay đổi": the page keeps the section's bottom in view while its rows arrive
    // from the engine and its layout settles, which can take a while on a busy machine. The user
    // takes the page back by scrolling it or closing the review.
    property bool followsReview: false

    function scrollToReview() {
        const target = reviewScrollTarget
        if (scrollAnimation.running && scrollAnimation.to === target)
            return
        scrollAnimation.stop()
        if (Platform.reduceMotion) {
            scroller.contentY = target
        } else {
            scrollAnimation.to = target
            scrollAnimation.start()
        }
    }
    // The tray emptied ("Bỏ lựa chọn", or its run): the review the page showed is gone, and the page
    // goes back up to the deck if it was below it.
    readonly property int stagedCount: quickMove.operationCount
    onStagedCountChanged: {
        if (stagedCount > 0)
            return
        releasePage()
        scroller.contentY = Math.min(scroller.contentY, Math.max(0, column.y + deck.y - column.spacing))
    }
    // The user scrolled: the page is theirs again, and a scroll still under way gives way.
    function releasePage() {
        followsReview = false
        scrollAnimation.stop()
    }
    function openReview() {
        pageState.review.showReview = true
        followsReview = true
        scrollToReview()
    }
    onReviewScrollTargetChanged: {
        if (followsReview)
            scrollToReview()
    }

    // A control the keys reach takes the page back from the review it followed: the window's focus
    // reveal scrolls the page to the control, and arriving rows must not scroll it away again.
    readonly property var keyFocus: Window.activeFocusItem
    onKeyFocusChanged: {
        if (followsReview && keyFocus !== null && keyFocus["visualFocus"] === true)
            releasePage()
    }

    // The card's picture is the one part of the page that gives way when the page is short: it
    // shrinks so that the stage's last row ("Để sau", the suggested project) ends inside the visible
    // page, above the selection bar, with the page at its top. Worked out once the layouts have
    // settled: the stage around the picture keeps its height, so one pass finds the room.
    property real previewRoom: Infinity
    readonly property real stageEnd: pageState.card.hasCard ? column.y + deck.y + stage.y + stage.lastRowBottom : 0
    function fitPreview() {
        if (!pageState.card.hasCard || scroller.height <= 0)
            return
        const overflow = stageEnd + column.padding - scroller.height
        const room = stage.deckCard.previewHeight - overflow
        if (Math.abs(room - previewRoom) >= 1)
            previewRoom = room
    }
    onStageEndChanged: fitting.restart()
    Connections {
        target: scroller
        function onHeightChanged() { fitting.restart() }
    }
    Timer {
        id: fitting
        interval: 0
        onTriggered: root.fitPreview()
    }

    SortingPage {
        id: pageState
        viewModel: root.viewModel
        reduceMotion: Platform.reduceMotion
        viewportSize: Qt.size(root.width, root.height)
        // The frames are read now, so they are measured now: whatever scrolled since counts.
        onMeasure: {
            pageState.clearFolderFrames()
            pageState.setDeckBounds(Qt.rect(0, 0, 0, 0))
            pageState.setShelfBounds(Qt.rect(0, 0, 0, 0))
            pageState.setTrashBounds(Qt.rect(0, 0, 0, 0))
            if (!deck.visible)
                return
            for (const frame of shelf.tileFrames(root))
                pageState.setFolderFrame(frame.id, frame.rect)
            pageState.setDeckBounds(stage.deckBounds(root))
            pageState.setShelfBounds(shelf.frame(root))
            pageState.setTrashBounds(shelf.trashFrame(root))
        }
    }

    KivoPage {
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        anchors.bottomMargin: selectionBar.visible ? selectionBar.height : 0
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.padding
        boundsBehavior: Flickable.StopAtBounds
        // Scrolled by the wheel and the scroll bar only: a drag belongs to the card.
        interactive: false
        // A page grown shorter never stays scrolled past its end, on a blank area.
        onContentHeightChanged: keepWithinContent()
        onHeightChanged: keepWithinContent()
        function keepWithinContent() {
            const end = Math.max(0, contentHeight - height)
            if (contentY > end) {
                scrollAnimation.stop()
                contentY = end
            }
        }

        KivoWheelScroll {
            id: pageWheel
            flickable: scroller
            onScrolled: root.releasePage()
        }

        NumberAnimation {
            id: scrollAnimation
            target: scroller
            property: "contentY"
            duration: Motion.springDuration(Motion.page)
            easing.type: Easing.OutCubic
        }

        T.ScrollBar.vertical: KivoScrollBar {
            objectName: "scrollBar"
            onPressedChanged: {
                if (pressed)
                    root.releasePage()
            }
        }

        ColumnLayout {
            id: column

            readonly property real padding: 18

            // At most 1040 wide with the padding, centred.
            x: (scroller.width - width) / 2
            y: padding
            width: Math.min(1040, scroller.width) - 2 * padding
            spacing: 12

            SortingHeaderCard {
                Layout.fillWidth: true
                header: pageState.header
                defaults: root.defaults
            }
            QueuePillRow {
                Layout.fillWidth: true
                pills: pageState.pills
            }

            SortingStartNotice {
                Layout.fillWidth: true
                history: root.viewModel.history
            }
            SortingEmptyBanner {
                Layout.fillWidth: true
                visible: !pageState.card.hasCard
                emptyDeck: pageState.emptyDeck
            }
            GridLayout {
                id: deck
                objectName: "deck"

                readonly property bool stacked: pageState.deckMode === "stacked"

                Layout.fillWidth: stacked ? false : true
                Layout.maximumWidth: stacked ? 540 : column.width
                Layout.preferredWidth: stacked ? Math.min(540, column.width) : -1
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                visible: pageState.card.hasCard
                flow: stacked ? GridLayout.TopToBottom : GridLayout.LeftToRight
                columnSpacing: 16
                rowSpacing: 14

                // The card comes first, for the eye and for Tab; a page too narrow for both side by
                // side puts the shelf under the card, where scrolling the page reaches it.
                SortingCardStage {
                    id: stage
                    // A card being dragged goes over the shelf it is dragged to, not under it.
                    z: deckCard.dragging ? 1 : 0
                    previewRoom: root.previewRoom
                    Layout.row: 0
                    Layout.column: 0
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    card: pageState.card
                    subfolder: pageState.subfolder
                    viewModel: root.viewModel
                    hasOperations: root.quickMove.operationCount > 0
                    reduceMotion: pageState.reduceMotion
                    viewportHeight: pageState.viewportSize.height
                    space: root
                }
                FolderViewport {
                    id: shelf
                    Layout.row: deck.stacked ? 1 : 0
                    Layout.column: deck.stacked ? 0 : 1
                    Layout.fillWidth: deck.stacked
                    Layout.preferredWidth: deck.stacked ? -1 : pageState.shelfWidth
                    Layout.preferredHeight: pageState.shelfHeight
                    Layout.alignment: Qt.AlignTop
                    shelf: pageState.shelf
                    trash: pageState.trash
                    reduceMotion: pageState.reduceMotion
                    busy: root.viewModel.busy
                    pageWheel: pageWheel
                    // While moves wait for review, their button comes before the tiles.
                    tabAfter: selectionBar.visible ? selectionBar.shelfPlace : null
                }
            }

            SortingTrayNotices {
                Layout.fillWidth: true
                quickMove: root.quickMove
                busy: root.viewModel.busy
                review: pageState.review
                trash: pageState.trash
            }

            // The review tray and its toggle come here while something is staged.
            ColumnLayout {
                id: review
                objectName: "sort-review"
                Layout.fillWidth: true
                spacing: 8

                KivoSoftButton {
                    id: reviewToggle
                    objectName: "reviewToggle"
                    visible: root.quickMove.operationCount > 0
                    symbol: "tray.full"
                    text: pageState.review.toggleLabel
                    onClicked: pageState.review.showReview = !pageState.review.showReview
                }
                ReviewTray {
                    id: tray
                    Layout.fillWidth: true
                    // With the page scrolled to the review, the toggle and the tray fill what is
                    // visible of it.
                    pageRoom: scroller.height - 2 * column.padding - review.spacing - reviewToggle.height
                    visible: root.quickMove.operationCount > 0 && opacity > 0
                    opacity: pageState.review.showReview ? 1 : 0
                    quickMove: root.quickMove
                    busy: root.viewModel.busy
                    review: pageState.review

                    Behavior on opacity {
                        enabled: !Platform.reduceMotion
                        NumberAnimation { duration: Motion.springDuration(Motion.page); easing.type: Easing.OutCubic }
                    }
                }
            }

            SortingChecksDisclosure {
                Layout.fillWidth: true
                visible: root.viewModel.issues.length > 0
                issues: root.viewModel.issues
                checks: pageState.checks
            }
        }
    }

    SortingSelectionBar {
        id: selectionBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.quickMove.operationCount > 0
        count: root.quickMove.operationCount
        tabNext: deck.visible ? shelf.tabStop : null
        onReview: root.openReview()
    }

    // The card flight is drawn here, over everything, taking no input. Each flight gets a view of
    // its own: a newer flight takes the older one's view away before it lands.
    Item {
        id: flightLayer
        objectName: "flightLayer"

        property SortingFlightView view: null

        anchors.fill: parent
        enabled: false
        Accessible.ignored: true

        function follow() {
            const flights = pageState.flights
            const flight = flights.flight
            if (view !== null && flights.flying && view.flight.id === flight.id)
                return
            if (view !== null) {
                view.cancel()
                view.destroy()
                view = null
            }
            if (flights.flying) {
                view = flightComponent.createObject(flightLayer, { flight: flight, flights: flights })
                view.finished.connect(() => flights.landing(flight.id))
            }
        }

        Connections {
            target: pageState.flights
            function onFlightChanged() { flightLayer.follow() }
        }
        Connections {
            target: pageState.review
            function onShowReviewChanged() {
                if (!pageState.review.showReview)
                    root.followsReview = false
            }
        }
        Component {
            id: flightComponent
            SortingFlightView {}
        }
    }
}
