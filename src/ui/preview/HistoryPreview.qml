import QtQuick
import Kivo

// Preview 6: the history page over the sample.
HistoryView {
    implicitWidth: 760
    implicitHeight: 580
    viewModel: PreviewFixtures.model()
}
