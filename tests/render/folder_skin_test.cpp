#include "render/folder_skin.h"

#include "core/appearance/folder_colors.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_icon.h"
#include "render/folder_styling.h"
#include "render/generic_folder_image.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace kivo;
using ThumbnailReader::decodeForDrawing;

namespace {

const QColor skyColour = [] {
    const RgbColor rgb = FolderColors::drawingColor(u"sky"_qs);
    return QColor::fromRgbF(float(rgb.red), float(rgb.green), float(rgb.blue));
}();

// A picture of `size`, its left half red and its right half blue, as PNG bytes.
QByteArray halvesPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    painter.end();
    return *FolderStyling::pngData(image);
}

QImage covered(const std::optional<QString>& skin, const std::optional<QByteArray>& bytes = std::nullopt) {
    return FolderStyling::coveredFolder(skyColour, skin, bytes, decodeForDrawing);
}

bool near(int actual, double expected, double tolerance) {
    return std::abs(actual - expected) <= tolerance;
}

bool isStampRed(QRgb pixel) {
    return qRed(pixel) > 170 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Runs of pixels along row `y` from `left` to `right` that pass `test`, and the runs between them.
template <class Test>
std::pair<int, int> runs(const QImage& image, int y, int left, int right, Test test) {
    int passing = 0;
    int failing = 0;
    std::optional<bool> previous;
    for (int x = left; x <= right; ++x) {
        const bool now = test(image.pixel(x, y));
        if (previous != now) ++(now ? passing : failing);
        previous = now;
    }
    return {passing, failing};
}

} // namespace

TEST(FolderSkin, NothingStaysOutsideTheFolder) {
    const QImage& folder = genericFolderImage();
    const std::vector<std::pair<QString, std::optional<QByteArray>>> skins{
        {u"kraft"_qs, std::nullopt},
        {u"acrylic"_qs, std::nullopt},
        {u"carton"_qs, std::nullopt},
        {u"hologram"_qs, std::nullopt},
        {u"leather"_qs, std::nullopt},
        {u"denim"_qs, std::nullopt},
        {u"wood"_qs, std::nullopt},
        {u"galaxy"_qs, std::nullopt},
        {u"marble"_qs, std::nullopt},
        {u"metal"_qs, std::nullopt},
        {u"jelly"_qs, std::nullopt},
        {u"linen"_qs, std::nullopt},
        {u"custom"_qs, halvesPicture(QSize(1000, 500))},
    };
    for (const auto& [skin, bytes] : skins) {
        const QImage icon = covered(skin, bytes);
        ASSERT_EQ(icon.size(), QSize(512, 512)) << qPrintable(skin);
        int painted = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                if (qAlpha(folder.pixel(x, y)) == 0) {
                    ASSERT_EQ(alpha, 0) << qPrintable(skin) << " outside the folder at " << x << ", " << y;
                } else if (alpha > 0) {
                    ++painted;
                }
            }
        }
        EXPECT_GT(painted, 100000) << qPrintable(skin) << " covers the folder";
        EXPECT_NE(icon, tintedFolderBase(skyColour)) << qPrintable(skin) << " paints a material";
    }
}

TEST(FolderSkin, NoCoverGivesTheTintedFolderExactly) {
    const QImage base = tintedFolderBase(skyColour);
    for (const std::optional<QString>& skin :
         {std::optional<QString>(), std::optional(u"classic"_qs), std::optional(QString())}) {
        EXPECT_EQ(covered(skin), base) << qPrintable(skin.value_or(u"(none)"_qs));
    }
}

// Nothing is painted, but the cut still runs over the tinted folder: where the folder is opaque or
// transparent that changes nothing; its soft rim, already cut once, is cut a second time.
TEST(FolderSkin, ASkinWithNothingToPaintOnlyCutsTheFolderAgain) {
    const QImage base = tintedFolderBase(skyColour);
    QImage cutAgain = base.copy();
    {
        QPainter painter(&cutAgain);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, genericFolderImage());
    }
    const QImage& folder = genericFolderImage();
    const std::vector<std::pair<QString, std::optional<QByteArray>>> skins{
        {u"custom"_qs, std::nullopt},       {u"custom"_qs, QByteArray("not a picture")},
        {u"Custom"_qs, QByteArray()},       {u"velvet"_qs, std::nullopt},
        {u"Classic"_qs, std::nullopt}, // only exactly "classic" is no cover; this one is looked up and not found
        {u"kraft"_qs + u' ', std::nullopt},
    };
    for (const auto& [skin, bytes] : skins) {
        const QImage icon = covered(skin, bytes);
        EXPECT_EQ(icon, cutAgain) << '"' << qPrintable(skin) << '"';
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const int alpha = qAlpha(folder.pixel(x, y));
                if (alpha == 0 || alpha == 255) {
                    ASSERT_EQ(icon.pixel(x, y), base.pixel(x, y)) << qPrintable(skin) << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(FolderSkin, TheSkinIsMatchedWhateverItsLetterCase) {
    const QImage kraft = covered(u"kraft"_qs);
    EXPECT_EQ(covered(u"KRAFT"_qs), kraft);
    EXPECT_EQ(covered(u"Kraft"_qs), kraft);
    EXPECT_EQ(covered(u"Carton"_qs), covered(u"carton"_qs)) << "with its stamp and label";
    EXPECT_NE(covered(u"carton"_qs), kraft);
}

TEST(FolderSkin, CartonHasAShippingLabelWithBars) {
    const QImage icon = covered(u"carton"_qs);
    // The bar at 99 is 3 wide; the one at 82 is 1.5 wide and ends at 83.5, short of column 84.
    const QRgb bar = icon.pixel(100, 355);
    EXPECT_TRUE(qRed(bar) < 40 && qGreen(bar) < 40 && qBlue(bar) < 40) << std::hex << bar;
    const QRgb paper = icon.pixel(84, 355);
    EXPECT_TRUE(qRed(paper) > 200 && qGreen(paper) > 200 && qBlue(paper) > 200) << std::hex << paper;
    const QRgb beside = icon.pixel(70, 355);
    EXPECT_LT(qBlue(beside), 150) << "the carton itself left of the label";
    // The expiry date sits under the bars, above the label's lower edge.
    int dark = 0;
    for (int y = 369; y < 380; ++y) {
        for (int x = 95; x < 140; ++x) dark += qRed(icon.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << "EXP-2026 is printed";
}

TEST(FolderSkin, CartonStampLiesLowerRightAndLeansClockwise) {
    const QImage icon = covered(u"carton"_qs);
    int red = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            if (!isStampRed(icon.pixel(x, y))) continue;
            ++red;
            ASSERT_GT(x, 256) << "stamp ink left of the centre at " << x << ", " << y;
            ASSERT_GT(y, 256) << "stamp ink above the centre at " << x << ", " << y;
        }
    }
    EXPECT_GT(red, 400);
    // The outline's top edge, 50 left and 50 right of the stamp's centre (350, 362): turned clockwise
    // by 0.12 rad it is about 12 pixels lower on the right.
    const auto topOfOutline = [&](int x) {
        for (int y = 310; y < 362; ++y) {
            if (isStampRed(icon.pixel(x, y))) return y;
        }
        return -1;
    };
    const int left = topOfOutline(300);
    const int right = topOfOutline(400);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_NEAR(left, 330, 2);
    EXPECT_NEAR(right, 342, 2);
}

TEST(FolderSkin, DenimHasARivetAndDashedDoubleStitching) {
    const QImage icon = covered(u"denim"_qs);
    // The rivet (0.85, 0.5, 0.25) under the faint light of the gradient's upper half.
    const QRgb rivet = icon.pixel(89, 210);
    EXPECT_TRUE(near(qRed(rivet), 217, 10) && near(qGreen(rivet), 128, 10) && near(qBlue(rivet), 64, 10))
        << std::hex << rivet;
    const auto isStitch = [](QRgb p) { return qRed(p) > 190 && qGreen(p) > 130 && qBlue(p) < 120; };
    // Along the outer stitch's top edge, dashes of 6 and gaps of 4: about 33 of each over 330 pixels.
    const auto [dashes, gaps] = runs(icon, 192, 90, 420, isStitch);
    EXPECT_GE(dashes, 25);
    EXPECT_GE(gaps, 25);
    // The inner stitch, 8 pixels further in.
    const auto [innerDashes, innerGaps] = runs(icon, 200, 90, 420, isStitch);
    EXPECT_GE(innerDashes, 25);
    EXPECT_GE(innerGaps, 25);
    EXPECT_EQ(runs(icon, 196, 90, 420, isStitch).first, 0) << "nothing between the two stitches";
}

TEST(FolderSkin, LeatherHasDashedStitching) {
    const QImage icon = covered(u"leather"_qs);
    const auto isStitch = [](QRgb p) { return qRed(p) > 170 && qGreen(p) > 150 && qBlue(p) > 110; };
    // Dashes of 7 and gaps of 5 along the top edge of (64, 192, 384, 215): about 27 over 330 pixels.
    const auto [dashes, gaps] = runs(icon, 192, 90, 420, isStitch);
    EXPECT_GE(dashes, 20);
    EXPECT_GE(gaps, 20);
    // Down the left edge at x 64 as well.
    int stitched = 0;
    for (int y = 220; y < 380; ++y) stitched += isStitch(icon.pixel(64, y)) ? 1 : 0;
    EXPECT_GT(stitched, 60);
    EXPECT_LT(stitched, 130) << "dashed, not solid";
    EXPECT_EQ(runs(covered(u"denim"_qs), 192, 90, 420, isStitch).first, 0) << "denim's thread is another colour";
}

TEST(FolderSkin, CustomPictureIsSqueezedOverTheCanvasUnderItsOwnGradient) {
    const QImage icon = covered(u"custom"_qs, halvesPicture(QSize(1000, 500)));
    const QImage& folder = genericFolderImage();
    // 1000 × 500 stretched to 512 × 512: the halves meet at x 256 across the whole folder's height.
    for (int y = 80; y < 446; y += 5) {
        for (const int x : {60, 150, 250}) {
            if (qAlpha(folder.pixel(x, y)) < 255) continue;
            const QRgb p = icon.pixel(x, y);
            ASSERT_TRUE(qRed(p) > 150 && qBlue(p) < 60) << "red at " << x << ", " << y;
        }
        for (const int x : {262, 360, 450}) {
            if (qAlpha(folder.pixel(x, y)) < 255) continue;
            const QRgb p = icon.pixel(x, y);
            ASSERT_TRUE(qBlue(p) > 150 && qRed(p) < 60) << "blue at " << x << ", " << y;
        }
    }
    // The gradient: white at 0.18 at the top fading to nothing at row 256, then black to 0.22 at the
    // bottom; a texture's (0.15, 0.2) would be 3 to 4 levels off at these rows.
    for (const int y : {90, 140, 200, 300, 380, 440}) {
        ASSERT_EQ(qAlpha(folder.pixel(128, y)), 255) << "row " << y << " lies inside the folder";
        const double t = (y + 0.5) / 512;
        const double light = t < 0.5 ? 0.18 * (1 - 2 * t) : 0;
        const double shade = t > 0.5 ? 0.22 * (2 * t - 1) : 0;
        const QRgb p = icon.pixel(128, y);
        const double redLevel = 255 * (1 - shade);
        const double otherLevels = 255 * light;
        EXPECT_TRUE(near(qRed(p), redLevel, 2) && near(qGreen(p), otherLevels, 2) && near(qBlue(p), otherLevels, 2))
            << "row " << y << ": " << std::hex << p << std::dec << ", expected " << redLevel << ", " << otherLevels;
    }
}

TEST(FolderSkin, CustomPictureWithTransparencyShowsTheTintedFolderThrough) {
    QImage clearPicture(64, 64, QImage::Format_ARGB32);
    clearPicture.fill(Qt::transparent);
    const QImage icon = covered(u"custom"_qs, *FolderStyling::pngData(clearPicture));
    const QImage base = tintedFolderBase(skyColour);
    // Only the gradient lies over the tinted folder: lighter above the middle, darker below.
    const auto lightness = [](QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); };
    EXPECT_GT(lightness(icon.pixel(256, 150)), lightness(base.pixel(256, 150)));
    EXPECT_LT(lightness(icon.pixel(256, 420)), lightness(base.pixel(256, 420)));
}
