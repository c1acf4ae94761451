import QtQuick
import Kivo

// STAND-IN until it is built: the confirmation of a handoff archive, shown while the page's approveHandoff is set. The studio page places it and hands it the view model and
// the page's state.
Item {
    required property KivoViewModel viewModel
    required property StudioPageState pageState

    objectName: "StudioHandoffConfirmation"
    implicitHeight: 0
}
