import QtQuick
import Kivo
import Kivo.preview

// The sorting page with no waiting file at all: "Gọn rồi nè!" and the scan button.
OverviewView {
    implicitWidth: 800
    implicitHeight: 600
    viewModel: PreviewFixtures.sortingScene("empty")
    defaults: PreviewFixtures.desktop.defaults
}
