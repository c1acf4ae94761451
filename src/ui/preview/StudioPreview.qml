import QtQuick
import Kivo

// Preview 8, "Studio": the studio page over the sample.
StudioView {
    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.model()
}
