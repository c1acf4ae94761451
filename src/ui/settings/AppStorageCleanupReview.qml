pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The review before Kivo's private ZIP stages are removed: the plan under review, one row per
// folder, and the confirmation. It shows the plan as it was measured; a new plan makes its content
// anew. However it closes, the view model drops the plan.
KivoSheet {
    id: root

    required property AppStorageFeature appStorage
    // For the content's button.
    required property OnlineAIFeature onlineAI
    required property bool busy

    objectName: "AppStorageCleanupReview"
    title: "Dọn tệp tạm của Kivo"
    width: 610
    height: 480
    minimumWidth: 610
    maximumWidth: 610
    minimumHeight: 480
    maximumHeight: 480
    onDismissed: appStorage.dismissReview()

    // Keyed by the plan's id.
    Repeater {
        model: root.appStorage.hasReview ? [root.appStorage.reviewId] : []

        delegate: AppStorageCleanupReviewContent {
            required property string modelData

            x: 24
            y: 24
            width: root.width - 48
            height: root.height - 48
            appStorage: root.appStorage
            onlineAI: root.onlineAI
            busy: root.busy
            planId: modelData
            onCloseRequested: root.close()
        }
    }
}
