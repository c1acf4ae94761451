import QtQuick
import Kivo

// The canvas behind every page, under every edge.
Rectangle {
    color: KivoPalette.canvas
    Accessible.ignored: true
}
