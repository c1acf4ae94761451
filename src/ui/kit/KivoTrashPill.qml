import QtQuick
import Kivo

// The destructive capsule of every move-to-Trash action.
KivoCapsuleButton {
    fontSize: 13
    fontWeight: Font.DemiBold
    capsuleHorizontalPadding: 15
    capsuleVerticalPadding: 11
    minimumHeight: 44
    capsuleFillsMinimumHeight: true
    textColor: Qt.rgba(0.68, 0.12, 0.23, 1)
    fillColor: KivoPalette.withAlpha(KivoPalette.rose, pressed ? 0.85 : 0.5)
    outlineColor: KivoPalette.rose
    disabledOpacity: 0.4
    pressedScale: 0.97
    pressAnimationMs: Motion.pressMs
    growsOnHover: false
}
