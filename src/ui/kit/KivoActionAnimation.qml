import QtQuick
import QtQuick.Layouts
import Kivo

// STAND-IN until the action-feedback card is built: a quiet card with the feedback's heading and
// line that appears, stays about 1.48 s and reports `finished`. Like the real card it takes no
// input (a card would otherwise stop the clicks), so they reach whatever lies below it.
Item {
    id: root

    // A feedback record of the view model: id, kind, title, name, count, isFolder.
    required property var feedback

    signal finished()

    enabled: false
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.feedback.title

    CalmSurface {
        id: card
        anchors.fill: parent
        padding: 16
        tone: root.feedback.kind === "trash" ? CalmTone.Rose : CalmTone.Sky

        contentItem: RowLayout {
            spacing: 12

            KivoSymbol {
                name: root.feedback.kind === "trash" ? "trash" : root.feedback.kind === "rename" ? "pencil.line"
                    : root.feedback.kind === "undo" ? "arrow.uturn.backward" : "checkmark.circle.fill"
                color: KivoPalette.accent
                size: 22
            }
            ColumnLayout {
                spacing: 3

                Text {
                    text: root.feedback.title
                    textFormat: Text.PlainText
                    color: KivoPalette.primary
                    font: KivoFonts.rounded(14, Font.Bold)
                }
                Text {
                    Layout.maximumWidth: 240
                    text: root.feedback.name
                    textFormat: Text.PlainText
                    color: KivoPalette.secondary
                    font: KivoFonts.plain(12)
                    elide: Text.ElideMiddle
                }
            }
        }

        SequentialAnimation on opacity {
            running: true
            NumberAnimation { from: 0; to: 1; duration: Platform.reduceMotion ? 0 : 180; easing.type: Easing.OutQuad }
            PauseAnimation { duration: Platform.reduceMotion ? 1300 : 1120 }
            NumberAnimation { to: 0; duration: 180; easing.type: Easing.InQuad }
            ScriptAction { script: root.finished() }
        }
    }
}
