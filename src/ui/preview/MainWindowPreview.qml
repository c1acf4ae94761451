import QtQuick
import Kivo
import Kivo.preview

// The main window's content over the sample; the sample has not been through onboarding yet.
MainWindow {
    implicitWidth: 1100
    implicitHeight: 780
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
    notifications: PreviewFixtures.desktop.notifications
    backgroundMode: PreviewFixtures.desktop.backgroundMode
    desktopCompanion: PreviewFixtures.desktop.desktopCompanion
}
