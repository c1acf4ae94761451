pragma Singleton
import QtQuick

// Every spring and duration of the interface, named once. A spring is played as an eased
// animation lasting its response time, overshooting a little when it is lightly damped.
// Views turn their animations off under Platform.reduceMotion.
//
// Composite singletons of this module never import Kivo: Qt 6.4 loads every singleton of an
// import before the importing file, so two singletons that import their own module would wait on
// each other. Colours and tones are C++ singletons for that reason.
QtObject {
    readonly property var hover: ({ response: 0.25, damping: 0.78 })
    readonly property var disclosure: ({ response: 0.28, damping: 0.85 })
    // A project chip turning selected or back.
    readonly property var chip: ({ response: 0.25, damping: 0.8 })
    // A project's folder tilting and growing under the pointer, and its preview cards fanning out.
    readonly property var folderHover: ({ response: 0.34, damping: 0.74 })
    // A folder tile of the sorting page's shelf turning targeted under a dragged card, or back.
    readonly property var tile: ({ response: 0.25, damping: 0.65 })
    // The sorting page's changes: a card postponed, a flight starting and landing, the review tray
    // opening, the page scrolling to it.
    readonly property var page: ({ response: 0.35, damping: 0.8 })
    // A sticker the studio's tabs add, settling on the canvas.
    readonly property var stickerAdd: ({ response: 0.35, damping: 0.7 })
    // A sticker seated on the folder's tab perch by the buddies tab.
    readonly property var stickerSnap: ({ response: 0.3, damping: 0.825 })
    // The card stack: the front card going to the back, and a card let go short of a swap.
    readonly property var cardSwap: ({ response: 0.44, damping: 0.72 })
    readonly property var cardReturn: ({ response: 0.35, damping: 0.7 })
    // A companion card of the settings or the companion page turning chosen, and the companion
    // page's stage mascot that a card pick replaces.
    readonly property var companionPick: ({ response: 0.35, damping: 0.7 })
    // The companion page's speech bubble turning to the next quote.
    readonly property var companionQuote: ({ response: 0.35, damping: 0.7 })
    // A colour swatch or the own-colour chip of the companion page picked: the swatch growing and
    // the stage mascot replaced.
    readonly property var companionSwatch: ({ response: 0.3, damping: 0.7 })
    // The 2D mascot leaning and growing under the pointer.
    readonly property var mascotHover: ({ response: 0.4, damping: 0.6 })
    // The sidebar's mascot card growing under the pointer.
    readonly property var sidebarHover: ({ response: 0.35, damping: 0.65 })
    // The desktop mascot pressed and hopping after a click; it grows under the pointer by sidebarHover.
    readonly property var companionPress: ({ response: 0.28, damping: 0.5 })
    readonly property var companionHop: ({ response: 0.28, damping: 0.45 })

    // The action-feedback card: the action (the file flies, the lid opens) and the landing (the
    // bouncy squash, the wink, the confetti). Played as real damped springs, see springValue.
    readonly property var feedbackAction: ({ response: 0.55, damping: 0.7 })
    readonly property var feedbackLanding: ({ response: 0.3, damping: 0.48 })
    readonly property int feedbackFadeMs: 180

    // The studio's canvas: a sticker added, duplicated or lifted to the top, and the quicker spring
    // of a sticker deleted or its tilt reset.
    readonly property var sticker: ({ response: 0.3, damping: 0.825 })
    readonly property var stickerQuick: ({ response: 0.25, damping: 0.825 })
    // The studio sheet: the card stack shown or put away, a random design coming in, and every
    // sticker going at once.
    readonly property var stickerCardStack: ({ response: 0.35, damping: 0.75 })
    readonly property var stickerRandom: ({ response: 0.4, damping: 0.7 })
    readonly property var stickerClear: ({ response: 0.3, damping: 0.7 })

    readonly property int pressMs: 120
    readonly property int primaryPressMs: 150
    // A file tile's fill and outline when it becomes the focused one, eased out.
    readonly property int tileFocusMs: 160
    // Popovers and menus fading in and out.
    readonly property int popoverMs: 140
    // The first-run sheet moving to another step, eased in and out: the step's content fading in
    // as it rises by stepOffset, the old one fading out as it sinks, the step dots' widths and fills.
    readonly property int stepMs: 200
    readonly property real stepOffset: 8

    function springDuration(spring: var): int {
        return Math.round(spring.response * 1000)
    }

    // Overshoot of Easing.OutBack that matches the spring's first swing past its target
    // (Easing.OutBack's default 1.70158 swings about 10% past).
    function springOvershoot(spring: var): real {
        const ratio = Math.min(spring.damping, 0.999)
        const swing = Math.exp(-ratio * Math.PI / Math.sqrt(1 - ratio * ratio))
        return swing * 17
    }

    // Where a damped spring released from 0 towards 1 stands after `seconds`: it passes 1 and swings
    // back when lightly damped. The response is the period of the undamped swing.
    function springValue(spring: var, seconds: real): real {
        if (seconds <= 0)
            return 0
        if (seconds >= springSettleSeconds(spring))
            return 1
        const omega = 2 * Math.PI / spring.response
        const ratio = Math.min(spring.damping, 0.999)
        const damped = omega * Math.sqrt(1 - ratio * ratio)
        const decay = Math.exp(-ratio * omega * seconds)
        return 1 - decay * (Math.cos(damped * seconds) + ratio * omega / damped * Math.sin(damped * seconds))
    }

    // The time after which the spring stays within a thousandth of its target.
    function springSettleSeconds(spring: var): real {
        const omega = 2 * Math.PI / spring.response
        const ratio = Math.min(spring.damping, 0.999)
        return Math.log(1000 / Math.sqrt(1 - ratio * ratio)) / (ratio * omega)
    }
}
