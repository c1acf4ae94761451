import QtQuick
import QtQuick.Layouts
import Kivo

// A settings switch that shows the stored value only: the click's own change of `checked` is undone
// at once and the wish goes out through `changedTo`; the new value shows once the engine has stored
// it, and a refused or dropped change leaves the stored one on screen.
KivoSwitch {
    id: root

    property bool stored

    signal changedTo(bool on)

    Layout.fillWidth: true
    checked: stored
    onToggled: {
        const on = checked
        checked = Qt.binding(() => root.stored)
        changedTo(on)
    }
}
