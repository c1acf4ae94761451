import QtQml

// Runs `perform` with the new value each time `value` changes to a different value; never for the
// first value, and never when a value is set to what it already was.
QtObject {
    id: root

    property var value
    property var seen
    property bool started: false

    signal perform(var newValue)

    function same(a, b) {
        if (a === b)
            return true
        // Lists and plain records compare by content, as the values they stand for.
        if (a !== null && b !== null && typeof a === "object" && typeof b === "object")
            return JSON.stringify(a) === JSON.stringify(b)
        return false
    }

    onValueChanged: {
        if (started && !same(value, seen))
            perform(value)
        seen = value
    }
    Component.onCompleted: {
        seen = value
        started = true
    }
}
