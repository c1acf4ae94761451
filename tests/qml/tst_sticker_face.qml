pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Kivo
import Kivo.preview

TestCase {
    id: testCase

    name: "StickerFace"
    when: windowShown

    readonly property real unit: 340 / 512

    Component {
        id: faceComponent
        StickerFace { unit: testCase.unit }
    }
    TextMetrics {
        id: emojiMetrics
        font: KivoFonts.emoji(Math.round(64 * testCase.unit))
        text: "😂"
    }

    function test_avatar_buddies_are_live_avatars_data() {
        return [
            { tag: "alien", buddy: "bot_alien", type: "alien", coloured: true },
            { tag: "no such type", buddy: "bot_xyz", type: "alien", coloured: true },
            { tag: "cat", buddy: "bot_cat", type: "cat", coloured: false }
        ]
    }

    function test_avatar_buddies_are_live_avatars(data) {
        const face = createTemporaryObject(faceComponent, testCase, {
            sticker: PreviewPictures.sticker({ stickerKind: "buddy", buddyID: data.buddy, scale: 1.5, hasWhiteBorder: true })
        })
        const painting = findChild(face, "stickerPainting")
        compare(painting.kind, "avatar")
        const avatar = findChild(face, "stickerAvatar")
        verify(avatar !== null)
        compare(avatar.type, data.type)
        fuzzyCompare(avatar.size, 85 * testCase.unit * 1.5, 1e-9)
        compare(avatar.botState, "default")
        verify(avatar.interactive)
        compare(painting.avatarColor, data.coloured ? "#087BEA" : "")
        compare(avatar.color.valid, data.coloured)
        fuzzyCompare(face.width, 85 * testCase.unit * 1.5, 1e-9)
    }

    function test_an_emoji_is_its_text_at_64_units() {
        const face = createTemporaryObject(faceComponent, testCase, {
            sticker: PreviewPictures.sticker({ emoji: "😂", scale: 1, hasWhiteBorder: true })
        })
        const painting = findChild(face, "stickerPainting")
        compare(painting.kind, "emoji")
        fuzzyCompare(painting.contentWidth, emojiMetrics.advanceWidth, 0.5)
        fuzzyCompare(face.width, painting.contentWidth, 1e-9)
        verify(painting.width > painting.contentWidth + 2 * 2.2, "room for the rim around the face")
        compare(findChild(face, "stickerAvatar"), null)
    }
}
