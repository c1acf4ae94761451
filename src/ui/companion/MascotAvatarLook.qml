import QtQuick
import Kivo

// The mascot's 3D look: the live avatar in the chosen companion's shape, colour and shading, its
// mood from the mascot's, casting a soft shadow from its moving silhouette. Its motion is the
// avatar's own.
BotAvatar {
    id: look

    property int mood: KivoMascot.Welcoming
    property bool castsShadows: true
    // A shape's raw value that replaces the stored companion's; undefined for none.
    property var customType: undefined
    // What outlines this look: the avatar's own frame, without the shadow it casts.
    readonly property Item outline: look

    type: MascotLooks.activeType(UserDefaults.companionType, customType)
    color: MascotLooks.color(UserDefaults.companionType, UserDefaults.mascotCustomColor)
    shading: MascotLooks.shading(UserDefaults.mascotShading)
    botState: MascotLooks.state(mood)
    interactive: true
    silhouetteShadowColor: castsShadows ? KivoPalette.withAlpha(KivoPalette.accent, 0.18) : "transparent"
    silhouetteShadowRadius: 8
    silhouetteShadowOffset: Qt.point(0, 5)
}
