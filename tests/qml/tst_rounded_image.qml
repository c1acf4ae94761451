import QtQuick
import QtTest
import Kivo

TestCase {
    name: "KivoRoundedImage"
    when: windowShown
    visible: true
    width: 200
    height: 200

    Rectangle {
        id: backdrop
        width: 200
        height: 200
        color: "white"
    }

    Component {
        id: imageComponent
        KivoRoundedImage {
            width: 120
            height: 120
            radius: 20
            source: Qt.resolvedUrl("data/orange_60x40.png")
        }
    }

    function isOrange(pixel) {
        return Math.abs(pixel.r - 230 / 255) < 0.02 && Math.abs(pixel.g - 120 / 255) < 0.02
    }

    function test_crop_fills_the_frame_with_round_corners() {
        const image = createTemporaryObject(imageComponent, backdrop, { cropToFill: true })
        verify(image.ready)
        waitForRendering(image)
        const shot = grabImage(image)
        verify(isOrange(shot.pixel(60, 60)), "centre")
        verify(isOrange(shot.pixel(60, 2)), "top edge, away from the corners")
        verify(!isOrange(shot.pixel(1, 1)), "the corner is cut")
        verify(!isOrange(shot.pixel(118, 118)), "the corner is cut")
    }

    function test_fit_keeps_the_whole_picture_and_rounds_it() {
        const image = createTemporaryObject(imageComponent, backdrop)
        waitForRendering(image)
        const shot = grabImage(image)
        // 60×40 fitted into 120×120 is 120×80, centred: 20 points free above and below.
        verify(!isOrange(shot.pixel(60, 10)))
        verify(isOrange(shot.pixel(60, 60)))
        verify(isOrange(shot.pixel(60, 22)))
        verify(!isOrange(shot.pixel(1, 21)), "the picture's own corner is rounded")
    }

    // A fitted picture's edge lies on the picture's own outline, inside it: where the picture ends,
    // not where the frame does.
    function test_an_edge_outlines_the_fitted_picture() {
        const image = createTemporaryObject(imageComponent, backdrop, { edgeColor: "blue", radius: 0 })
        waitForRendering(image)
        const shot = grabImage(image)
        const blue = pixel => pixel.b > 0.8 && pixel.r < 0.2
        verify(blue(shot.pixel(60, 20)), "the picture's top edge")
        verify(blue(shot.pixel(0, 60)), "its left edge")
        verify(!blue(shot.pixel(60, 19)), "nothing above the picture")
        verify(isOrange(shot.pixel(60, 22)), "the picture inside its edge")
    }

    function test_unreadable_source_draws_nothing() {
        const image = createTemporaryObject(imageComponent, backdrop, { source: "https://example.invalid/a.png" })
        verify(!image.ready)
    }
}
