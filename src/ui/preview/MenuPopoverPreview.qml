import QtQuick
import Kivo

// The tray's popover over the sample.
MenuPopover {
    viewModel: PreviewFixtures.model()
}
