pragma ComponentBehavior: Bound

import QtQuick
import Kivo
import Kivo.preview

// Preview "Sticker studio": the whole sheet's content for a fixture project. States: "" and "empty"
// (no sticker, no notice), "designed" (a material, a colour, several stickers, one selected, a
// notice), "cardStack" (the card stack shown), and one per accessory tab: "polaroid", "buddies",
// "expressions", "vibes", "food", "tech", "custom" (the labels tab is the one of "empty").
FolderStickerStudioView {
    id: root

    readonly property var tabs: ({
        polaroid: 1, buddies: 2, expressions: 3, vibes: 4, food: 5, tech: 6, custom: 7
    })

    function layOut() {
        const tab = root.tabs[root.state]
        studio.activeTab = studio.stickerTabs[tab === undefined ? 0 : tab].id
        studio.cover.showCardSwap3D = root.state === "cardStack"
        if (root.state === "designed") {
            studio.cover.folderSkin = "kraft"
            studio.cover.folderColor = "#95D5B2"
            studio.canvas.setStickerRows([
                { id: "6A0F3E2B-1C4D-4E5F-8A9B-0C1D2E3F4A01", emoji: "🔥", x: -70, y: 40, rotation: -12, scale: 1.1 },
                { id: "6A0F3E2B-1C4D-4E5F-8A9B-0C1D2E3F4A02", stickerKind: "dymo", badgeText: "ATLAS", x: 40, y: 10,
                  rotation: 18, scale: 1 },
                { id: "6A0F3E2B-1C4D-4E5F-8A9B-0C1D2E3F4A03", stickerKind: "washi", washiPattern: "caution",
                  badgeText: "DO NOT TOUCH", x: -10, y: -95, rotation: -6, scale: 1, hasWhiteBorder: false },
                { id: "6A0F3E2B-1C4D-4E5F-8A9B-0C1D2E3F4A04", badgeText: "DONE ✓", badgeColor: "green", x: 70, y: 105,
                  rotation: 0, scale: 1 }
            ])
            studio.canvas.selectSticker("6A0F3E2B-1C4D-4E5F-8A9B-0C1D2E3F4A02")
        } else {
            studio.cover.folderSkin = "classic"
            studio.cover.folderColor = "sky"
            studio.canvas.setStickerRows([])
        }
    }

    // A turn of the stack every hour: the picture shows it as it is first shown.
    cardSwapInterval: 3600
    onStateChanged: layOut()
    Component.onCompleted: layOut()

    states: [
        State { name: "empty" },
        State { name: "designed" },
        State { name: "cardStack" },
        State { name: "polaroid" },
        State { name: "buddies" },
        State { name: "expressions" },
        State { name: "vibes" },
        State { name: "food" },
        State { name: "tech" },
        State { name: "custom" }
    ]

    studio: StickerStudio {
        id: studio
        Component.onCompleted: startWith(PreviewPictures.project("Atlas Print"))
    }
}
