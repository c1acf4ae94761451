import QtQuick
import Kivo

// A capsule button in any colour: regular or compact, tinted or filled (`primary`).
KivoCapsuleButton {
    id: root

    property bool compact: false
    property bool primary: false
    property color color: KivoPalette.accent

    fontSize: compact ? 12 : 13
    fontWeight: Font.DemiBold
    capsuleHorizontalPadding: compact ? 10 : 16
    capsuleVerticalPadding: compact ? 6 : 10
    minimumHeight: compact ? 32 : 44
    capsuleFillsMinimumHeight: true
    textColor: primary ? "white" : color
    fillColor: primary ? color : KivoPalette.withAlpha(color, pressed ? 0.16 : 0.07)
    outlineColor: primary ? "transparent" : KivoPalette.withAlpha(color, 0.14)
    disabledOpacity: 0.45
    pressedScale: 0.98
    pressAnimationMs: 0
    growsOnHover: false
}
