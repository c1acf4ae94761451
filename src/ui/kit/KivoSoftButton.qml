import QtQuick
import Kivo

// The quiet secondary action.
KivoCapsuleButton {
    fontSize: 12
    fontWeight: Font.Medium
    capsuleHorizontalPadding: 13
    capsuleVerticalPadding: 9
    minimumHeight: 44
    capsuleFillsMinimumHeight: false
    textColor: KivoPalette.accentText
    fillColor: KivoPalette.withAlpha(KivoPalette.accent, pressed ? 0.16 : 0.07)
    outlineColor: KivoPalette.withAlpha(KivoPalette.accent, 0.12)
    disabledOpacity: 0.4
    pressedScale: 0.97
    pressAnimationMs: Motion.pressMs
    growsOnHover: true
}
