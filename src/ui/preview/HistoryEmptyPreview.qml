import QtQuick
import Kivo
import Kivo.preview

// The history page before anything was run: the empty state with the sleeping mascot.
HistoryView {
    implicitWidth: 760
    implicitHeight: 580
    viewModel: PreviewFixtures.historyScene("empty")
    defaults: PreviewFixtures.desktop.defaults
}
