import QtQuick
import Kivo
import Kivo.preview

// The plan sheet in dry-run mode: only the title tells it apart.
PlanView {
    implicitWidth: 720
    implicitHeight: 560
    viewModel: PreviewFixtures.planScene("dryRun")
    reviewFeature: viewModel.review
}
