/*
 * Checks the picture that a list of sticker items gives when drawn over the folder on a 512 × 512
 * canvas. Tests build items, compose them, and then either measure the bounds of a telltale colour
 * or compare whole images, where equality means that two designs are drawn alike. Sticker offsets
 * count from the canvas centre at (256, 256), with y growing downwards. Buddy tests also hand in a
 * fake catalogue that supplies pictures and records each request, so the order of fallbacks can be
 * checked along with the drawing.
 */
#include "render/sticker_composition.h"

#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_icon.h"
#include "render/folder_skin.h"
#include "render/sticker_text.h"
#include "sticker_test_support.h"
#include "support/large_png.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;
using ThumbnailReader::decodeForDrawing;
using namespace kivo::sticker_test;

namespace {

const QColor pictureRed(230, 20, 20);
const QColor markerGreen(20, 210, 20);

bool isPictureRed(QRgb pixel) {
    // The limits leave room for blended edges yet exclude grey and white. No pixel can pass both
    // this test and the green one, since red would have to be above 180 and below 90.
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}
bool isMarkerGreen(QRgb pixel) {
    return qGreen(pixel) > 150 && qRed(pixel) < 90 && qBlue(pixel) < 90;
}

// A bar of 100 × 20 in red with its right end, ten columns, in green: where it points shows the turn.
QImage markedBar() {
    QImage bar = solid(QSize(100, 20), pictureRed);
    QPainter painter(&bar);
    painter.fillRect(QRect(90, 0, 10, 20), markerGreen);
    painter.end();
    return bar;
}

// A red disc filling a transparent square.
QImage disc(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pictureRed);
    painter.drawEllipse(QRectF(0, 0, side, side));
    painter.end();
    return image;
}

// How much darker the composition is than the bare folder at one pixel, as a share of the folder.
double darkening(const QImage& composed, const QImage& bare, QPoint at) {
    // Zero means unchanged and a positive share means darker: 150 over a bare 200 gives 0.25. The
    // bare pixel's lightness is the divisor, so it must not be zero.
    return 1.0 - double(lightness(composed.pixel(at))) / double(lightness(bare.pixel(at)));
}

// A catalogue that answers the names in `held` with a solid picture and keeps every question.
struct FakeCatalogue {
    explicit FakeCatalogue(std::vector<QString> names) : held(std::move(names)) {}

    std::vector<QString> held;
    QColor color = QColor(200, 0, 200);
    std::vector<std::pair<QString, QSize>> asked;

    AssetPictures pictures() {
        // The returned function holds a pointer to this catalogue, which must therefore outlive
        // each use of it.
        return [this](const QString& name, QSize size) {
            // Recorded before the lookup, so that requests for missing pictures are counted too;
            // the fallback checks depend on that.
            asked.emplace_back(name, size);
            if (std::find(held.begin(), held.end(), name) == held.end()) return QImage();
            // A request without a valid size gets a 64 × 64 picture.
            return solid(size.isValid() ? size : QSize(64, 64), color);
        };
    }
};

bool isMagenta(QRgb pixel) {
    // Fits the catalogue's colour (200, 0, 200), so a hit shows that a supplied picture was drawn
    // and not an emoji or the folder.
    return qRed(pixel) > 170 && qBlue(pixel) > 170 && qGreen(pixel) < 60;
}

FolderStickerItem buddy(const std::optional<QString>& id, bool border = false) {
    FolderStickerItem item = kindSticker(u"buddy"_qs);
    item.buddyID = id;
    item.hasWhiteBorder = border;
    return item;
}

FolderStickerItem emojiSticker(const QString& emoji, bool border = false) {
    FolderStickerItem item = sticker();
    item.emoji = emoji;
    item.hasWhiteBorder = border;
    return item;
}

// How much of two masks coincides: shared pixels over pixels in either.
double overlap(const QImage& a, const QImage& b, const std::function<bool(QRgb)>& test) {
    // Walks the area of `a`, so `b` must be at least as large. With 90 pixels in both masks and
    // 100 in either, the result is 0.9.
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = test(a.pixel(x, y));
            const bool inB = test(b.pixel(x, y));
            both += inA && inB;
            either += inA || inB;
        }
    }
    // Two empty masks count as identical, which also avoids dividing by zero. A high overlap alone
    // does not prove that anything was drawn.
    return either == 0 ? 1.0 : double(both) / either;
}

} // namespace

TEST(StickerComposition, WithoutStickersItIsTheCoveredFolder) {
    const QImage kraft =
        FolderStyling::generateStickeredFolder(greyFolder, {}, u"kraft"_qs, std::nullopt, decodeForDrawing);
    ASSERT_EQ(kraft.size(), QSize(512, 512));
    EXPECT_EQ(kraft.devicePixelRatio(), 1.0);
    EXPECT_EQ(kraft, FolderStyling::coveredFolder(greyFolder, u"kraft"_qs, std::nullopt, decodeForDrawing));
    const QImage base = tintedFolderBase(greyFolder);
    // No skin, "classic" and an empty name must all leave the plain tinted folder.
    for (const std::optional<QString>& skin :
         {std::optional<QString>(), std::optional(u"classic"_qs), std::optional(QString())}) {
        EXPECT_EQ(FolderStyling::generateStickeredFolder(greyFolder, {}, skin, std::nullopt, decodeForDrawing), base)
            << qPrintable(skin.value_or(u"(none)"_qs));
    }
}

TEST(StickerComposition, APictureIsFittedInto130AndPlacedFromTheCentre) {
    struct Case {
        const char* name;
        QSize picture;
        double y;
        QRectF expected; // in canvas pixels
    };
    // The longer side becomes 130 and the other keeps its proportion. For 400 × 100 the factor is
    // 0.325, giving 130 × 32.5, and the top lies at 256 − 16.25 = 239.75. The small square shows
    // that pictures are enlarged as well.
    const std::vector<Case> cases{
        {"square at the centre", QSize(100, 100), 0, QRectF(191, 191, 130, 130)},
        {"square 100 down", QSize(100, 100), 100, QRectF(191, 291, 130, 130)},
        {"wide", QSize(400, 100), 0, QRectF(191, 239.75, 130, 32.5)},
        {"tall", QSize(100, 400), 0, QRectF(239.75, 191, 32.5, 130)},
    };
    for (const Case& c : cases) {
        const QImage composed = compose({pictureSticker(solid(c.picture, pictureRed), 0, c.y)});
        const QRect red = boundsOf(composed, isPictureRed);
        // Edges that fall inside a pixel leave it partly red: one pixel either way.
        EXPECT_NEAR(red.left(), c.expected.left(), 1) << c.name;
        // QRect::right() is the last column inside the rectangle while QRectF::right() is the edge
        // beyond it, hence the + 1; bottom() works the same way.
        EXPECT_NEAR(red.right() + 1, c.expected.right(), 1) << c.name;
        EXPECT_NEAR(red.top(), c.expected.top(), 1) << c.name;
        EXPECT_NEAR(red.bottom() + 1, c.expected.bottom(), 1) << c.name;
    }
}

// A user's own picture of 8000 × 8000 pixels, a PNG that Qt's reader would not hold whole, and a
// polaroid of it: each is drawn where a small picture of the same shape is.
TEST(StickerComposition, AnOwnPictureOf8000PixelsIsDrawnAsASmallOneIs) {
    const QByteArray poster = kivo::testing::largePng(8000, 8000, [](int) { return pictureRed; });
    FolderStickerItem large = sticker();
    large.customImageData = poster;
    const QRect drawn = boundsOf(compose({large}), isPictureRed);
    const QRect small = boundsOf(compose({pictureSticker(solid(QSize(100, 100), pictureRed))}), isPictureRed);
    // Two empty bounds would compare equal, so the picture must first be shown to have been drawn.
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn, small);

    FolderStickerItem polaroid = kindSticker(u"polaroid"_qs);
    polaroid.customImageData = poster;
    FolderStickerItem smallPolaroid = kindSticker(u"polaroid"_qs);
    smallPolaroid.customImageData = png(solid(QSize(100, 100), pictureRed));
    const QRect photo = boundsOf(compose({polaroid}), isPictureRed);
    EXPECT_FALSE(photo.isEmpty());
    EXPECT_EQ(photo, boundsOf(compose({smallPolaroid}), isPictureRed));
}

TEST(StickerComposition, APositiveRotationTurnsClockwiseOnScreen) {
    const QImage composed = compose({pictureSticker(markedBar(), 0, 0, 90)});
    const QRect bar = boundsOf(composed, [](QRgb p) { return isPictureRed(p) || isMarkerGreen(p); });
    EXPECT_NEAR(bar.width(), 26, 1) << "upright: 130 × 26 turned";
    EXPECT_NEAR(bar.height(), 130, 1);
    const QRect marker = boundsOf(composed, isMarkerGreen);
    ASSERT_FALSE(marker.isNull());
    // The green end is a tenth of the 130-pixel bar, so after the turn it covers about rows 308 to
    // 320, well past this limit.
    EXPECT_GT(marker.top(), 256 + 40) << "the right end turned clockwise lies below the centre";
}

// The shadow is cast on the canvas: 4 pixels straight down whatever the turn, no softer when the
// sticker is scaled.
TEST(StickerComposition, TheShadowFallsStraightDownInCanvasPixels) {
    const QImage bare = emptyFolder();
    const QImage turned = compose({pictureSticker(markedBar(), 0, 0, 90)});
    const int lowerEnd = 256 + 65; // first row below the bar
    // Both samples lie two pixels or so beyond an edge of the bar, one below its end and one to
    // its right. The shadow's downward offset must make the first darker by at least 0.05.
    EXPECT_GT(darkening(turned, bare, QPoint(256, lowerEnd + 2)),
              darkening(turned, bare, QPoint(256 + 13 + 2, 256)) + 0.05)
        << "darker under the bar than beside it";

    // At scale 2 the bar reaches 130 from the centre instead of 65. Measured from each bar's own
    // end, the rows must darken alike, which fails if the shadow's offset or blur grows with the
    // sticker.
    const QImage doubled = compose({pictureSticker(markedBar(), 0, 0, 90, 2)});
    const int doubledEnd = 256 + 130;
    for (int below = 0; below < 12; ++below) {
        EXPECT_NEAR(darkening(turned, bare, QPoint(256, lowerEnd + below)),
                    darkening(doubled, bare, QPoint(256, doubledEnd + below)), 0.02)
            << below << " pixels under the end";
    }
    EXPECT_GT(darkening(doubled, bare, QPoint(256, doubledEnd + 3)), 0.1) << "the shadow is there at all";
}

TEST(StickerComposition, TheDieCutRimFollowsTheSilhouette) {
    const QImage bare = emptyFolder();
    FolderStickerItem bordered = pictureSticker(disc(200));
    bordered.hasWhiteBorder = true;
    const QImage rimmed = compose({bordered});
    // The disc is 130 across: its edge lies 65 from the centre.
    for (const QPoint outside : {QPoint(256, 256 - 67), QPoint(256 - 67, 256), QPoint(256 + 66, 256)}) {
        // A pixel extends to the right of its index, so columns 189 and 322 both cover the span
        // from 66 to 67 pixels off the centre. That is why the offsets are 67 on one side and 66
        // on the other.
        EXPECT_TRUE(isNearWhite(rimmed.pixel(outside))) << outside.x() << ", " << outside.y();
    }
    // This pixel lies inside the picture's 130-pixel square but about 87 from the centre, far
    // outside the disc. A rim drawn around the square instead of the silhouette would change it.
    EXPECT_EQ(rimmed.pixel(256 - 62, 256 - 62), bare.pixel(256 - 62, 256 - 62)) << "the square's corner is untouched";
    EXPECT_LT(lightness(rimmed.pixel(256, 256 + 67)), lightness(rimmed.pixel(256, 256 - 67)) - 20)
        << "the shadow darkens the rim's lower edge";

    const QImage plain = compose({pictureSticker(disc(200))});
    // The two circles enclose a band from 66 to 71 pixels off the centre, just outside the disc,
    // because the odd-even rule leaves the inner circle empty. Testing pixel centres keeps the
    // disc's own edge out of the count.
    QPainterPath ring;
    ring.addEllipse(QPointF(256, 256), 71, 71);
    ring.addEllipse(QPointF(256, 256), 66, 66);
    int white = 0;
    for (int y = 180; y < 332; ++y) {
        for (int x = 180; x < 332; ++x) {
            if (ring.contains(QPointF(x + 0.5, y + 0.5)) && isNearWhite(plain.pixel(x, y))) ++white;
        }
    }
    EXPECT_EQ(white, 0) << "no rim without the flag";
}

TEST(StickerComposition, ThePlainStickerDrawsItsEmojiElseItsBadgeElseItsPicture) {
    const QImage picture = solid(QSize(50, 50), pictureRed);
    FolderStickerItem emoji = emojiSticker(u"😂"_qs);
    FolderStickerItem badge = sticker();
    badge.badgeText = u"WIP"_qs;
    FolderStickerItem image = pictureSticker(picture);

    FolderStickerItem capitalDymo = emoji;
    // Kinds are matched by exact case, so this one falls back to the plain sticker and draws its
    // emoji.
    capitalDymo.stickerKind = u"Dymo"_qs;
    EXPECT_EQ(compose({capitalDymo}), compose({emoji})) << "\"Dymo\" is no label";

    FolderStickerItem emojiAndBadge = emoji;
    emojiAndBadge.badgeText = u"WIP"_qs;
    EXPECT_EQ(compose({emojiAndBadge}), compose({emoji}));

    FolderStickerItem badgeAndImage = badge;
    badgeAndImage.customImageData = png(picture);
    EXPECT_EQ(compose({badgeAndImage}), compose({badge}));

    FolderStickerItem emptyAll = sticker();
    // Empty texts count as absent and undecodable picture data is skipped, so each step of the
    // fallback is passed without drawing.
    emptyAll.emoji = QString();
    emptyAll.badgeText = QString();
    emptyAll.customImageData = QByteArray("not a picture");
    FolderStickerItem next = pictureSticker(picture, 80, 80);
    EXPECT_EQ(compose({emptyAll, next}), compose({next})) << "nothing drawn, and the next sticker still is";

    FolderStickerItem symbolOnly = sticker();
    // A symbol name alone has nothing to draw and leaves the folder bare.
    symbolOnly.symbolName = u"star.fill"_qs;
    EXPECT_EQ(compose({symbolOnly}), emptyFolder());
}

TEST(StickerComposition, StickersAreDrawnInListOrder) {
    const FolderStickerItem red = pictureSticker(solid(QSize(50, 50), pictureRed));
    const FolderStickerItem green = pictureSticker(solid(QSize(50, 50), markerGreen), 10, 10);
    // Both squares are enlarged to 130 pixels, covering 191 to 320 and 201 to 330, so (270, 270)
    // lies in both and shows whichever came last.
    EXPECT_TRUE(isMarkerGreen(compose({red, green}).pixel(270, 270)));
    EXPECT_TRUE(isPictureRed(compose({green, red}).pixel(270, 270)));
}

TEST(StickerComposition, TheBadgeIsAPillWithAnOptionalWhiteRim) {
    FolderStickerItem badge = sticker();
    badge.badgeText = u"WIP"_qs;
    const QImage plain = compose({badge});
    const QSizeF text = StickerText::measure(u"WIP"_qs, StickerText::systemFont(u"WIP"_qs, 22, QFont::ExtraBold));
    // The pill is the measured text plus 12 pixels of padding at either end, centred on the
    // canvas; this is its left edge.
    const double edge = 256 - text.width() / 2 - 12;
    // Five pixels in is still within the padding, so no letter can cover the sample, and the
    // middle row is where the rounded end reaches farthest.
    EXPECT_TRUE(isNear(plain.pixel(int(edge) + 5, 256), QColor::fromRgbF(0.95f, 0.22f, 0.22f), 2))
        << "the default red fill";

    badge.badgeColor = u"mint"_qs;
    EXPECT_TRUE(isNear(compose({badge}).pixel(int(edge) + 5, 256), QColor::fromRgbF(0.21f, 0.76f, 0.55f), 2));

    badge.badgeColor.reset();
    badge.hasWhiteBorder = true;
    const QImage rimmed = compose({badge});
    EXPECT_GT(qGreen(rimmed.pixel(int(edge), 256)), 180) << "white on the pill's edge";
    const QPoint outside(int(std::floor(edge - 1.25 - 2)), 256);
    // Compared with the badge without a rim instead of with a fixed colour, because the shadow
    // also tints this pixel.
    EXPECT_LE(qGreen(rimmed.pixel(outside)), qGreen(plain.pixel(outside)) + 2) << "no white 2 pixels outside the rim";
}

TEST(StickerComposition, BuddiesDrawTheMascotTheirCharacterOrTheirEmoji) {
    {
        FakeCatalogue catalogue({u"KivoAlienHappy"_qs, u"KivoAlien"_qs});
        const QImage composed = compose({buddy(std::nullopt)}, catalogue.pictures());
        const QRect mascot = boundsOf(composed, isMagenta);
        // 110 pixels centred on 256 start at 256 − 55 = 201.
        EXPECT_EQ(mascot, QRect(201, 201, 110, 110)) << "the happy mascot, 110 × 110";
        ASSERT_EQ(catalogue.asked.size(), 1u);
        EXPECT_EQ(catalogue.asked[0].first, u"KivoAlienHappy"_qs);
        EXPECT_EQ(catalogue.asked[0].second, QSize(110, 110)) << "asked at the size it lands";
    }
    {
        FakeCatalogue catalogue({u"KivoAlien"_qs});
        FolderStickerItem happy = buddy(u"kivo_happy"_qs);
        // The scale must reach the request, 2 × 110 = 220, so that the catalogue's picture is not
        // enlarged afterwards.
        happy.scale = 2;
        const QRect mascot = boundsOf(compose({happy}, catalogue.pictures()), isMagenta);
        EXPECT_EQ(mascot.size(), QSize(220, 220));
        ASSERT_EQ(catalogue.asked.size(), 2u) << "the happy picture is missing: the plain one follows";
        EXPECT_EQ(catalogue.asked[1].first, u"KivoAlien"_qs);
        EXPECT_EQ(catalogue.asked[1].second, QSize(220, 220));
    }
    {
        FakeCatalogue catalogue({u"KivoAlienHappy"_qs});
        const QRect mascot = boundsOf(compose({buddy(u"bot_alien"_qs)}, catalogue.pictures()), isMagenta);
        EXPECT_EQ(mascot.size(), QSize(110, 110)) << "the alien avatar is the mascot";
    }
    {
        FakeCatalogue catalogue({u"KivoAlienHappy"_qs, u"KivoAlien"_qs});
        FolderStickerItem sleepy = buddy(u"kivo_sleepy"_qs);
        sleepy.emoji = u"😴"_qs;
        const QImage composed = compose({sleepy}, catalogue.pictures());
        // The catalogue holds two other mascot pictures, yet a sleepy buddy must go on to its
        // emoji without asking for them.
        ASSERT_EQ(catalogue.asked.size(), 1u);
        EXPECT_EQ(catalogue.asked[0].first, u"KivoAlienRest"_qs) << "only the resting picture is tried";
        EXPECT_TRUE(boundsOf(composed, isMagenta).isNull());
        const QRect at84 = boundsOf(composed, isSaturated);
        const QRect at76 = boundsOf(compose({emojiSticker(u"😴"_qs)}), isSaturated);
        // Both sizes show the same glyph, so the ratio of the measured heights, about 1.105,
        // cancels out whatever margin the font leaves around it.
        EXPECT_NEAR(double(at84.height()) / at76.height(), 84.0 / 76.0, 0.03) << "the emoji at 84 pixels";
    }
    {
        FolderStickerItem unknown = buddy(u"fox"_qs, true);
        // The catalogue does hold a mascot, so an empty folder shows that an unknown id does not
        // fall back to it. The temporary lives until the end of the full expression, long enough
        // for compose to call it.
        EXPECT_EQ(compose({unknown}, FakeCatalogue({u"KivoAlien"_qs}).pictures()), emptyFolder())
            << "an unlisted id without an emoji draws nothing";
    }
}

TEST(StickerComposition, AnAvatarBuddyIsItsCharacterWithoutARim) {
    const QImage cat = compose({buddy(u"bot_cat"_qs, true)});
    EXPECT_EQ(cat, compose({buddy(u"bot_cat"_qs, false)})) << "the border flag is ignored";
    const QRect drawn = boundsOf(cat, isSaturated);
    EXPECT_GT(countOf(cat, drawn, isSaturated), 2000) << "in colour";
    EXPECT_NEAR(drawn.center().x(), 256, 3);
    EXPECT_NEAR(drawn.center().y(), 256, 6);

    const QImage paws = compose({buddy(u"bot_pebble"_qs)});
    // An avatar without a character of its own and the bare prefix share one fallback.
    EXPECT_EQ(paws, compose({buddy(u"bot_"_qs)}));
    EXPECT_GT(overlap(paws, compose({emojiSticker(u"🐾"_qs)}), isSaturated), 0.9) << "a paw print";
    // Guards against a mask so broad that all avatars would overlap; the cat has to differ
    // clearly.
    EXPECT_LT(overlap(paws, cat, isSaturated), 0.7);
}

// A damaged design must not reach the painter with infinities; zero and negative scales are drawn as
// they are.
TEST(StickerComposition, StickersWithoutAFinitePlaceAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const QImage picture = solid(QSize(60, 30), pictureRed);
    const FolderStickerItem drawn = pictureSticker(picture, 50, 50);
    // Each row spoils one value only, with the sound sticker drawn after it to show that the rest
    // of the list survives.
    for (const auto& [x, y, rotation, scale] : std::vector<std::tuple<double, double, double, double>>{
             {nan, 0, 0, 1}, {0, infinity, 0, 1}, {0, 0, -infinity, 1}, {0, 0, 0, nan}, {0, 0, 0, infinity}}) {
        EXPECT_EQ(compose({pictureSticker(picture, x, y, rotation, scale), drawn}), compose({drawn}))
            << x << ", " << y << ", " << rotation << ", " << scale;
    }
    EXPECT_EQ(compose({pictureSticker(picture, 0, 0, 0, 0)}), emptyFolder()) << "scale 0 draws nothing";
    // Scaling by −1 flips both axes, which equals half a turn. The bar's green end would reveal a
    // flip of one axis only.
    EXPECT_EQ(compose({pictureSticker(markedBar(), 0, 0, 0, -1)}), compose({pictureSticker(markedBar(), 0, 0, 180, 1)}))
        << "a negative scale turns the sticker about";
    // These values are extreme but finite, so they are not left out; the check is that composing
    // finishes and keeps the canvas size.
    const QImage huge =
        compose({pictureSticker(picture, 1e12, -1e12, 1e9, 1e6), pictureSticker(picture, 0, 0, 0, 1e6)});
    EXPECT_EQ(huge.size(), QSize(512, 512));
}

TEST(StickerComposition, TheLargestDesignStaysUnderTwoMegabytesOfPng) {
    // Noise does not compress: a noisy photo and cover are the worst case.
    QImage noise(1200, 900, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, so the fixed start value gives the same noise
            // on each run.
            state = state * 1664525u + 1013904223u;
            // Shifting by 8 takes the upper 24 bits as colour, since the low bits of such a
            // generator repeat after short periods, and leaves the top byte free for full alpha.
            line[x] = 0xFF000000u | (state >> 8);
        }
    }
    const QByteArray noisy = png(noise);
    std::vector<FolderStickerItem> stickers;
    FolderStickerItem photo = kindSticker(u"polaroid"_qs);
    photo.customImageData = noisy;
    photo.polaroidCaption = u"Đà Lạt 2024"_qs;
    stickers.push_back(photo);
    for (int i = 0; i < 11; ++i) {
        // The stickers run along the diagonal from (−150, 100) to (150, −100), turning by 15
        // degrees each time. Fitted to 130 × 97.5 and scaled by 1.3, each is about 169 × 127, so
        // they overlap and spread noise at many angles.
        FolderStickerItem item = pictureSticker(noise, -150 + 30 * i, 100 - 20 * i, 15 * i, 1.3);
        item.hasWhiteBorder = i % 2 == 0;
        stickers.push_back(item);
    }
    const QImage composed =
        FolderStyling::generateStickeredFolder(greyFolder, stickers, u"custom"_qs, noisy, decodeForDrawing);
    const auto bytes = FolderStyling::pngData(composed);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(bytes);
    // The limit is 2 × 1024 × 1024 bytes. A 512 × 512 canvas at four bytes a pixel holds half of
    // that uncompressed, so a larger canvas or deeper pixels would use up the margin.
    EXPECT_LT(bytes->size(), 2'097'152);
}
