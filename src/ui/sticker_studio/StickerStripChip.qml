import QtQuick
import QtQuick.Templates as T
import Kivo

// A chip of the studio's side panel (a material or an accessory tab): its symbol and title on a
// capsule, mint while chosen.
T.AbstractButton {
    id: chip

    property string symbol
    property bool selected: false
    property real iconSize: 11
    property real gap: 5
    property real sidePadding: 10
    property real selectedOpacity: 0.28

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: sidePadding
    rightPadding: sidePadding
    topPadding: 5
    bottomPadding: 5
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? KivoPalette.withAlpha(KivoPalette.mint, chip.selectedOpacity)
                             : KivoPalette.withAlpha(KivoPalette.primary, chip.down ? 0.08 : 0.04)
        border.width: chip.selected || chip.visualFocus ? 1.2 : 0
        border.color: chip.selected ? KivoPalette.mint : KivoPalette.accent
    }
    contentItem: Row {
        spacing: chip.gap

        KivoSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            color: KivoPalette.primary
            size: chip.iconSize
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            color: KivoPalette.primary
            font: KivoFonts.plain(11, chip.selected ? Font.Bold : Font.Medium)
        }
    }

    KivoFocusRing {
        shown: parent.visualFocus
    }
}
