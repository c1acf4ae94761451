pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Kivo

// STAND-IN until the mascot is built: the classic companion drawn simply — a round blue sprout
// with a face that shows the mood — in a square of `size`, floating gently unless motion is
// reduced. The real mascot keeps this name, the moods and the size.
Item {
    id: root

    enum Mood { Welcoming, Happy, Curious, Sleepy }

    property int mood: KivoMascot.Welcoming
    property real size: 100

    readonly property real unit: size / 100
    readonly property color bodyTop: "#74B9FF"
    readonly property color bodyBottom: "#087BEA"
    readonly property color face: KivoPalette.ink
    readonly property color leaf: "#5DBB63"

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Linh vật Kivo"

    Rectangle {
        objectName: "groundShadow"
        anchors.horizontalCenter: parent.horizontalCenter
        y: figure.originY + 89 * root.unit
        width: 54 * root.unit
        height: 8 * root.unit
        radius: height / 2
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.1)
    }

    Item {
        id: figure

        property real bob
        // Centred in whatever space the mascot is given.
        readonly property real originY: (root.height - root.size) / 2

        x: (root.width - root.size) / 2
        width: root.size
        height: root.size
        y: originY + bob * root.unit
        rotation: root.mood === KivoMascot.Curious ? -7 : 0
        transformOrigin: Item.Bottom

        SequentialAnimation on bob {
            running: !Platform.reduceMotion
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: -2.5; duration: 1400; easing.type: Easing.InOutSine }
            NumberAnimation { from: -2.5; to: 0; duration: 1400; easing.type: Easing.InOutSine }
        }

        // The sprout on top.
        Rectangle {
            x: 49 * root.unit
            y: 12 * root.unit
            width: 2.5 * root.unit
            height: 12 * root.unit
            radius: width / 2
            color: root.leaf
        }
        Rectangle {
            x: 36 * root.unit
            y: 8 * root.unit
            width: 15 * root.unit
            height: 8 * root.unit
            radius: height / 2
            rotation: 25
            color: root.leaf
        }
        Rectangle {
            x: 50 * root.unit
            y: 5 * root.unit
            width: 16 * root.unit
            height: 9 * root.unit
            radius: height / 2
            rotation: -30
            color: Qt.lighter(root.leaf, 1.12)
        }

        // The waving arm of the welcome, behind the body.
        Rectangle {
            visible: root.mood === KivoMascot.Welcoming
            x: 76 * root.unit
            y: 40 * root.unit
            width: 9 * root.unit
            height: 20 * root.unit
            radius: width / 2
            color: root.bodyBottom
            property real wave

            transformOrigin: Item.Bottom
            rotation: 35 + wave

            SequentialAnimation on wave {
                running: root.mood === KivoMascot.Welcoming && !Platform.reduceMotion
                loops: Animation.Infinite
                NumberAnimation { from: 0; to: 20; duration: 420; easing.type: Easing.InOutSine }
                NumberAnimation { from: 20; to: 0; duration: 420; easing.type: Easing.InOutSine }
                PauseAnimation { duration: 900 }
            }
        }

        Rectangle {
            id: body
            x: 16 * root.unit
            y: 22 * root.unit
            width: 68 * root.unit
            height: 66 * root.unit
            radius: 30 * root.unit
            gradient: Gradient {
                GradientStop { position: 0; color: root.bodyTop }
                GradientStop { position: 1; color: root.bodyBottom }
            }

            // Belly light.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 38 * root.unit
                width: 36 * root.unit
                height: 22 * root.unit
                radius: height / 2
                color: "white"
                opacity: 0.22
            }

            // Cheeks.
            Repeater {
                model: [-1, 1]
                delegate: Rectangle {
                    required property int modelData
                    x: body.width / 2 + modelData * 20 * root.unit - width / 2
                    y: 32 * root.unit
                    width: 9 * root.unit
                    height: 5 * root.unit
                    radius: height / 2
                    color: KivoPalette.rose
                    opacity: 0.8
                }
            }

            // Eyes: open dots with a glint, happy arches or sleeping lines.
            Repeater {
                model: [-1, 1]
                delegate: Item {
                    id: eye
                    required property int modelData
                    readonly property real wide: root.mood === KivoMascot.Curious ? 1.2 : 1
                    x: body.width / 2 + modelData * 12 * root.unit - width / 2
                    y: 20 * root.unit
                    width: 8 * root.unit * wide
                    height: 11 * root.unit * wide

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: root.face
                        visible: root.mood === KivoMascot.Welcoming || root.mood === KivoMascot.Curious

                        Rectangle {
                            x: parent.width * 0.5
                            y: parent.height * 0.18
                            width: parent.width * 0.35
                            height: width
                            radius: width / 2
                            color: "white"
                        }
                    }
                    Shape {
                        anchors.fill: parent
                        visible: root.mood === KivoMascot.Happy
                        antialiasing: true
                        ShapePath {
                            strokeColor: root.face
                            strokeWidth: 2.2 * root.unit
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            startX: 0
                            startY: eye.height * 0.65
                            PathQuad { x: eye.width; y: eye.height * 0.65; controlX: eye.width / 2; controlY: -eye.height * 0.1 }
                        }
                    }
                    Rectangle {
                        visible: root.mood === KivoMascot.Sleepy
                        y: parent.height * 0.6
                        width: parent.width * 1.2
                        x: -parent.width * 0.1
                        height: 2.2 * root.unit
                        radius: height / 2
                        color: root.face
                    }
                }
            }

            // Mouth.
            Shape {
                id: mouth
                x: body.width / 2 - width / 2
                y: 34 * root.unit
                width: 12 * root.unit
                height: 7 * root.unit
                antialiasing: true
                visible: root.mood === KivoMascot.Welcoming || root.mood === KivoMascot.Sleepy

                ShapePath {
                    strokeColor: root.face
                    strokeWidth: 2 * root.unit
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    startX: root.mood === KivoMascot.Sleepy ? mouth.width * 0.3 : 0
                    startY: mouth.height * 0.2
                    PathQuad {
                        x: root.mood === KivoMascot.Sleepy ? mouth.width * 0.7 : mouth.width
                        y: mouth.height * 0.2
                        controlX: mouth.width / 2
                        controlY: root.mood === KivoMascot.Sleepy ? mouth.height * 0.6 : mouth.height * 1.3
                    }
                }
            }
            Shape {
                id: grin
                x: body.width / 2 - width / 2
                y: 33 * root.unit
                width: 14 * root.unit
                height: 8 * root.unit
                antialiasing: true
                visible: root.mood === KivoMascot.Happy

                ShapePath {
                    strokeColor: root.face
                    strokeWidth: 1.5 * root.unit
                    fillColor: "#E8667F"
                    joinStyle: ShapePath.RoundJoin
                    startX: 0
                    startY: 0
                    PathLine { x: grin.width; y: 0 }
                    PathQuad { x: 0; y: 0; controlX: grin.width / 2; controlY: grin.height * 2 }
                }
            }
            Rectangle {
                visible: root.mood === KivoMascot.Curious
                x: body.width / 2 - width / 2
                y: 35 * root.unit
                width: 6 * root.unit
                height: 7 * root.unit
                radius: width / 2
                color: root.face
            }
        }

        // The sleeper's z.
        Text {
            visible: root.mood === KivoMascot.Sleepy
            x: 74 * root.unit
            y: 10 * root.unit
            text: "z"
            textFormat: Text.PlainText
            color: KivoPalette.withAlpha(KivoPalette.accent, 0.7)
            font: KivoFonts.rounded(Math.max(6, 16 * root.unit), Font.Bold)
        }
    }
}
