import QtQuick
import Kivo

// The filled call to action.
KivoCapsuleButton {
    fontSize: 13
    fontWeight: Font.DemiBold
    capsuleHorizontalPadding: 18
    capsuleVerticalPadding: 11
    minimumHeight: 44
    capsuleFillsMinimumHeight: false
    textColor: "white"
    fillColor: enabled ? KivoPalette.accent : KivoPalette.gray
    disabledOpacity: 0.45
    pressedScale: 0.97
    pressAnimationMs: Motion.primaryPressMs
    growsOnHover: true
}
