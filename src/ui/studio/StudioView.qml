import QtQuick
import Kivo

// STAND-IN until the studio page is built.
StandInPage {
    required property KivoViewModel viewModel

    objectName: "StudioView"
    title: "Công cụ"
}
