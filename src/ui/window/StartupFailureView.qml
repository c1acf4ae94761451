import QtQuick
import Kivo

// What the detail column shows for the rest of the run when the data could not be read.
KivoPage {
    id: root

    required property KivoViewModel viewModel

    objectName: "StartupFailureView"

    EmptyState {
        anchors.fill: parent
        title: "Không đọc được dữ liệu"
        message: root.viewModel.startupFailure.text
        symbol: "exclamationmark.shield"
    }
}
