import QtQuick
import QtQuick.Templates as T
import Kivo

// The sidebar's mascot card: the mascot, a little larger under the pointer; a press makes it anew,
// so its motion starts over, and opens the companion page.
T.AbstractButton {
    id: root

    required property PageNavigation navigation
    required property UserDefaults defaults
    // Raised by each press: the mascot's identity.
    property int bounceKey: 0
    // The mascot now shown.
    property var mascot: null

    objectName: "SidebarCompanionWidget"
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: "Bấm vào để mở phòng Linh vật"

    onClicked: {
        root.bounceKey += 1
        root.navigation.pageName = "Companion"
    }

    background: Item {}

    // The whole width is the card; the mascot sits in its middle.
    contentItem: KeyedContent {
        key: root.bounceKey
        scale: root.hovered ? 1.06 : 1
        onItemChanged: root.mascot = item
        content: Component {
            KivoMascot {
                mood: KivoMascot.Welcoming
                size: 76
            }
        }

        Behavior on scale {
            enabled: !Platform.reduceMotion
            KivoSpring { spring: Motion.sidebarHover }
        }
    }

    // The mascot made for each press follows the preferences handed down.
    Binding {
        target: root.mascot
        property: "defaults"
        value: root.defaults
    }

    KivoToolTip {
        text: "Bấm vào để mở phòng Linh vật"
    }

    KivoFocusRing {
        shown: parent.visualFocus
    }
}
