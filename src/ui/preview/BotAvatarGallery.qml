pragma ComponentBehavior: Bound
import QtQuick
import Kivo

// Preview "Avatar": every shape in the four shadings, then the three moods, a mouth face and a halo.
// Seeded and paused, so the picture is the same on every run.
KivoPage {
    id: gallery

    readonly property var types: ["clover", "flower", "triangle", "square", "blob", "ghost", "circle", "drop",
        "star", "droid", "mech", "alien", "hexagon", "cat", "cloud", "pill", "pebble", "puddle"]
    readonly property var shadings: ["plastic", "crisp", "smooth", "flat"]

    padding: 24

    Column {
        spacing: 8

        Repeater {
            model: gallery.shadings

            Row {
                id: shadingRow

                required property string modelData

                spacing: 14
                Repeater {
                    model: gallery.types

                    BotAvatar {
                        required property string modelData
                        required property int index

                        type: modelData
                        shading: shadingRow.modelData
                        size: 48
                        seed: 0.05 * index
                        paused: true
                    }
                }
            }
        }

        Row {
            topPadding: 16
            spacing: 40

            Repeater {
                model: ["default", "working", "sleeping"]

                BotAvatar {
                    required property string modelData

                    type: "pill"
                    botState: modelData
                    size: 72
                    seed: 0.4
                    paused: true
                }
            }
            BotAvatar {
                type: "blob"
                face: "mouth"
                size: 72
                seed: 0.4
                paused: true
            }
            // Caught mid-jump, when the halo shows: a stopped avatar still takes a click.
            BotAvatar {
                id: haloAvatar

                type: "droid"
                color: BotColors.parse("#5B8DEF")
                whirl.strength: 1
                size: 72
                seed: 0.7
                speed: 0
            }
        }

        Timer {
            interval: 1
            running: true
            onTriggered: {
                haloAvatar.poke()
                haloAvatar.advance(0.45)
            }
        }
    }
}
