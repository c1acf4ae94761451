#include "render/blend_modes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;

namespace {

// Backdrop pixels, premultiplied.
const QRgb grey = qRgba(128, 128, 128, 255);
const QRgb saturated = qRgba(200, 40, 40, 255);
const QRgb halfClear = qRgba(40, 100, 20, 128);
const QRgb clear = qRgba(0, 0, 0, 0);

QRgb filled(QRgb backdrop, const QColor& color, BlendMode mode) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, backdrop);
    fillBlended(image, color, mode);
    return image.pixel(0, 0);
}

} // namespace

// Worked by hand from the formulas, with Lum(C) = 0.3 R + 0.59 G + 0.11 B. Two of them written out:
// hue of blue over grey: grey has no saturation to give, so SetSat makes black and SetLum lifts it
// back to the grey's 128. Color of blue over grey: SetLum((0, 0, 1), 0.502) adds 0.392 to each channel,
// (0.392, 0.392, 1.392), and ClipColor pulls blue back to 1 around the luminosity, red and green to
// 0.502 − 0.110 · 0.5596 = 0.4404, which is 112.3.
TEST(BlendModes, FillsMatchTheFormulasWithinOneStep) {
    struct Case {
        BlendMode mode;
        QColor color;
        QRgb backdrop;
        int red, green, blue, alpha;
        const char* what;
    };
    const QColor blue(0, 0, 255);
    QColor orange = QColor::fromRgbF(1, 0.5f, 0);
    orange.setAlphaF(0.5f);
    const std::vector<Case> cases{
        {BlendMode::hue, blue, grey, 128, 128, 128, 255, "hue over grey keeps the grey"},
        {BlendMode::hue, blue, saturated, 70, 70, 230, 255, "hue over a saturated red"},
        {BlendMode::hue, blue, halfClear, 66, 66, 255, 255, "hue over a half-clear green"},
        {BlendMode::hue, blue, clear, 0, 0, 255, 255, "hue over nothing is the colour"},
        {BlendMode::color, blue, grey, 112, 112, 255, 255, "color over grey"},
        {BlendMode::color, blue, saturated, 67, 67, 255, 255, "color over a saturated red"},
        {BlendMode::color, blue, halfClear, 66, 66, 255, 255, "color over a half-clear green"},
        {BlendMode::color, blue, clear, 0, 0, 255, 255, "color over nothing is the colour"},
        {BlendMode::hue, orange, grey, 128, 128, 128, 255, "half-clear hue over grey"},
        {BlendMode::hue, orange, saturated, 174, 57, 20, 255, "half-clear hue over red"},
        {BlendMode::hue, orange, halfClear, 136, 115, 23, 192, "half-clear hue over half-clear green"},
        {BlendMode::hue, orange, clear, 128, 64, 0, 128, "half-clear hue over nothing"},
        {BlendMode::color, orange, grey, 172, 118, 64, 255, "half-clear color over grey"},
        {BlendMode::color, orange, saturated, 174, 57, 20, 255, "half-clear color over red"},
        {BlendMode::color, orange, halfClear, 145, 113, 10, 192, "half-clear color over half-clear green"},
        {BlendMode::color, orange, clear, 128, 64, 0, 128, "half-clear color over nothing"},
    };
    for (const Case& c : cases) {
        const QRgb pixel = filled(c.backdrop, c.color, c.mode);
        EXPECT_NEAR(qRed(pixel), c.red, 1) << c.what;
        EXPECT_NEAR(qGreen(pixel), c.green, 1) << c.what;
        EXPECT_NEAR(qBlue(pixel), c.blue, 1) << c.what;
        EXPECT_NEAR(qAlpha(pixel), c.alpha, 1) << c.what;
    }
}

TEST(BlendModes, AnImageInAnotherFormatIsBlendedAsItsPremultipliedPixels) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(80, 200, 40, 128));
    image.setPixel(1, 0, qRgba(128, 128, 128, 255));
    fillBlended(image, QColor(0, 0, 255), BlendMode::hue);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_NEAR(qRed(image.pixel(0, 0)), 66, 1) << "the half-clear green of the table, unpremultiplied";
    EXPECT_EQ(image.pixel(1, 0), grey);
}
