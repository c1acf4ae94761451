pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The confirmation before an online-AI request leaves the machine (AIRequestPreviewContent). The
// studio page declares it; it shows while the online-AI feature holds a draft, and its content is
// made anew for each draft, so a new one starts with the context folded away. However it closes, the
// draft is withdrawn; only "Gửi ảnh" sends it.
KivoSheet {
    id: root

    required property OnlineAIFeature onlineAI

    objectName: "AIRequestPreview"
    title: "Gửi ảnh này tới Gemini?"
    visible: onlineAI.hasDraft
    width: 560
    minimumWidth: 560
    maximumWidth: 560
    // The height follows the content as far as the screen has room; past that the content scrolls
    // above the buttons. Not held to it either way: a window manager that does not follow a change
    // of height leaves the buttons in sight all the same.
    height: Math.max(1, Math.min(drafts.contentHeight + 48, root.availableHeight))
    minimumHeight: Math.min(height, 240)
    onDismissed: onlineAI.withdrawDraft()

    // Keyed by the draft's id.
    Repeater {
        id: drafts

        property real contentHeight: count > 0 && itemAt(0) ? itemAt(0).implicitHeight : 0

        model: root.onlineAI.hasDraft ? [root.onlineAI.draftId] : []

        delegate: AIRequestPreviewContent {
            required property string modelData

            x: 24
            y: 24
            height: root.height - 48
            onlineAI: root.onlineAI
            draftId: modelData
            onCloseRequested: root.close()
        }
    }
}
