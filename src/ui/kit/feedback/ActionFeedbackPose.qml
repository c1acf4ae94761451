import QtQuick
import Kivo

// Everything a scene of the action-feedback card is drawn from: the record, the pose of the stage
// and the card's five colours. `action` and `landing` are the two springs of the timeline, each
// running from 0 to 1 (past 1 while it overshoots); a value that differs per phase follows them.
QtObject {
    // The record: id, kind ("trash", "rename", "move" or "undo"), name, image, isFolder.
    property var feedback
    property int phase: 0
    property real action: 0
    property real landing: 0

    readonly property color purple: KivoPalette.accent
    readonly property color teal: Qt.rgba(0.17, 0.70, 0.66, 1)
    readonly property color yellow: Qt.rgba(1.0, 0.76, 0.22, 1)
    readonly property color pink: Qt.rgba(0.98, 0.42, 0.63, 1)
    // A dark ink violet, for strokes, pupils and text.
    readonly property color outline: Qt.rgba(0.18, 0.16, 0.29, 1)

    // The value of something that is `inPhase0`, `inPhase1` and `inPhase2` in the three poses,
    // on its way between them.
    function value(inPhase0: real, inPhase1: real, inPhase2: real): real {
        return inPhase0 + (inPhase1 - inPhase0) * action + (inPhase2 - inPhase1) * landing
    }

    // The same for an opacity, which a spring's swing must not push outside 0 to 1.
    function opacity(inPhase0: real, inPhase1: real, inPhase2: real): real {
        return Math.max(0, Math.min(1, value(inPhase0, inPhase1, inPhase2)))
    }
}
