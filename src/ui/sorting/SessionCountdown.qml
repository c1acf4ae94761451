import QtQuick
import Kivo

// The five-minute session countdown, read afresh every second while it is shown and counting. Before
// a session and once its five minutes are up the digits hold still, and nothing wakes to read them.
// Its digits are all one width (DejaVu Sans draws them so), so the text does not shift as it counts.
Row {
    id: root

    required property SortingHeader header
    property string text: header.countdown()
    property bool counting: header.countdownRuns()

    objectName: "countdown"
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    function read() {
        root.text = root.header.countdown()
        root.counting = root.header.countdownRuns()
    }

    Timer {
        objectName: "countdownTick"
        interval: 1000
        repeat: true
        // Only while it can be read (the page stays in the main window while that is closed), and
        // read afresh as soon as it can be again.
        running: root.counting && root.visible && root.Window.visibility !== Window.Hidden
                 && root.Window.visibility !== Window.Minimized
        triggeredOnStart: true
        onTriggered: root.read()
    }
    Connections {
        target: root.header
        // A session that begins while the page is shown counts from 5:00 at once.
        function onStartedChanged() { root.read() }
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
