import QtQuick
import Kivo

// The live avatar: it breathes, blinks, looks around, turns towards the pointer, jumps now and then
// and jumps when clicked. Its settings are those of BotAvatarBody; the mood is `botState`. Under
// reduced motion it holds its mood's rest pose.
BotAvatarBody {
    id: avatar

    reduceMotion: Platform.reduceMotion
    Accessible.role: Accessible.Graphic
    Accessible.name: label

    // The click is the avatar's alone: the exclusive grab on press keeps an enclosing tap handler
    // from firing too. Qt 6.4 cannot also let an enclosing drag handler start on the avatar (a
    // passive grab here would let the enclosing tap fire as well), so a container that drags the
    // avatar gives its own drag precedence.
    TapHandler {
        objectName: "avatarTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTapped: avatar.poke()
    }
    // Hover and a drag that starts here tell every avatar where the pointer is; neither takes a
    // grab, so they block no other gesture.
    HoverHandler {
        enabled: avatar.interactive
        onPointChanged: {
            if (hovered)
                BotAvatarPointer.report(point.scenePosition)
        }
    }
    PointHandler {
        enabled: avatar.interactive
        onPointChanged: {
            if (active)
                BotAvatarPointer.report(point.scenePosition)
        }
    }
}
