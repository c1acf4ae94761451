import QtQuick
import Kivo

// STAND-IN until it is built: the sub-job groups tool. The studio page places it and hands it the view model and
// the page's state.
Item {
    required property KivoViewModel viewModel
    required property StudioPageState pageState

    objectName: "StudioGroupsTool"
    implicitHeight: 0
}
