import QtQuick
import Kivo
import Kivo.preview

// The plan sheet as its 720 × 560 frame shows it: a move blocked by a name conflict, with its
// conflict actions, and a clean rename with its name field.
PlanView {
    implicitWidth: 720
    implicitHeight: 560
    viewModel: PreviewFixtures.planScene("review")
    reviewFeature: viewModel.review
}
