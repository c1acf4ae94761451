import QtQuick
import QtQuick.Templates as T
import Kivo

// One project's folder on the sorting page's shelf: a plain button that sends the top card to the
// project. It is targeted while a dragged card is over it or a flying card lands in it: the folder
// opens, tilts and grows, and the tile takes the project's colour and a darker outline. The tile of
// the suggested project says so.
T.AbstractButton {
    id: root

    required property string projectID
    required property string projectName
    required property string folderColor
    required property bool selected
    required property bool targeted
    required property bool reduceMotion
    // Where the tile stands among the shelf's projects, which the shelf's keys move along.
    property int position: -1
    readonly property color tint: ProjectColors.display(folderColor)
    readonly property int springMs: Motion.springDuration(Motion.tile)
    // The shelf moves the focus between tiles with the arrows: the card's arrow keys give way.
    readonly property bool usesArrowKeys: true

    // Named after its project's id, which the shelf's frames are keyed by.
    objectName: projectID
    implicitHeight: Math.max(85, implicitContentHeight + topPadding + bottomPadding)
    padding: 12
    scale: targeted && !reduceMotion ? 1.04 : 1
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Chọn dự án " + projectName

    Behavior on scale {
        enabled: !root.reduceMotion
        KivoSpring { spring: Motion.tile }
    }

    background: Rectangle {
        objectName: "tileBackground"
        radius: 18
        color: root.targeted ? KivoPalette.withAlpha(root.tint, 0.22) : KivoPalette.card
        border.width: root.targeted ? 2 : 1
        border.color: root.targeted ? KivoPalette.ink : KivoPalette.withAlpha(KivoPalette.ink, 0.1)

        Behavior on color {
            enabled: !root.reduceMotion
            ColorAnimation { duration: root.springMs }
        }
        KivoFocusRing {
            shown: root.visualFocus
            shapeRadius: parent.radius
        }
    }

    contentItem: Column {
        spacing: 7

        KivoSymbol {
            objectName: "folderSymbol"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.targeted ? "folder.badge.plus" : "folder.fill"
            size: 33
            color: root.tint
            rotation: root.targeted && !root.reduceMotion ? -7 : 0

            Behavior on rotation {
                enabled: !root.reduceMotion
                KivoSpring { spring: Motion.tile }
            }
        }
        Text {
            objectName: "folderName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: NameElision.whole(root.projectName)
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.rounded(12, Font.DemiBold)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "suggestedMark"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.selected
            text: "Gợi ý"
            textFormat: Text.PlainText
            color: KivoPalette.secondary
            font: KivoFonts.plain(9, Font.Medium)
        }
    }
}
