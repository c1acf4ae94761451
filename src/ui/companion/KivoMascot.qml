import QtQuick
import Kivo

// The mascot every page, header and panel shows, in a square of `size`: the chosen companion as the
// live avatar, or the classic companion's 2D picture. Every mascot reads the mascot preferences from
// the user defaults its view hands it, the program's one set, so a change made anywhere switches them
// all at once.
Item {
    id: root

    enum Mood { Welcoming, Happy, Curious, Sleepy }

    // The preferences the look follows. Declared mascots are given them as they are made; those a
    // loader makes, by their holder once made, so until then the look is the classic picture.
    property UserDefaults defaults: null
    property int mood: KivoMascot.Welcoming
    property real size: 100
    // Always the 2D picture, whatever is chosen.
    property bool force2D: false
    // A shape's raw value that replaces the stored companion's shape in the 3D look; undefined for
    // none. It does not choose the look: the classic companion stays a picture.
    property var customType: undefined
    // The look's shadows; off where nothing around the mascot's outline shows.
    property bool castsShadows: true
    // Whether the 2D look floats whenever its window is on show, also while the user works in
    // another window: the desktop mascot's window never takes the focus (MascotPictureLook).
    property bool activeWhileShown: false

    readonly property string storedType: defaults?.companionType ?? ""
    readonly property bool isClassic: MascotLooks.isClassic(storedType)
    readonly property string activeType: MascotLooks.activeType(storedType, customType)
    readonly property bool shows3D: !MascotLooks.shows2D(storedType, defaults?.use3DMascot ?? false, force2D)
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
            if (!root.shows3D) {
                item.activeWhileShown = Qt.binding(() => root.activeWhileShown)
            } else {
                item.type = Qt.binding(() => root.activeType)
                item.color = Qt.binding(() => MascotLooks.color(root.storedType, root.defaults?.mascotCustomColor ?? ""))
                item.shading = Qt.binding(() => MascotLooks.shading(root.defaults?.mascotShading ?? ""))
            }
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
