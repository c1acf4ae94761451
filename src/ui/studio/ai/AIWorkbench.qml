import QtQuick
import Kivo

// STAND-IN until it is built: the AI tool, asking the model for advice on one file. The studio page
// places it alone in the tool area, without a preview pane.
Item {
    required property KivoViewModel viewModel

    objectName: "AIWorkbench"
    implicitHeight: 0
}
