import QtQuick
import Kivo

// A pencil sweeps across the file's name tag with a shine behind it; the tag tilts and says
// "Xoẹt!".
Item {
    id: root

    required property ActionFeedbackPose pose

    Rectangle {
        id: tag
        objectName: "tag"
        width: row.width + 24
        height: row.height + 24
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        radius: 14
        color: "white"
        border.width: 2
        border.color: KivoPalette.withAlpha(root.pose.purple, 0.5)
        rotation: root.pose.value(1, 1, -2)

        Row {
            id: row
            x: 12
            y: 12
            spacing: 9
            // Always the document: the tag stands for the name, whatever was renamed.
            KivoSymbol {
                objectName: "tagSymbol"
                anchors.verticalCenter: parent.verticalCenter
                name: "doc.text.fill"
                size: 30
                color: root.pose.purple
            }
            KivoNameText {
                objectName: "tagName"
                anchors.verticalCenter: parent.verticalCenter
                width: 165
                text: root.pose.feedback ? root.pose.feedback.name : ""
                lines: 2
                color: root.pose.outline
                font: KivoFonts.rounded(12, Font.Bold)
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    // Sweeps once across the tag on the way to the action pose; outside the stage before and after.
    Rectangle {
        objectName: "shine"
        width: 60
        height: 68
        radius: 30
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1 / 3; color: KivoPalette.withAlpha(root.pose.yellow, 0.85) }
            GradientStop { position: 2 / 3; color: KivoPalette.withAlpha(root.pose.pink, 0.5) }
            GradientStop { position: 1; color: "transparent" }
        }
        transform: [
            Rotation { origin.x: 30; origin.y: 34; angle: 20 },
            Translate { x: root.pose.value(-170, 170, 170) }
        ]
    }

    Item {
        id: pencil
        objectName: "pencil"
        width: 38
        height: 38
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        opacity: root.pose.opacity(1, 1, 0)
        transform: [
            Rotation { origin.x: 19; origin.y: 19; angle: root.pose.value(-20, 12, 12) },
            Translate { x: root.pose.value(-110, 115, 115); y: -22 }
        ]
        KivoSymbol {
            x: 1.5
            y: 1.5
            name: "pencil"
            size: 38
            color: root.pose.outline
        }
        KivoSymbol {
            name: "pencil"
            size: 38
            color: root.pose.yellow
        }
    }

    Text {
        objectName: "soundWord"
        x: (root.width - width) / 2 + 92
        y: (root.height - height) / 2 - 42
        text: root.pose.phase === 2 ? "Xoẹt!" : ""
        textFormat: Text.PlainText
        color: root.pose.pink
        font: KivoFonts.rounded(15, Font.Black)
    }
}
