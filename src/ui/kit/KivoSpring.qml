import QtQuick
import Kivo

// A named spring of Motion as a property animation.
NumberAnimation {
    property var spring: Motion.hover

    duration: Motion.springDuration(spring)
    easing.type: Easing.OutBack
    easing.overshoot: Motion.springOvershoot(spring)
}
