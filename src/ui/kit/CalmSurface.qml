import QtQuick
import QtQuick.Templates as T
import Kivo

// The card look: white, rounded, tinted by its tone, with a faint inner outline and a soft shadow.
// Increased contrast drops the tint and the shadow and draws the outline in the text colour.
// Content keeps clear of the rounded corners by the card's padding; pictures that reach the
// edge round themselves with KivoRoundedImage.
T.Pane {
    id: root

    property int tone: CalmTone.Neutral
    property real radius: 22
    readonly property bool tinted: tone !== CalmTone.Neutral && !Platform.increaseContrast

    padding: 0
    // Templates leave the size to the style: the card is as large as its padded content.
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    background: Item {
        KivoShadow {
            anchors.fill: parent
            radius: root.radius
            blur: 10
            offsetY: 4
            strength: Platform.increaseContrast ? 0 : 0.025
        }
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: KivoPalette.card
        }
        Rectangle {
            objectName: "toneLayer"
            anchors.fill: parent
            radius: root.radius
            color: CalmTone.color(root.tone)
            visible: root.tinted
        }
        Rectangle {
            objectName: "outline"
            anchors.fill: parent
            radius: root.radius
            color: "transparent"
            border.width: 1
            border.color: Platform.increaseContrast ? KivoPalette.primary
                                                    : KivoPalette.withAlpha(KivoPalette.violet, 0.07)
        }
    }
}
