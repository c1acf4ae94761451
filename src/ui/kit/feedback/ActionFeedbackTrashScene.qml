import QtQuick
import Kivo

// The file flies into a trash can whose lid flips open for it; the can squashes, winks and says
// "Bụp!".
Item {
    id: root

    required property ActionFeedbackPose pose

    ActionFeedbackPaper {
        id: paper
        objectName: "file"
        pose: root.pose
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        opacity: root.pose.opacity(1, 1, 0)
        transform: [
            Scale {
                origin.x: paper.width / 2
                origin.y: paper.height / 2
                xScale: root.pose.value(1, 0.2, 0.2)
                yScale: xScale
            },
            Rotation { angle: flight.degrees },
            Translate { x: flight.x; y: flight.y }
        ]
        KivoCartoonFlight {
            id: flight
            progress: root.pose.value(0, 1, 1)
            startX: -90
            endX: 80
        }
    }

    Item {
        id: can
        objectName: "can"
        width: 56
        height: lid.height + 3 + body.height
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        transform: [
            // The squash stands on the can's bottom edge.
            Scale {
                origin.x: can.width / 2
                origin.y: can.height
                xScale: root.pose.value(1, 1, 1.14)
                yScale: root.pose.value(1, 1, 0.9)
            },
            Rotation {
                origin.x: can.width / 2
                origin.y: can.height / 2
                angle: root.pose.value(-4, -4, 7)
            },
            Translate { x: 80; y: 12 }
        ]

        Rectangle {
            id: lid
            objectName: "lid"
            x: (can.width - width) / 2
            width: 56
            height: 9
            radius: height / 2
            color: root.pose.yellow
            border.width: 2
            border.color: root.pose.outline
            transform: [
                // Hinged at the middle of its leading end.
                Rotation {
                    origin.x: 0
                    origin.y: lid.height / 2
                    angle: root.pose.value(-4, -38, -4)
                },
                Translate { y: root.pose.value(0, -10, 0) }
            ]
        }
        Rectangle {
            id: body
            x: (can.width - width) / 2
            y: lid.height + 3
            width: 47
            height: 53
            radius: 12
            border.width: 2
            border.color: root.pose.outline
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(root.pose.teal, 1.18) }
                GradientStop { position: 1; color: root.pose.teal }
            }

            Column {
                anchors.centerIn: parent
                spacing: 4
                ActionFeedbackEyes {
                    objectName: "eyes"
                    pose: root.pose
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 10
                    height: 3
                    radius: 1.5
                    color: root.pose.outline
                }
            }
        }
    }

    Text {
        id: sound
        objectName: "soundWord"
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        text: root.pose.phase === 2 ? "Bụp!" : ""
        textFormat: Text.PlainText
        color: root.pose.pink
        font: KivoFonts.rounded(16, Font.Black)
        transform: [
            Rotation { origin.x: sound.width / 2; origin.y: sound.height / 2; angle: -10 },
            Translate { x: 15; y: -30 }
        ]
    }
}
