import QtQuick
import Kivo

// The file flies into a folder that squashes and winks; for an undo the target is the curved
// arrow, without eyes.
Item {
    id: root

    required property ActionFeedbackPose pose
    readonly property bool undo: pose.feedback !== undefined && pose.feedback !== null && pose.feedback.kind === "undo"

    Item {
        id: target
        objectName: "target"
        readonly property string symbol: root.undo ? "arrow.uturn.backward.circle.fill" : "folder.fill"
        width: 67
        height: 67
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        transform: [
            Rotation { origin.x: 33.5; origin.y: 33.5; angle: root.pose.value(3, 3, -8) },
            Scale {
                origin.x: 33.5
                origin.y: 33.5
                xScale: root.pose.value(1, 1, 1.1)
                yScale: xScale
            },
            Translate { x: 76; y: 8 }
        ]
        KivoSymbol {
            x: 2
            y: 3
            name: target.symbol
            size: 67
            color: KivoPalette.withAlpha(root.pose.outline, 0.3)
        }
        KivoSymbol {
            objectName: "targetSymbol"
            name: target.symbol
            size: 67
            color: root.pose.yellow
            shaded: true
        }
    }

    ActionFeedbackEyes {
        objectName: "eyes"
        pose: root.pose
        visible: !root.undo
        x: (root.width - width) / 2 + 76
        y: (root.height - height) / 2 + 16
    }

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
                xScale: root.pose.value(0.8, 0.15, 0.15)
                yScale: xScale
            },
            Rotation { angle: flight.degrees },
            Translate { x: flight.x; y: flight.y }
        ]
        KivoCartoonFlight {
            id: flight
            progress: root.pose.value(0, 1, 1)
            startX: -90
            endX: 76
        }
    }
}
