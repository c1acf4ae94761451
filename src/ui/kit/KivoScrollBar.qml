import QtQuick
import QtQuick.Templates as T
import Kivo

// The thin vertical bar of a scrolling area, always shown while its area has more than it shows and
// hidden while everything fits.
T.ScrollBar {
    policy: T.ScrollBar.AlwaysOn
    visible: size < 1
    padding: 2
    implicitWidth: 10
    contentItem: Rectangle {
        implicitWidth: 6
        radius: width / 2
        color: KivoPalette.withAlpha(KivoPalette.ink, 0.28)
    }
}
