pragma ComponentBehavior: Bound

import QtQuick
import Kivo

// Preview "Sticker tabs": one accessory tab of the studio's side panel per state — labels (the
// default), expressions, vibes, food, tech, custom.
Rectangle {
    id: root

    implicitWidth: 340
    implicitHeight: 620
    color: KivoPalette.card

    StickerStudio {
        id: studio
    }

    readonly property var sets: ({
        expressions: studio.expressionEmojis,
        vibes: studio.vibeEmojis,
        food: studio.foodEmojis,
        tech: studio.techEmojis
    })

    states: [
        State { name: "expressions" },
        State { name: "vibes" },
        State { name: "food" },
        State { name: "tech" },
        State { name: "custom" }
    ]

    LabelsAndWashiTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === ""
        studio: studio
    }
    EmojiGrid {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.sets[root.state] !== undefined
        studio: studio
        emojis: root.sets[root.state] ?? []
    }
    CustomStickerTab {
        x: 16
        y: 12
        width: root.width - 32
        visible: root.state === "custom"
        studio: studio
    }
}
