import QtQuick
import Kivo

// What the detail column shows for the rest of the run when the data could not be read.
KivoPage {
    id: root

    // Why the data could not be read.
    required property string message

    objectName: "StartupFailureView"

    EmptyState {
        anchors.fill: parent
        title: "Không đọc được dữ liệu"
        message: root.message
        symbol: "exclamationmark.shield"
    }
}
