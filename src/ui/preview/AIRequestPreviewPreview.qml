import QtQuick
import Kivo
import Kivo.preview

// The confirmation of an online-AI request as its 560 wide sheet shows it: the JPEG, the file's name,
// the explanation and the context opened.
Rectangle {
    id: root

    readonly property KivoViewModel viewModel: PreviewFixtures.aiWorkbenchScene(true)
    readonly property OnlineAIFeature onlineAI: viewModel.onlineAI

    implicitWidth: 560
    implicitHeight: content.implicitHeight + 48
    color: KivoPalette.canvas

    AIRequestPreviewContent {
        id: content
        x: 24
        y: 24
        onlineAI: root.onlineAI
        draftId: root.onlineAI.draftId
    }
    // Once the content is laid out.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            for (let index = 0; index < content.children.length; ++index) {
                const child = content.children[index]
                if (child.objectName === "draftContextDisclosure")
                    child.expanded = true
            }
        }
    }
}
