/*
 * Draws folder icons and checks them pixel by pixel: full artwork alone, artwork as a badge, a
 * white symbol, or just the tinted folder. The inputs are made in code, so the expected edges
 * follow from arithmetic. `span` measures where a colour starts and ends along one row or column,
 * and `tintedFolderBase` gives the picture that shadows and fallbacks are compared with. Further
 * tests cover the folder's tint, the areas that must be opaque and the PNG round trip.
 */
#include "render/folder_icon.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/generic_folder_image.h"
#include "sticker_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kivo;
using sticker_test::lightness;
using ThumbnailReader::decodeForDrawing;

namespace {

QColor drawing(const std::optional<QString>& value) {
    const RgbColor rgb = FolderColors::drawingColor(value);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}

const QColor sky = drawing(std::nullopt);
// Red lies well above blue; the full artwork test relies on this to recognise partly covered edge
// pixels as artwork.
const QColor artworkColor(200, 30, 120);

// A picture made in code, in one colour, as PNG bytes.
QByteArray artwork(int width, int height, const QColor& color = artworkColor) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    // `pngData` gives nothing for a null image, so the width and height must be positive for this
    // dereference.
    return *FolderStyling::pngData(image);
}

// A symbol source that has one picture for every name: a solid block twice as wide as high.
QImage wideSymbol(const QString&) {
    // The block is black, so white found in an icon shows that only the picture's shape is used
    // and not its colour.
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    return picture;
}

// White at 0.96 gives at least 0.96 × 255, about 245, over even a black folder, so 235 leaves room
// for rounding.
bool isWhite(QRgb pixel) {
    return qRed(pixel) >= 235 && qGreen(pixel) >= 235 && qBlue(pixel) >= 235;
}

// Only fully opaque pixels count, so a half covered edge row or column falls outside the spans
// measured with this test.
bool isArtwork(QRgb pixel) {
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - artworkColor.red()) <= 2 &&
           std::abs(qGreen(pixel) - artworkColor.green()) <= 2 && std::abs(qBlue(pixel) - artworkColor.blue()) <= 2;
}

void expectTransparentCorners(const QImage& icon, const char* what) {
    // The size must hold before the corners at 511 are read. A failure here leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(icon.size(), QSize(512, 512)) << what;
    EXPECT_EQ(icon.devicePixelRatio(), 1.0) << what;
    for (const QPoint corner : {QPoint(0, 0), QPoint(511, 0), QPoint(0, 511), QPoint(511, 511)}) {
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << what << " at " << corner.x() << ", " << corner.y();
    }
}

// The columns (or rows) of one row (or column) that pass `test`: first and last.
template <class Test>
std::pair<int, int> span(const QImage& icon, bool alongRow, int line, Test test) {
    // Both stay at -1 when no pixel passes. Only the outermost hits are kept, so a gap between
    // them does not show in the result.
    int first = -1;
    int last = -1;
    for (int i = 0; i < 512; ++i) {
        if (test(alongRow ? icon.pixel(i, line) : icon.pixel(line, i))) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {first, last};
}

} // namespace

TEST(FolderIcon, FullArtworkIsDrawnAloneFittedInTheMiddle) {
    const QImage icon = generateFolderIcon(sky, u"star.fill"_qs, artwork(1000, 500), decodeForDrawing, true);
    expectTransparentCorners(icon, "full artwork");
    // 1000 × 500 fitted into 490 × 490: 490 × 245, columns 11 to 500, rows 133.5 to 378.5.
    EXPECT_EQ(span(icon, true, 256, isArtwork), std::make_pair(11, 500));
    EXPECT_EQ(span(icon, false, 256, isArtwork), std::make_pair(134, 377));
    // Rows 133 and 378 are each cut in half by the artwork's edges, so they are about half opaque
    // and `isArtwork` rejects them; that is why the span above ends at 134 and 377.
    for (const int halfRow : {133, 378}) {
        EXPECT_NEAR(qAlpha(icon.pixel(256, halfRow)), 128, 32) << "row " << halfRow << " is half covered";
    }
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (y <= 132 || y >= 379 || x <= 10 || x >= 501) {
                ASSERT_EQ(qAlpha(pixel), 0) << "outside the artwork at " << x << ", " << y;
            } else if (qAlpha(pixel) > 0) {
                // Only the artwork's own colour, at the edges partly covered: no folder, no symbol.
                ASSERT_GT(qRed(pixel), qBlue(pixel)) << "something else at " << x << ", " << y;
            }
        }
    }
}

TEST(FolderIcon, UndecodableFullArtworkGivesTheTintedFolderWithTheSymbol) {
    const QImage withBadBytes =
        generateFolderIcon(sky, u"star.fill"_qs, QByteArray("not a picture"), decodeForDrawing, true);
    const QImage withoutArtwork = generateFolderIcon(sky, u"star.fill"_qs, std::nullopt, decodeForDrawing);
    expectTransparentCorners(withBadBytes, "undecodable artwork");
    EXPECT_EQ(withBadBytes, withoutArtwork);
    EXPECT_TRUE(isWhite(withBadBytes.pixel(256, 342))) << "the table's star in the middle of the mark box";
    // The equality above would also hold if both icons lacked the symbol; this and the white pixel
    // rule that out.
    EXPECT_NE(withBadBytes, tintedFolderBase(sky));
}

TEST(FolderIcon, ArtworkIsABadgeInsteadOfTheSymbol) {
    // A symbol is passed along with the artwork, and its source would draw a large white block, so
    // a symbol drawn by mistake could not go unnoticed.
    const QImage icon =
        generateFolderIcon(sky, u"star.fill"_qs, artwork(100, 400), decodeForDrawing, false, wideSymbol);
    expectTransparentCorners(icon, "badge");
    // 100 × 400 fitted into 180 × 180: 45 × 180 around (256, 342), columns 233.5 to 278.5, rows 252 to 432.
    EXPECT_EQ(span(icon, true, 342, isArtwork), std::make_pair(234, 277));
    EXPECT_EQ(span(icon, false, 256, isArtwork), std::make_pair(252, 431));
    // Column 234 and row 252 are the first ones in the two spans above, so a badge with square
    // corners would have artwork here.
    EXPECT_FALSE(isArtwork(icon.pixel(234, 252))) << "the corners are rounded";

    const QImage withoutSymbol =
        generateFolderIcon(sky, std::nullopt, artwork(100, 400), decodeForDrawing, false, wideSymbol);
    EXPECT_EQ(icon, withoutSymbol) << "no white symbol anywhere";

    // The shadow falls down: just below the badge the folder is darker than just beside it.
    const QImage base = tintedFolderBase(sky);
    // Each difference is taken against the plain folder at the same pixel, which keeps the
    // folder's own shading out of it. Row 434 is 2 pixels below the badge's edge at 432, column
    // 231 is 2.5 left of its edge at 233.5.
    const int darkerBelow = lightness(base.pixel(256, 434)) - lightness(icon.pixel(256, 434));
    const int darkerBeside = lightness(base.pixel(231, 342)) - lightness(icon.pixel(231, 342));
    EXPECT_GT(darkerBeside, 0) << "the blur reaches beside the badge";
    EXPECT_GT(darkerBelow, darkerBeside + 20);
}

TEST(FolderIcon, ASymbolIsFittedIntoItsBoxInWhite) {
    const QImage icon = generateFolderIcon(sky, u"anything"_qs, std::nullopt, decodeForDrawing, false, wideSymbol);
    expectTransparentCorners(icon, "symbol");
    // 2 : 1 fitted into 170 × 140: 170 × 85 around (256, 342), columns 171 to 341, rows 299.5 to 384.5.
    EXPECT_EQ(span(icon, true, 342, isWhite), std::make_pair(171, 340));
    EXPECT_EQ(span(icon, false, 256, isWhite), std::make_pair(300, 383));
    // Row 299 is half covered by the symbol, so 298 is the nearest row that must be free of it.
    EXPECT_EQ(span(icon, true, 298, isWhite), std::make_pair(-1, -1)) << "nothing white above the box";
    // White at 0.96 over the folder, not pure white.
    EXPECT_LT(qRed(icon.pixel(256, 342)), 255);
    // Its shadow falls down.
    const QImage base = tintedFolderBase(sky);
    // Row 387 starts 2.5 pixels below the symbol's lower edge at 384.5, so only its shadow can
    // darken the folder there.
    EXPECT_LT(lightness(icon.pixel(256, 387)), lightness(base.pixel(256, 387)));
}

TEST(FolderIcon, NoSymbolToDrawLeavesExactlyTheTintedFolder) {
    const QImage base = tintedFolderBase(sky);
    expectTransparentCorners(base, "tinted base");
    for (const std::optional<QString>& symbol :
         {std::optional<QString>(u"folder.fill"_qs), std::optional<QString>(u"no.such.symbol"_qs),
          std::optional<QString>()}) {
        EXPECT_EQ(generateFolderIcon(sky, symbol, std::nullopt, decodeForDrawing), base)
            << symbol.value_or(u"none"_qs).toStdString();
    }
    EXPECT_EQ(generateFolderIcon(sky, u"folder.fill"_qs, std::nullopt, decodeForDrawing, false, wideSymbol), base)
        << "\"folder.fill\" is no symbol, whatever the source would draw";
}

// The pocket takes the colour's hue and, drawn at its luminosity, its lightness: a dark green chosen is
// a dark green folder, not a pale one. A grey stays grey: its channels within a tenth of each other.
TEST(FolderIcon, TheFolderTakesTheColoursHueAndLightness) {
    for (const char* value :
         {"sky", "mint", "violet", "peach", "pink", "green", "#8E8E93", "#FF9500", "#2E7D32", "#1B1B1F", "#FFF3C4"}) {
        const QColor color = drawing(QString::fromLatin1(value));
        const QColor middle = tintedFolderBase(color).pixelColor(256, 300);
        EXPECT_EQ(middle.alpha(), 255) << value;
        // Hue means little near grey, so such colours are checked by channel spread instead. As
        // written, #8E8E93 has a saturation of 5/147, about 0.03, and goes this way; #1B1B1F has
        // 4/31, about 0.13, and is checked by hue.
        if (color.hsvSaturationF() < 0.1f) {
            const float chroma = std::max({middle.redF(), middle.greenF(), middle.blueF()}) -
                                 std::min({middle.redF(), middle.greenF(), middle.blueF()});
            EXPECT_LT(chroma, 0.1f) << value << ": a grey stays grey";
        } else {
            EXPECT_NEAR(middle.hsvHueF() * 360, color.hsvHueF() * 360, 3.0) << value;
        }
        EXPECT_NEAR(middle.lightnessF(), color.lightnessF(), 0.08) << value;
    }
    EXPECT_EQ(tintedFolderBase(drawing(std::nullopt)), tintedFolderBase(drawing(u"sky"_qs)))
        << "no colour is the sky colour";
}

TEST(FolderIcon, ThePlainFolderCoversEveryAreaThatIsDrawnOn) {
    const QImage& folder = genericFolderImage();
    ASSERT_EQ(folder.size(), QSize(512, 512));
    // The covers' decorated areas and the badge's box, in the icon's pixels (y downward).
    for (const QRect area : {QRect(64, 192, 384, 215), QRect(75, 334, 90, 48), QRect(166, 252, 180, 180)}) {
        // `bottom()` and `right()` of a QRect are the last row and column inside it, hence `<=`:
        // the badge's box runs from row 252 to 431.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ASSERT_EQ(qAlpha(folder.pixel(x, y)), 255) << x << ", " << y;
            }
        }
    }
}

TEST(FolderIcon, ThePngHoldsTheSamePixels) {
    const QImage icon = generateFolderIcon(drawing(u"peach"_qs), u"star.fill"_qs, std::nullopt, decodeForDrawing);
    const auto png = FolderStyling::pngData(icon);
    ASSERT_TRUE(png);
    const QImage decoded = QImage::fromData(*png, "PNG");
    ASSERT_EQ(decoded.size(), QSize(512, 512));
    // Both are brought to one format first, since images in different formats need not compare
    // equal even when they show the same picture.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), icon.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(FolderStyling::pngData(QImage()), std::nullopt);
}
