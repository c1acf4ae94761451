pragma Singleton
import QtQuick

// Every spring and duration of the interface, named once. A spring is played as an eased
// animation lasting its response time, overshooting a little when it is lightly damped.
// Views turn their animations off under Platform.reduceMotion.
//
// Composite singletons of this module never import Kivo: Qt 6.4 loads every singleton of an
// import before the importing file, so two singletons that import their own module would wait on
// each other. Colours and tones are C++ singletons for that reason.
QtObject {
    readonly property var hover: ({ response: 0.25, damping: 0.78 })
    readonly property var disclosure: ({ response: 0.28, damping: 0.85 })

    readonly property int pressMs: 120
    readonly property int primaryPressMs: 150

    function springDuration(spring: var): int {
        return Math.round(spring.response * 1000)
    }

    // Overshoot of Easing.OutBack that matches the spring's first swing past its target
    // (Easing.OutBack's default 1.70158 swings about 10% past).
    function springOvershoot(spring: var): real {
        const ratio = Math.min(spring.damping, 0.999)
        const swing = Math.exp(-ratio * Math.PI / Math.sqrt(1 - ratio * ratio))
        return swing * 17
    }
}
