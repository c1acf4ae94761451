import QtQuick
import Kivo

// The mascot's 3D look: the live avatar in the shape, colour and shading its mascot gives it from the
// chosen companion, its mood from the mascot's, casting a soft shadow from its moving silhouette. Its motion is the
// avatar's own.
BotAvatar {
    id: look

    property int mood: KivoMascot.Welcoming
    property bool castsShadows: true
    // What outlines this look: the avatar's own frame, without the shadow it casts.
    readonly property Item outline: look

    botState: MascotLooks.state(mood)
    interactive: true
    silhouetteShadowColor: castsShadows ? KivoPalette.withAlpha(KivoPalette.accent, 0.18) : "transparent"
    silhouetteShadowRadius: 8
    silhouetteShadowOffset: Qt.point(0, 5)
}
