pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// A fanned stack of cards that turns by itself: every few seconds the front card springs to the back,
// unless the pointer rests on the stack or a card is being dragged. A click on the front card or a
// fling of it turns the stack too, and after every turn the card that came forward is reported.
// The stack knows nothing of what its cards stand for.
Item {
    id: root

    // One card: id (names it in `order`), title, subtitle, icon (a symbol name), badge (optional),
    // gradient (two or more colours from the top-leading corner), borderColor (optional). Two cards
    // are the same card when their ids are equal.
    function cardSwapItem(id: string, title: string, subtitle: string, icon: string, badge: var,
                          gradient: var, borderColor: var): var {
        return { id: id, title: title, subtitle: subtitle, icon: icon, badge: badge, gradient: gradient,
                 borderColor: borderColor === undefined ? KivoPalette.withAlpha(KivoPalette.accent, 0.15) : borderColor }
    }

    // The six cover materials of the studio, front first.
    readonly property var defaultKivoSwapCards: [
        cardSwapItem("denim", "Vải Denim & Chỉ Vàng", "Đường may đôi vàng đồng & đinh tán đồng cổ", "scissors",
                     "Bìa 2.0", [Qt.rgba(0.18, 0.28, 0.42, 1), Qt.rgba(0.11, 0.19, 0.32, 1)],
                     Qt.rgba(0.85, 0.65, 0.25, 0.6)),
        cardSwapItem("kraft", "Bìa Giấy Kraft Nâu", "Mộc mạc, hoài niệm phong cách xưởng in", "doc.text.fill",
                     "Chất Liệu", [Qt.rgba(0.82, 0.69, 0.52, 1), Qt.rgba(0.72, 0.57, 0.39, 1)],
                     Qt.rgba(0.52, 0.37, 0.22, 0.4)),
        cardSwapItem("acrylic", "Kính Mờ Acrylic Glass", "Glassmorphism xuyên thấu với viền sáng neon",
                     "macwindow.on.rectangle", "Hiện Đại", [Qt.rgba(1, 1, 1, 0.85), Qt.rgba(0.88, 0.94, 1.0, 0.75)],
                     KivoPalette.withAlpha(KivoPalette.accent, 0.3)),
        cardSwapItem("wood", "Gỗ Sồi Tự Nhiên", "Vân gỗ sồi Bắc Âu sọc dọc ấm áp", "leaf.fill", "Bền Vững",
                     [Qt.rgba(0.78, 0.61, 0.43, 1), Qt.rgba(0.62, 0.45, 0.28, 1)], Qt.rgba(0.45, 0.30, 0.18, 0.5)),
        cardSwapItem("leather", "Da Bò Dập Chỉ Nổi", "Da thuộc sang trọng dập nổi logo Kivo", "bag.fill", "Cao Cấp",
                     [Qt.rgba(0.45, 0.26, 0.15, 1), Qt.rgba(0.28, 0.15, 0.08, 1)], Qt.rgba(0.75, 0.55, 0.35, 0.5)),
        // The desktop's standard purple, the light variant.
        cardSwapItem("hologram", "Hologram Y2K Ánh Kim", "Cầu vồng tán sắc rực rỡ đổi màu theo góc nhìn", "sparkles",
                     "Y2K Cyber", // Untranslated: the style's tag.
                     [Qt.rgba(0.95, 0.75, 1.0, 1), Qt.rgba(0.75, 0.92, 1.0, 1), Qt.rgba(1.0, 0.9, 0.75, 1)],
                     Qt.rgba(175 / 255, 82 / 255, 222 / 255, 0.35))
    ]

    property var cards: defaultKivoSwapCards
    // Turn by the timer while shown. `auto` and `every` are read when the stack is shown.
    property bool auto: true
    property real every: 3.8
    property real cardWidth: 196
    property real cardHeight: 246

    // After every turn, with the card that has come to the front.
    signal cardSelected(var card)

    // Card ids, the front card first.
    property var order: []
    // The front card's live displacement while it is dragged.
    property point dragOffset: Qt.point(0, 0)
    property bool isDragging: false
    property bool isHovered: false

    readonly property real stepX: 34
    readonly property real stepY: 26
    readonly property real skewDegrees: 6
    // A fling counts where it would end this much later at the speed it is let go with.
    readonly property real flingLookahead: 0.2
    readonly property real swapDistance: 55
    readonly property real flingDistance: 160
    readonly property real dragThreshold: 4

    // The spring that brings the front card back to rest: a turn's, or a short drag's.
    property var restSpring: Motion.cardReturn

    readonly property int fanned: Math.min(cards.length, 4)

    implicitWidth: cardWidth + stepX * fanned + 24
    implicitHeight: cardHeight + stepY * fanned + 24
    activeFocusOnTab: true
    Accessible.role: Accessible.List

    // The slot of a card: its place in `order`; a card the order does not name stands in front.
    function slotOf(card: var): int {
        return Math.max(0, root.order.indexOf(card.id))
    }

    // The front card goes to the back and the one behind it is reported.
    function swap() {
        if (root.order.length < 2)
            return
        root.restSpring = Motion.cardSwap
        root.dragOffset = Qt.point(0, 0)
        root.order = root.order.slice(1).concat([root.order[0]])
        const front = root.cards.find(card => card.id === root.order[0])
        if (front !== undefined)
            root.cardSelected(front)
    }

    // A drag of the front card by `translation`: the sideways pull weakens the further it goes, the
    // vertical one follows at 40 %.
    function dragMoved(translation: point) {
        root.isDragging = true
        root.dragOffset = Qt.point(translation.x / (Math.abs(translation.x) * 0.0022 + 1), translation.y * 0.4)
    }

    // The drag let go at `translation` with `velocity` (points per second): far enough, or flung
    // far enough, turns the stack; anything less springs the card back.
    function dragEnded(translation: point, velocity: point) {
        root.isDragging = false
        const predicted = translation.x + velocity.x * root.flingLookahead
        if ((Math.abs(translation.x) > root.swapDistance || Math.abs(predicted) > root.flingDistance)
                && root.order.length >= 2) {
            root.swap()
            return
        }
        root.restSpring = Motion.cardReturn
        root.dragOffset = Qt.point(0, 0)
    }

    // A tick's check runs after the events already queued, so a pointer that has just arrived counts.
    function turnIfIdle() {
        if (!root.isHovered && !root.isDragging)
            root.swap()
    }

    function startTimer() {
        ticker.stop()
        ticker.interval = Math.max(1, Math.round(root.every * 1000))
        ticker.start()
    }

    function shown() {
        if (root.order.length === 0 || root.order.length !== root.cards.length)
            root.order = root.cards.map(card => card.id)
        if (root.auto)
            root.startTimer()
    }

    Component.onCompleted: {
        if (root.visible)
            root.shown()
    }
    onVisibleChanged: {
        if (root.visible)
            root.shown()
        else
            ticker.stop()
    }

    Keys.onSpacePressed: root.swap()
    Keys.onReturnPressed: root.swap()

    Behavior on dragOffset {
        enabled: !root.isDragging && !Platform.reduceMotion
        PropertyAnimation {
            duration: Motion.springDuration(root.restSpring)
            easing.type: Easing.OutBack
            easing.overshoot: Motion.springOvershoot(root.restSpring)
        }
    }

    Timer {
        id: ticker
        objectName: "swapTimer"
        repeat: true
        // A tick that finds the stack busy is dropped, never made up later.
        onTriggered: tickCheck.start()
    }

    // A tick's check, queued behind the events already waiting.
    Timer {
        id: tickCheck
        interval: 0
        onTriggered: root.turnIfIdle()
    }

    HoverHandler {
        onHoveredChanged: root.isHovered = hovered
    }

    Repeater {
        model: root.cards

        Item {
            id: card

            required property var modelData
            required property int index
            readonly property int slot: root.slotOf(modelData)
            readonly property bool front: slot === 0
            // The slot as drawn: it springs to a new slot when the stack turns.
            property real shownSlot: slot
            readonly property real shownScale: Math.max(1 - 0.055 * shownSlot, 0.72)

            objectName: "card_" + modelData.id
            x: (root.width - root.cardWidth) / 2
            y: (root.height - root.cardHeight) / 2
            width: root.cardWidth
            height: root.cardHeight
            z: root.cards.length - slot
            Accessible.role: Accessible.Button
            Accessible.name: modelData.title

            Behavior on shownSlot {
                enabled: !Platform.reduceMotion
                KivoSpring { spring: Motion.cardSwap }
            }

            // Displaced, then scaled and tilted about the card's own centre, so that the displacement
            // is scaled and tilted with it.
            transform: [
                Translate {
                    x: root.stepX * card.shownSlot + (card.front ? root.dragOffset.x : 0)
                    y: -root.stepY * card.shownSlot + (card.front ? root.dragOffset.y : 0)
                },
                Scale {
                    origin.x: card.width / 2
                    origin.y: card.height / 2
                    xScale: card.shownScale
                    yScale: card.shownScale
                },
                Rotation {
                    origin.x: card.width / 2
                    origin.y: card.height / 2
                    angle: root.skewDegrees
                }
            ]

            KivoShadow {
                anchors.fill: parent
                radius: 18
                blur: card.front ? 16 : 8
                offsetY: 8
                strength: card.front ? 0.22 : 0.12
            }

            KivoGradientFill {
                anchors.fill: parent
                radius: 18
                stops: card.modelData.gradient
            }

            Rectangle {
                objectName: "iconTile"
                x: 14
                y: 14
                width: 38
                height: 38
                radius: 10
                color: Qt.rgba(0, 0, 0, 0.22)

                KivoSymbol {
                    anchors.centerIn: parent
                    name: card.modelData.icon
                    color: "white"
                    size: 20
                }
            }

            Rectangle {
                objectName: "badge"
                visible: card.modelData.badge !== undefined && card.modelData.badge !== null
                anchors.right: parent.right
                anchors.rightMargin: 14
                y: 14 + (38 - height) / 2
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.28)

                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.modelData.badge ?? ""
                    textFormat: Text.PlainText
                    color: "white"
                    font: KivoFonts.rounded(10, Font.ExtraBold)
                }
            }

            // The caption on a shade that darkens towards the bottom; the shade's top corners lie
            // outside the clip, its bottom ones follow the card's.
            Item {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: caption.implicitHeight + 28
                clip: true

                Rectangle {
                    id: shade
                    y: -18
                    width: parent.width
                    height: parent.height + 18
                    radius: 18
                    gradient: Gradient {
                        GradientStop { position: 18 / shade.height; color: Qt.rgba(0, 0, 0, 0) }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.45) }
                    }
                }

                Column {
                    id: caption
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 3

                    Item {
                        width: parent.width
                        height: title.implicitHeight

                        // The title's shadow, one point lower.
                        Text {
                            y: 1
                            width: parent.width
                            text: title.text
                            textFormat: Text.PlainText
                            font: title.font
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Qt.rgba(0, 0, 0, 0.3)
                        }
                        Text {
                            id: title
                            width: parent.width
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            font: KivoFonts.rounded(15, Font.Black)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: "white"
                        }
                    }
                    Text {
                        width: parent.width
                        text: card.modelData.subtitle
                        textFormat: Text.PlainText
                        font: KivoFonts.rounded(10.5, Font.DemiBold)
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Qt.rgba(1, 1, 1, 0.88)
                    }
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 18
                color: "transparent"
                border.width: 1.5
                border.color: card.modelData.borderColor ?? KivoPalette.withAlpha(KivoPalette.accent, 0.15)
            }

            MouseArea {
                id: pointer

                // Where the press began and the last move, in the stack's coordinates.
                property point start
                property point last
                property real lastTime: 0
                property point velocity: Qt.point(0, 0)
                property bool moved: false

                anchors.fill: parent
                preventStealing: true

                function stackPoint(mouse: var): point {
                    return pointer.mapToItem(root, mouse.x, mouse.y)
                }

                onPressed: mouse => {
                    pointer.start = pointer.stackPoint(mouse)
                    pointer.last = pointer.start
                    pointer.lastTime = Date.now()
                    pointer.velocity = Qt.point(0, 0)
                    pointer.moved = false
                }
                onPositionChanged: mouse => {
                    if (!card.front)
                        return
                    const at = pointer.stackPoint(mouse)
                    const tx = at.x - pointer.start.x
                    const ty = at.y - pointer.start.y
                    if (!pointer.moved && Math.hypot(tx, ty) < root.dragThreshold)
                        return
                    pointer.moved = true
                    const now = Date.now()
                    if (now > pointer.lastTime) {
                        const seconds = (now - pointer.lastTime) / 1000
                        pointer.velocity = Qt.point((at.x - pointer.last.x) / seconds, (at.y - pointer.last.y) / seconds)
                    }
                    pointer.last = at
                    pointer.lastTime = now
                    root.dragMoved(Qt.point(tx, ty))
                }
                onReleased: mouse => {
                    if (pointer.moved) {
                        const at = pointer.stackPoint(mouse)
                        root.dragEnded(Qt.point(at.x - pointer.start.x, at.y - pointer.start.y), pointer.velocity)
                    }
                }
                onCanceled: {
                    if (pointer.moved)
                        root.dragEnded(Qt.point(0, 0), Qt.point(0, 0))
                }
                onClicked: {
                    if (!pointer.moved && card.front)
                        root.swap()
                }
            }
        }
    }
}
