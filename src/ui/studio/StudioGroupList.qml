import QtQuick
import Kivo

// STAND-IN until it is built: the grouped list of the sessions and versions tools under its caption. The studio page places it and hands it the view model and
// the page's state.
Item {
    required property KivoViewModel viewModel
    required property StudioPageState pageState
    // The line under the list that says how it groups.
    property string caption

    objectName: "StudioGroupList"
    implicitHeight: 0
}
