import QtQuick
import Kivo

// Preview 8, "Studio": the studio page over the sample with the first project's files loaded and
// three engine messages.
StudioView {
    implicitWidth: 920
    implicitHeight: 720
    viewModel: PreviewFixtures.studioScene()
}
