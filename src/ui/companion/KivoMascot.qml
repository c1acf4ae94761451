import QtQuick
import Kivo

// The mascot every page, header and panel shows, in a square of `size`: the chosen companion as the
// live avatar, or the classic companion's 2D picture. Every mascot reads the mascot preferences from
// UserDefaults, so a change made anywhere switches them all at once.
Item {
    id: root

    enum Mood { Welcoming, Happy, Curious, Sleepy }

    property int mood: KivoMascot.Welcoming
    property real size: 100
    // Always the 2D picture, whatever is chosen.
    property bool force2D: false
    // A shape's raw value that replaces the stored companion's shape in the 3D look; undefined for
    // none. It does not choose the look: the classic companion stays a picture.
    property var customType: undefined
    // The look's shadows; off where nothing around the mascot's outline shows.
    property bool castsShadows: true

    readonly property bool isClassic: MascotLooks.isClassic(UserDefaults.companionType)
    readonly property string activeType: MascotLooks.activeType(UserDefaults.companionType, customType)
    readonly property bool shows3D: !MascotLooks.shows2D(UserDefaults.companionType, UserDefaults.use3DMascot,
                                                         force2D)
    // The look now shown: a MascotPictureLook or a MascotAvatarLook.
    readonly property var look: loader.item

    implicitWidth: size
    implicitHeight: size

    Loader {
        id: loader
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceComponent: root.shows3D ? avatarLook : pictureLook
        // Each look, when made, follows the mascot's settings.
        onLoaded: {
            item.mood = Qt.binding(() => root.mood)
            item.size = Qt.binding(() => root.size)
            item.castsShadows = Qt.binding(() => root.castsShadows)
            if (root.shows3D)
                item.customType = Qt.binding(() => root.customType)
        }
    }


    Component {
        id: pictureLook
        MascotPictureLook { objectName: "mascotPicture" }
    }
    Component {
        id: avatarLook
        MascotAvatarLook { objectName: "mascotAvatar" }
    }
}
