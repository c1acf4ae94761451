import QtQuick
import Kivo

// The five-minute session countdown, read afresh every second while it is shown. Its digits are all
// one width (DejaVu Sans draws them so), so the text does not shift as it counts.
Row {
    id: root

    required property SortingHeader header
    property string text: header.countdown()

    objectName: "countdown"
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Timer {
        interval: 1000
        repeat: true
        // Only while it can be read (the page stays in the main window while that is closed), and
        // read afresh as soon as it can be again.
        running: root.visible && root.Window.visibility !== Window.Hidden
                 && root.Window.visibility !== Window.Minimized
        triggeredOnStart: true
        onTriggered: root.text = root.header.countdown()
    }
    Connections {
        target: root.header
        // A session that begins while the page is shown counts from 5:00 at once.
        function onStartedChanged() { root.text = root.header.countdown() }
    }

    KivoSymbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "timer"
        color: KivoPalette.secondary
        size: 11
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        color: KivoPalette.secondary
        font.family: "DejaVu Sans" // Untranslated: a font.
        font.pixelSize: 11
    }
}
