#include "render/sticker_drawers.h"

#include "render/sticker_text.h"
#include "sticker_test_support.h"

#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::sticker_test;

namespace {

FolderStickerItem label(const std::optional<QString>& text, const std::optional<QString>& color = std::nullopt) {
    FolderStickerItem item = kindSticker(u"dymo"_qs);
    item.badgeText = text;
    item.badgeColor = color;
    return item;
}

FolderStickerItem washi(const std::optional<QString>& pattern, const std::optional<QString>& text = std::nullopt) {
    FolderStickerItem item = kindSticker(u"washi"_qs);
    item.washiPattern = pattern;
    item.badgeText = text;
    return item;
}

FolderStickerItem polaroid(const std::optional<QByteArray>& photo = std::nullopt,
                           const std::optional<QString>& caption = std::nullopt,
                           const std::optional<QString>& clip = std::nullopt) {
    FolderStickerItem item = kindSticker(u"polaroid"_qs);
    item.customImageData = photo;
    item.polaroidCaption = caption;
    item.polaroidClip = clip;
    return item;
}

bool isDark(QRgb pixel) {
    return lightness(pixel) < 3 * 70;
}

// A dark strip's extent along row `y`: its own pixels, darker than its shadow makes the grey folder.
std::pair<int, int> stripSpan(const QImage& composed, int y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < 512; ++x) {
        if (qAlpha(composed.pixel(x, y)) == 255 && lightness(composed.pixel(x, y)) < 3 * 60) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first, last};
}

} // namespace

TEST(LabelTape, DefaultsToLabelOnANearBlackStrip) {
    const QImage unnamed = compose({label(std::nullopt)});
    EXPECT_EQ(unnamed, compose({label(u"LABEL"_qs, u"#1C1C1E"_qs)}));
    const auto [left, right] = stripSpan(unnamed, 256 + 15);
    EXPECT_TRUE(isNear(unnamed.pixel(left + 5, 256 + 15), QColor(0x1C, 0x1C, 0x1E), 4)) << "the strip's colour";
    EXPECT_EQ(compose({label(u"draft"_qs)}), compose({label(u"DRAFT"_qs)})) << "drawn in capitals";
    EXPECT_NE(compose({label(u"draft"_qs)}), unnamed);
}

TEST(LabelTape, TheStripIsTheTextAnd36ButNoLessThan90) {
    // A row clear of the rounded corners (radius 6 on a 40-pixel strip), where the strip has its full
    // width whatever fraction of a pixel the text's width ends in.
    const int row = 256 + 10;
    const QImage empty = compose({label(QString())});
    const auto [left, right] = stripSpan(empty, row);
    EXPECT_NEAR(right - left + 1, 90, 1);
    EXPECT_EQ(countOf(empty, QRect(200, 230, 112, 52), isNearWhite), 0) << "no text, not the default text";
    const auto [shortLeft, shortRight] = stripSpan(compose({label(u"A"_qs)}), row);
    EXPECT_NEAR(shortRight - shortLeft + 1, 90, 1) << "a short text still gets the 90-pixel strip";

    const QString longText = u"TOP SECRET"_qs;
    QFont font = StickerText::monospacedFont(longText, 22, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const auto [longLeft, longRight] = stripSpan(compose({label(longText)}), row);
    EXPECT_NEAR(longRight - longLeft + 1, StickerText::measure(longText, font).width() + 36, 1.5);
}

// The sheen lies along the top, the dark copy of the text under the white one and the light copy over
// it: the places a missed flip of y would show.
TEST(LabelTape, SheenAndEmbossingKeepTheirSides) {
    const QImage strip = compose({label(u"I"_qs)});
    EXPECT_GT(lightness(strip.pixel(256 - 38, 256 - 13)), lightness(strip.pixel(256 - 38, 256 + 13)) + 30)
        << "the sheen is at the top";

    // On a white strip only the dark copy shows; on a black one the white text and the light copy.
    const QString text = u"HH"_qs;
    const QImage onWhite = compose({label(text, u"#FFFFFF"_qs)});
    const QImage onBlack = compose({label(text, u"#000000"_qs)});
    const QRect area(215, 238, 82, 36); // inside the strip, clear of its notches and edges
    const auto isWhiteText = [](QRgb p) { return lightness(p) > 3 * 215; };
    const QRect white = boundsOf(onBlack.copy(area), isWhiteText);
    // The white text covers the dark copy but for its lower edge; the texts' soft shadows stay lighter.
    const QRect dark = boundsOf(onWhite.copy(area), [](QRgb p) { return lightness(p) < 3 * 135; });
    EXPECT_GE(dark.bottom() - white.bottom(), 1) << "the dark copy lies 1.5 below";
    EXPECT_LE(dark.bottom() - white.bottom(), 2);
    EXPECT_GE(dark.top(), white.top()) << "and nothing dark above";
    // Brighter than the sheen (white at 0.2), as the light copy (white at 0.4) is.
    const QRect light = boundsOf(onBlack.copy(area), [](QRgb p) { return lightness(p) > 3 * 80; });
    EXPECT_GE(white.top() - light.top(), 1) << "the light copy lies 1.2 above";
    EXPECT_LE(white.top() - light.top(), 2);
    EXPECT_EQ(light.bottom(), white.bottom()) << "and nothing light below";
}

TEST(WashiTape, UnknownPatternsLookLikeTheGrid) {
    const QImage grid = compose({washi(u"grid"_qs)});
    for (const std::optional<QString>& pattern :
         {std::optional<QString>(), std::optional(u"Caution"_qs), std::optional(u"velvet"_qs)}) {
        EXPECT_EQ(compose({washi(pattern)}), grid) << qPrintable(pattern.value_or(u"(none)"_qs));
    }
    // Between two grid lines on the grey folder: pale blue.
    const QRgb between = grid.pixel(256 - 80 + 6, 256 + 12);
    EXPECT_GT(qBlue(between), qRed(between) + 15);
    EXPECT_GT(lightness(between), 3 * 180);
}

TEST(WashiTape, NothingLeavesTheTornOutline) {
    const QPolygonF torn({QPointF(176, 274), QPointF(179, 265), QPointF(176, 256), QPointF(179, 247), QPointF(176, 238),
                          QPointF(336, 238), QPointF(333, 247), QPointF(336, 256), QPointF(333, 265),
                          QPointF(336, 274)});
    QPainterPath inside;
    inside.addPolygon(torn);
    inside.closeSubpath();
    const QImage bare = emptyFolder();
    for (const QString& pattern : {u"grid"_qs, u"caution"_qs, u"floral"_qs, u"rainbow"_qs, u"dots"_qs, u"kraft"_qs}) {
        const QImage tape = compose({washi(pattern, u"DO NOT TOUCH"_qs)});
        int outside = 0;
        for (int y = 220; y < 292; ++y) {
            for (int x = 160; x < 352; ++x) {
                const QRectF pixel(x - 0.5, y - 0.5, 2, 2); // the pixel with a half-pixel of antialiasing
                if (!inside.intersects(pixel) && tape.pixel(x, y) != bare.pixel(x, y)) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << qPrintable(pattern);
    }
}

TEST(WashiTape, PatternsAsPrinted) {
    // Along the middle row the stripes k = 2 … 8 lie inside the tape; the others are cut away.
    const QImage caution = compose({washi(u"caution"_qs)});
    EXPECT_EQ(runsAlongRow(caution, 256, 176, 336, isDark), 7);
    EXPECT_EQ(runsAlongRow(caution, 256 - 16, 176, 336, isDark), 8) << "near the top edge the first stripe shows too";

    const QImage rainbow = compose({washi(u"rainbow"_qs)});
    const QRgb bottom = rainbow.pixel(256, 256 + 13);
    const QRgb top = rainbow.pixel(256, 256 - 13);
    EXPECT_GT(qRed(bottom), qBlue(bottom) + 20) << "pink at the bottom";
    EXPECT_GT(qBlue(top), qRed(top) + 20) << "blue at the top";

    const QImage floral = compose({washi(u"floral"_qs)});
    // Through the white discs, above their orange hearts.
    EXPECT_EQ(runsAlongRow(floral, 256 - 3, 176, 336, isNearWhite), 6) << "six flowers";
    const QImage dots = compose({washi(u"dots"_qs)});
    EXPECT_EQ(runsAlongRow(dots, 256, 176, 336, isNearWhite), 9) << "nine dots";
}

TEST(Polaroid, WithoutAPhotoThePlaceholderShows) {
    const QImage placeholder = compose({polaroid()});
    // The square runs from x −58.5 to 58.5 and from y 45 down to 72 up: pixels 198 … 314, 184 … 300.
    const QRgb lowerLeft = placeholder.pixel(201, 297);
    const QRgb upperRight = placeholder.pixel(311, 187);
    EXPECT_GT(qBlue(lowerLeft), qRed(lowerLeft) + 20) << "blue at the lower left";
    EXPECT_GT(qRed(upperRight), qBlue(upperRight)) << "pink at the upper right";
    const QRect sunrise = boundsOf(placeholder.copy(QRect(220, 206, 72, 72)), isSaturated);
    EXPECT_GT(countOf(placeholder, sunrise.translated(220, 206), isSaturated), 400) << "the sunrise emoji";
    EXPECT_EQ(compose({polaroid(QByteArray("not a picture"))}), placeholder);
}

TEST(Polaroid, APhotoCoversTheSquareAndIsCutToIt) {
    // 300 × 200, left half red, right half blue: drawn 175.5 × 117 and cut to the 117 square.
    QImage photo = solid(QSize(300, 200), QColor(220, 20, 20));
    QPainter painter(&photo);
    painter.fillRect(QRect(150, 0, 150, 200), QColor(20, 20, 220));
    painter.end();
    const QImage framed = compose({polaroid(png(photo))});
    EXPECT_GT(qRed(framed.pixel(200, 240)), 180) << "red to the square's left edge";
    EXPECT_GT(qBlue(framed.pixel(312, 240)), 180) << "blue to its right edge";
    for (const QPoint frame : {QPoint(195, 240), QPoint(317, 240), QPoint(256, 181)}) {
        EXPECT_TRUE(isNearWhite(framed.pixel(frame))) << "the frame at " << frame.x() << ", " << frame.y();
    }
    EXPECT_GT(qRed(framed.pixel(256 - 10, 298)), 180) << "the photo reaches the square's bottom";
}

TEST(Polaroid, ALongCaptionStartsAtTheLeftAndRunsOn) {
    QString caption = u"caption"_qs;
    const QFont font = StickerText::systemFont(caption, 12, QFont::Bold);
    while (StickerText::measure(caption, font).width() < 150) caption += u" x"_qs;
    const QImage framed = compose({polaroid(std::nullopt, caption)});
    const QSizeF size = StickerText::measure(caption, font);
    const QRect band(150, int(256 + 69 - size.height()), 320, int(size.height()) + 1);
    const QRect ink = boundsOf(framed.copy(band), isDark);
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(band.left() + ink.left(), 256 - 59.5, 2) << "starts at x −59.5";
    EXPECT_GT(band.left() + ink.right(), 256 + 67.5 + 5) << "runs past the frame";
}

TEST(Polaroid, ClipsSitOnTop) {
    const QImage none = compose({polaroid(std::nullopt, std::nullopt, u"staple"_qs)});
    EXPECT_EQ(compose({polaroid(std::nullopt, std::nullopt, u"Pin"_qs)}), none);

    const QRect paperclip = differenceOf(compose({polaroid()}), none);
    EXPECT_GT(paperclip.left(), 256 + 35) << "the paperclip is at the top right";
    EXPECT_LT(paperclip.bottom(), 256 - 40);

    const QImage pinned = compose({polaroid(std::nullopt, std::nullopt, u"pin"_qs)});
    const QRect pin = differenceOf(pinned, none);
    EXPECT_NEAR(pin.center().x(), 256, 2) << "the pin at the top centre";
    EXPECT_LT(pin.bottom(), 256 - 60);
    const QRgb red = pinned.pixel(256 + 3, 256 - 76);
    EXPECT_GT(qRed(red), 180);
    EXPECT_LT(qGreen(red), 90);

    // Yellowish, above the photo square (which starts at row 184).
    const QRect tape = boundsOf(compose({polaroid(std::nullopt, std::nullopt, u"tape"_qs)}).copy(0, 0, 512, 184),
                                [](QRgb p) { return qRed(p) - qBlue(p) > 25 && qGreen(p) - qBlue(p) > 20; });
    EXPECT_NEAR(tape.left(), 256 - 23, 2) << "the tape across the top edge";
    EXPECT_NEAR(tape.right(), 256 + 23, 2);
    EXPECT_LT(tape.top(), 256 - 81) << "above the frame's top";
    EXPECT_GT(tape.bottom(), 256 - 81) << "and over it";
}
