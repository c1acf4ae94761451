import QtQuick
import Kivo

// A system symbol drawn from the icon map in one colour, sized like the font it stands beside.
Item {
    id: root

    property string name
    property color color: KivoPalette.accent
    // The colour as its own gradient, a little lighter at the top.
    property bool shaded: false
    property real size: 16
    readonly property string fileName: Icons.fileName(name)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        // Drawn at twice the size, so it stays crisp on a scaled screen and when a hover grows it.
        sourceSize.width: Math.ceil(root.size * 2)
        sourceSize.height: Math.ceil(root.size * 2)
        source: root.name === "" ? "" : Icons.source(root.name, root.color, root.shaded)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
