import QtQuick
import QtQuick.Layouts
import Kivo

// The top of the sorting page: the mascot beside the companion's line, the number of files still in
// the deck and the session countdown, and the speech bubble. The mascot and the bubble both move the
// companion to its next line.
Rectangle {
    id: root

    required property SortingHeader header
    required property UserDefaults defaults

    objectName: "headerCard"
    implicitHeight: row.implicitHeight + 20
    radius: 20
    color: KivoPalette.withAlpha(KivoPalette.mint, 0.5)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        KivoPressButton {
            objectName: "mascotButton"
            Accessible.name: "Trò chuyện với Kivo"
            onClicked: root.header.nextLine()

            contentItem: KivoMascot {
                defaults: root.defaults
                mood: root.header.mascotHappy ? KivoMascot.Happy : KivoMascot.Curious
                size: 68
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 5

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: line.implicitHeight

                // A new line fades in over the old one.
                Text {
                    id: line
                    objectName: "dialogue"
                    width: parent.width
                    text: root.header.dialogue
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: KivoPalette.ink
                    font: KivoFonts.rounded(15, Font.Bold)

                    onTextChanged: if (!Platform.reduceMotion) fadeIn.restart()

                    NumberAnimation on opacity {
                        id: fadeIn
                        running: false
                        from: 0
                        to: 1
                        duration: Motion.springDuration(Motion.page)
                        easing.type: Easing.OutCubic
                    }
                }
            }
            // A positioner, not a nested layout: the count grows with the files (4 digits and more)
            // while the line above changes too, and the countdown always moves along with it.
            Row {
                spacing: 12

                Text {
                    objectName: "headerCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.header.headerCount
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(11)
                }
                SessionCountdown {
                    anchors.verticalCenter: parent.verticalCenter
                    header: root.header
                }
            }
        }

        KivoSoftButton {
            objectName: "bubbleButton"
            symbol: "bubble.left"
            Accessible.name: "Nói chuyện với Kivo"
            onClicked: root.header.nextLine()
        }
    }
}
