import QtQuick
import Kivo

// The chip that stands for one project wherever the user picks one: the project's symbol and title on
// a capsule in the project's colour, with a check mark while it is the current choice. It keeps no
// state: the caller gives `title`, `symbol`, `color` (ProjectColors.display of the project's stored
// value), `selected` and `compact`, and acts on `clicked`; the chip never selects itself.
//     ProjectColorPill {
//         required property var model
//         title: model.name; symbol: "folder.fill"
//         color: ProjectColors.display(model.folderColor)
//         selected: page.projectID === model.id
//         onClicked: page.projectID = model.id
//     }
// Regular chips are 38 high with 12-point type, compact ones 32 with 11. The width follows the title,
// which stays on one line. Symbols and the selected outline are in the colour's darker `edge`.
KivoPressButton {
    id: root

    property string title
    property string symbol
    property color color: ProjectColors.display("")
    property bool selected: false
    property bool compact: false

    readonly property color edge: ProjectColors.chipEdge(color)
    readonly property real fontSize: compact ? 11 : 12
    readonly property real inset: compact ? 12 : 15
    // Symbol, title and check mark side by side, uncut.
    readonly property real rowWidth: (symbol !== "" ? fontSize + 8 : 0) + titleText.implicitWidth + (selected ? 17 : 0)
    // 0 unselected, 1 selected; fill, outline and check mark follow it on the chip spring, and it
    // jumps under reduced motion.
    property real selection: selected ? 1 : 0

    // `from` moved towards `to` by `fraction`, kept within the two (the spring swings past its end).
    function mix(from: color, to: color, fraction: real): color {
        const f = Math.max(0, Math.min(1, fraction))
        return Qt.rgba(from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
                       from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f)
    }

    text: title
    transform: [hover.zoom, hover.shift]
    Accessible.name: title
    Accessible.selected: selected

    Behavior on selection {
        enabled: !Platform.reduceMotion
        KivoSpring { spring: Motion.chip }
    }

    contentItem: capsule

    Rectangle {
        id: capsule
        objectName: "capsule"
        implicitWidth: root.rowWidth + 2 * root.inset
        implicitHeight: root.compact ? 32 : 38
        radius: height / 2
        color: root.mix(ProjectColors.chipFill(root.color, false), ProjectColors.chipFill(root.color, true), root.selection)
        // Qt draws a border inside the shape, so the outline never widens the chip.
        border.width: 1 + 0.5 * Math.max(0, Math.min(1, root.selection))
        border.color: root.mix(KivoPalette.withAlpha(root.color, 0.2), root.edge, root.selection)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 7

            KivoSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                color: root.edge
                size: root.fontSize + 1
                visible: root.symbol !== ""
            }
            Text {
                id: titleText
                objectName: "title"
                anchors.verticalCenter: parent.verticalCenter
                // Cut only when a layout makes the chip narrower than its row.
                width: Math.max(0, implicitWidth - Math.max(0, root.rowWidth + 2 * root.inset - root.width))
                text: NameElision.whole(root.title)
                textFormat: Text.PlainText
                color: KivoPalette.ink
                font: KivoFonts.rounded(root.fontSize, root.selected ? Font.DemiBold : Font.Medium)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            KivoSymbol {
                objectName: "checkmark"
                anchors.verticalCenter: parent.verticalCenter
                name: "checkmark"
                color: root.edge
                size: 10
                visible: root.selected
                scale: 0.4 + 0.6 * root.selection
                opacity: Math.max(0, Math.min(1, root.selection))
            }
        }
    }

    KivoInteraction {
        id: hover
        hoverScale: 1.025
        lift: 1
    }
    KivoToolTip {
        text: root.title
    }
}
