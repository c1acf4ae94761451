pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// Preview "Sticker tabs": one accessory tab of the studio's side panel per state — labels (the
// default), expressions, vibes, food, tech, custom, polaroid, searching (the polaroid tab while its
// search runs, on a folder that never answers), buddies.
Rectangle {
    id: root

    implicitWidth: 340
    // The buddies tab is the longest.
    implicitHeight: state === "buddies" ? 860 : 620
    color: KivoPalette.card

    StickerStudio {
        id: studio
    }

    readonly property var sets: ({
        expressions: studio.emoji.expressionEmojis,
        vibes: studio.emoji.vibeEmojis,
        food: studio.emoji.foodEmojis,
        tech: studio.emoji.techEmojis
    })

    states: [
        State { name: "expressions" },
        State { name: "vibes" },
        State { name: "food" },
        State { name: "tech" },
        State { name: "custom" },
        State { name: "polaroid" },
        State { name: "searching" },
        State { name: "buddies" }
    ]

    LabelsAndWashiTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === ""
        labels: studio.labels
    }
    EmojiGrid {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.sets[root.state] !== undefined
        emoji: studio.emoji
        emojis: root.sets[root.state] ?? []
    }
    CustomStickerTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === "custom"
        custom: studio.custom
    }
    PolaroidTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === "polaroid" || root.state === "searching"
        polaroid: studio.polaroid
        searching: root.state === "searching"
    }
    DeskBuddiesTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === "buddies"
        buddies: studio.buddies
    }
}
