pragma ComponentBehavior: Bound
import QtQuick

// Two cartoon eyes; the right one closes to a wink in the landing pose.
Row {
    id: root

    required property ActionFeedbackPose pose

    spacing: 4

    Repeater {
        model: 2
        delegate: Item {
            id: eye
            required property int index
            readonly property bool winks: index === 1

            width: 11
            height: 14

            Rectangle {
                objectName: "eyeWhite" + eye.index
                anchors.centerIn: parent
                width: 11
                height: eye.winks ? Math.max(1, root.pose.value(14, 14, 4)) : 14
                radius: Math.min(width, height) / 2
                color: "white"
            }
            Rectangle {
                objectName: "pupil" + eye.index
                x: (parent.width - width) / 2 - 1
                y: (parent.height - height) / 2 + 1
                width: 5
                height: 5
                radius: 2.5
                color: root.pose.outline
                opacity: eye.winks ? root.pose.opacity(1, 1, 0) : 1
            }
        }
    }
}
