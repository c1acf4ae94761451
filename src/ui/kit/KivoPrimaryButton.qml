import QtQuick
import Kivo

// The filled call to action; `large` for the one that ends a sheet or a flow.
KivoCapsuleButton {
    property bool large: false

    fontSize: large ? 15 : 13
    fontWeight: Font.DemiBold
    capsuleHorizontalPadding: large ? 22 : 18
    capsuleVerticalPadding: large ? 13 : 11
    minimumHeight: 44
    capsuleFillsMinimumHeight: false
    textColor: "white"
    fillColor: enabled ? KivoPalette.accent : KivoPalette.gray
    disabledOpacity: 0.45
    pressedScale: 0.97
    pressAnimationMs: Motion.primaryPressMs
    growsOnHover: true
}
