import QtQuick
import Kivo
import Kivo.preview

// The tray's popover over the sample.
MenuPopover {
    viewModel: PreviewFixtures.model()
    defaults: PreviewFixtures.desktop.defaults
}
