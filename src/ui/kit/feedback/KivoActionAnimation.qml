pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The celebration card for one finished action: a small stage on which the action's scene plays in
// three poses and ends in confetti, the title and the record's name below. It fades out by itself
// after about one and a half seconds and then emits `finish`, once. A new record (another id)
// starts the card afresh; the record it replaced never finishes. Under reduced motion the stage is
// left out, the poses change without animation, and only the fade remains.
//
// The card takes no input: whoever places it lets pointer events pass to what lies below.
Item {
    id: root

    // The record: id, kind ("trash", "rename", "move" or "undo"), name, and for the flying file card
    // image and isFolder.
    required property var feedback
    // The timeline plays by itself; previews hold the card still in the pose `phase` instead.
    property bool playing: true
    property int phase: 0
    // False once the card has faded.
    property bool shown: true
    readonly property bool staged: !Platform.reduceMotion

    // Seconds into each of the two springs of the timeline.
    property real actionClock: 0
    property real landingClock: 0

    readonly property ActionFeedbackPose pose: ActionFeedbackPose {
        feedback: root.feedback
        phase: root.phase
        action: Motion.springValue(Motion.feedbackAction, root.actionClock)
        landing: Motion.springValue(Motion.feedbackLanding, root.landingClock)
    }
    readonly property string kind: feedback ? feedback.kind : ""
    readonly property string recordID: feedback ? feedback.id : ""

    signal finish()

    // Always 290 wide: a long name is cut, never widens the card.
    width: 290
    height: column.implicitHeight + 28
    implicitWidth: width
    implicitHeight: height
    Accessible.role: Accessible.StaticText
    Accessible.name: titleText.text + ", " + nameText.text

    // Holds the card in a pose at once, as the timeline leaves it after each step.
    function settle(toPhase: int) {
        actionSpring.stop()
        landingSpring.stop()
        phase = toPhase
        actionClock = toPhase >= 1 ? Motion.springSettleSeconds(Motion.feedbackAction) : 0
        landingClock = toPhase >= 2 ? Motion.springSettleSeconds(Motion.feedbackLanding) : 0
    }

    function start() {
        timeline.stop()
        fade.stop()
        settle(playing ? 0 : phase)
        shown = true
        opacity = 1
        if (playing) {
            timeline.step = 0
            timeline.restart()
        }
    }

    // The steps of the timeline, each after its wait: 50 ms, then the action; 550 ms, then the
    // landing; 700 ms, then the fade; 180 ms, then finish.
    function advance() {
        switch (timeline.step) {
        case 0:
            phase = 1
            if (Platform.reduceMotion)
                actionClock = Motion.springSettleSeconds(Motion.feedbackAction)
            else
                actionSpring.restart()
            break
        case 1:
            phase = 2
            if (Platform.reduceMotion)
                landingClock = Motion.springSettleSeconds(Motion.feedbackLanding)
            else
                landingSpring.restart()
            break
        case 2:
            shown = false
            fade.restart()
            break
        case 3:
            finish()
            return
        }
        timeline.step += 1
        timeline.restart()
    }

    onRecordIDChanged: start()
    onPhaseChanged: if (!playing) settle(phase)
    Component.onCompleted: start()

    Timer {
        id: timeline
        property int step: 0
        interval: [50, 550, 700, Motion.feedbackFadeMs][step]
        onTriggered: root.advance()
    }
    NumberAnimation {
        id: actionSpring
        target: root
        property: "actionClock"
        from: 0
        to: Motion.springSettleSeconds(Motion.feedbackAction)
        duration: Math.round(to * 1000)
    }
    NumberAnimation {
        id: landingSpring
        target: root
        property: "landingClock"
        from: 0
        to: Motion.springSettleSeconds(Motion.feedbackLanding)
        duration: Math.round(to * 1000)
    }
    NumberAnimation {
        id: fade
        target: root
        property: "opacity"
        to: 0
        duration: Motion.feedbackFadeMs
        easing.type: Easing.OutQuad
    }

    KivoShadow {
        anchors.fill: card
        radius: 24
        blur: 12
        offsetY: 6
        color: root.pose.purple
        strength: 0.16
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 24
        color: Qt.rgba(1.0, 0.99, 0.96, 1)
        border.width: 1.5
        border.color: KivoPalette.withAlpha(root.pose.outline, 0.18)
    }

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 8

        Item {
            id: stage
            objectName: "stage"
            width: parent.width
            height: 114
            visible: root.staged
            clip: true

            Rectangle {
                objectName: "backdrop"
                anchors.fill: parent
                radius: 18
                color: KivoPalette.withAlpha(root.kind === "trash" ? root.pose.teal : root.pose.purple, 0.1)
            }
            // One scene per kind; the others are not shown and draw nothing.
            ActionFeedbackTrashScene {
                objectName: "trashScene"
                anchors.fill: parent
                pose: root.pose
                visible: root.kind === "trash"
            }
            ActionFeedbackRenameScene {
                objectName: "renameScene"
                anchors.fill: parent
                pose: root.pose
                visible: root.kind === "rename"
            }
            ActionFeedbackMoveScene {
                objectName: "moveScene"
                anchors.fill: parent
                pose: root.pose
                visible: root.kind === "move" || root.kind === "undo"
            }
            Repeater {
                model: 8
                delegate: Rectangle {
                    id: piece
                    required property int index
                    readonly property real turn: index * Math.PI / 4
                    objectName: "confetti" + index
                    Accessible.ignored: true
                    width: 4
                    height: index % 2 === 0 ? 10 : 5
                    radius: 2
                    x: (stage.width - width) / 2
                    y: (stage.height - height) / 2
                    color: [root.pose.purple, root.pose.teal, root.pose.yellow, root.pose.pink][index % 4]
                    opacity: root.pose.opacity(0, 0, 1)
                    transform: [
                        Rotation {
                            origin.x: piece.width / 2
                            origin.y: piece.height / 2
                            angle: 47 * piece.index + root.pose.value(0, 0, 40)
                        },
                        Translate {
                            x: root.pose.value(40, 40, 126 * Math.cos(piece.turn))
                            y: root.pose.value(0, 0, 44 * Math.sin(piece.turn))
                        },
                        // About the stage centre, where the piece stood before its move: the move
                        // grows with it.
                        Scale {
                            origin.x: piece.width / 2
                            origin.y: piece.height / 2
                            xScale: root.pose.value(0.1, 0.1, 1)
                            yScale: xScale
                        }
                    ]
                }
            }
        }

        Row {
            spacing: 6
            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark.seal.fill"
                size: 15
                color: root.pose.outline
            }
            Text {
                id: titleText
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                text: ActionFeedback.title(root.kind)
                textFormat: Text.PlainText
                color: root.pose.outline
                font: KivoFonts.rounded(14, Font.Bold)
            }
        }
        KivoNameText {
            id: nameText
            objectName: "name"
            width: parent.width
            text: root.feedback ? root.feedback.name : ""
            color: KivoPalette.secondary
            font: KivoFonts.plain(10)
        }
    }
}
