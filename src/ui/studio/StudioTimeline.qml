import QtQuick
import Kivo

// STAND-IN until it is built: the timeline: the filter bar and the file grid of the chosen folder. The studio page places it and hands it the view model and
// the page's state.
Item {
    required property KivoViewModel viewModel
    required property StudioPageState pageState

    objectName: "StudioTimeline"
    implicitHeight: 0
}
