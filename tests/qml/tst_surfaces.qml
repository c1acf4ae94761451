import QtQuick
import QtTest
import Kivo

TestCase {
    name: "Surfaces"
    when: windowShown
    visible: true
    width: 300
    height: 300

    Component {
        id: cardComponent
        CalmSurface {
            width: 200
            height: 120
            contentItem: Item {}
        }
    }
    Component {
        id: pillComponent
        KivoPill { title: "Sẵn sàng" }
    }

    function cleanup() {
        Platform.increaseContrast = false
    }

    function toneLayer(card) { return findChild(card, "toneLayer") }
    function outline(card) { return findChild(card, "outline") }

    function test_neutral_card_is_plain_white_with_a_faint_outline() {
        const card = createTemporaryObject(cardComponent, this)
        verify(!toneLayer(card).visible)
        compare(outline(card).border.color, KivoPalette.withAlpha(KivoPalette.violet, 0.07))
        compare(card.radius, 22)
    }

    function test_toned_card_shows_its_tone_at_full_strength() {
        const card = createTemporaryObject(cardComponent, this, { tone: CalmTone.Rose })
        verify(toneLayer(card).visible)
        compare(toneLayer(card).color, KivoPalette.rose)
        compare(toneLayer(card).opacity, 1)
    }

    function test_increased_contrast_drops_tint_and_shadow() {
        Platform.increaseContrast = true
        const card = createTemporaryObject(cardComponent, this, { tone: CalmTone.Apricot })
        verify(!toneLayer(card).visible)
        compare(outline(card).border.color, KivoPalette.primary)
        const image = grabImage(card)
        // Below the card, where the shadow would fall, the window shows through untouched.
        compare(grabImage(this).pixel(100, card.height + 4), grabImage(this).pixel(250, 290))
        verify(image.width > 0)
    }

    function test_tones() {
        compare(CalmTone.color(CalmTone.Neutral), KivoPalette.accent)
        compare(CalmTone.color(CalmTone.Violet), KivoPalette.mint, "the tone named violet is the pale blue")
        compare(KivoPalette.violet, KivoPalette.accent)
        compare(CalmTone.color(CalmTone.Sky), Qt.rgba(0.62, 0.78, 1.0, 1))
    }

    function test_default_pill_is_pale_blue_at_12_percent() {
        const pill = createTemporaryObject(pillComponent, this)
        compare(pill.color, KivoPalette.withAlpha(KivoPalette.mint, 0.12))
    }
}
