import QtQuick
import Kivo

// STAND-IN until the history page is built.
StandInPage {
    required property KivoViewModel viewModel

    objectName: "HistoryView"
    title: "Lịch sử"
}
