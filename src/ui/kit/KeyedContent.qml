import QtQuick
import Kivo

// Content that is built afresh whenever `key` changes: a new object whose animations start over.
// With a `fadeSpring` (a spring of Motion) the new content fades in with it, unless motion is
// reduced.
Item {
    id: root

    property var key
    property Component content
    property var fadeSpring: undefined
    // The content now shown.
    readonly property var item: loader.item

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    onKeyChanged: {
        loader.active = false
        loader.active = true
        if (root.fadeSpring !== undefined && !Platform.reduceMotion)
            fadeIn.restart()
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.content
    }

    KivoSpring {
        id: fadeIn
        target: loader
        property: "opacity"
        from: 0
        to: 1
        spring: root.fadeSpring ?? Motion.hover
    }
}
