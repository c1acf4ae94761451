import QtQuick

// The soft shadow under a rounded shape of the same size as this item: a blurred picture made
// once per corner radius and blur, stretched as a nine-patch and laid `offsetY` lower.
Item {
    id: root

    property int radius: 22
    property int blur: 10
    property real offsetY: 4
    property color color: "black"
    property real strength: 0.025

    // The picture's border is radius + 2 × spread (see the provider); read it back from the image
    // so both sides agree on one formula.
    readonly property int border: Math.max(0, (picture.sourceSize.width - 1) / 2)
    readonly property int spread: Math.max(0, (border - radius) / 2)

    BorderImage {
        id: picture
        x: -root.spread
        y: -root.spread + root.offsetY
        width: root.width + 2 * root.spread
        height: root.height + 2 * root.spread
        source: "image://shadow/" + root.radius + "/" + root.blur + "/" + root.color.toString().slice(-6)
        border { left: root.border; right: root.border; top: root.border; bottom: root.border }
        opacity: root.strength
        visible: root.strength > 0
    }
}
