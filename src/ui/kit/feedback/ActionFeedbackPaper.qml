import QtQuick
import Kivo

// The file card that flies in the trash and move scenes: the file's own thumbnail when the record
// carries one, else a folder or a document symbol, on a white card with an ink outline and a hard
// shadow.
Item {
    id: root

    required property ActionFeedbackPose pose
    readonly property var feedback: pose.feedback
    readonly property bool hasPicture: picture.ready

    width: 46
    height: 54

    Rectangle {
        x: 2
        y: 3
        width: parent.width
        height: parent.height
        radius: 9
        color: KivoPalette.withAlpha(root.pose.outline, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: 9
        color: "white"
        border.width: 1.5
        border.color: root.pose.outline
    }
    KivoRoundedImage {
        id: picture
        objectName: "paperPicture"
        x: 7
        y: 7
        width: 32
        height: 40
        visible: ready
    }
    // A record without a picture (none at hand, or a text record in a preview) keeps the symbol.
    Binding {
        target: picture
        property: "image"
        value: root.feedback ? root.feedback.image : undefined
        when: root.feedback !== undefined && root.feedback !== null && root.feedback.image !== undefined
              && root.feedback.image !== null
    }
    KivoSymbol {
        objectName: "paperSymbol"
        anchors.centerIn: picture
        size: 32
        name: root.feedback && root.feedback.isFolder ? "folder.fill" : "doc.text.fill"
        color: root.pose.purple
        visible: !picture.ready
    }
}
