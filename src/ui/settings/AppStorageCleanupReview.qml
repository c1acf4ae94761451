pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// The review before Kivo's private ZIP stages are removed: the plan under review, one row per
// folder, and the confirmation. It shows the plan as it was measured; a new plan makes its content
// anew. However it closes, the view model drops the plan.
KivoSheet {
    id: root

    required property KivoViewModel viewModel

    objectName: "AppStorageCleanupReview"
    title: "Dọn tệp tạm của Kivo"
    width: 610
    height: 480
    minimumWidth: 610
    maximumWidth: 610
    minimumHeight: 480
    maximumHeight: 480
    onDismissed: viewModel.appStorage.dismissReview()

    // Keyed by the plan's id.
    Repeater {
        model: root.viewModel.appStorage.hasReview ? [root.viewModel.appStorage.reviewId] : []

        delegate: AppStorageCleanupReviewContent {
            required property string modelData

            x: 24
            y: 24
            width: root.width - 48
            height: root.height - 48
            viewModel: root.viewModel
            planId: modelData
            onCloseRequested: root.close()
        }
    }
}
