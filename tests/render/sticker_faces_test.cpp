/*
 * Checks how a folder sticker's stored fields turn into a drawn face: which kind is chosen, how
 * large it is in points, and which pixels it leaves. A sticker built with the support helpers goes
 * through faceOf, which decodes its picture bytes and builds the face; painted then draws that
 * face on an image with a margin around it. Pixel positions in the tests therefore start from that
 * margin, 30 points by default, and not from the face's own corner. Sizes are design units
 * multiplied by the unit given to the face, so a test can use unit 1 for whole numbers or the
 * studio canvas's unit for real sizes.
 */
#include "render/sticker_faces.h"

#include "platform/thumbnails/thumbnail_reader.h"
#include "render/sticker_space.h"
#include "render/sticker_text.h"
#include "sticker_test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kivo;
using ThumbnailReader::decodeForDrawing;
using namespace kivo::sticker_test;

namespace {

// The studio's canvas: 340 points, so u = 340 ÷ 512.
constexpr double canvasUnit = 0.6640625;

// Decodes the sticker's picture data before the face is built, so a face learns only whether there
// is a picture to draw. Bytes that do not decode lead to a face of kind nothing, as the table of
// kinds below expects.
StickerFace faceOf(const FolderStickerItem& sticker, double unit = canvasUnit,
                   const AssetPictures& assets = noPictures) {
    return StickerFace(sticker, unit, StickerSpace::decodedPicture(sticker.customImageData, decodeForDrawing), assets);
}

// The face painted on `background` with `room` points around it, at `ratio` device pixels a point.
QImage painted(const StickerFace& face, const QColor& background = Qt::transparent, double room = 30,
               double ratio = 1) {
    // The margin is added on both sides, and the pixel size is rounded up so that a fractional
    // face is not cut off: a washi tape 79.6875 points wide needs 139.6875 with its margins and
    // gets 140 pixels at ratio 1.
    const QSizeF points = face.size() + QSizeF(2 * room, 2 * room);
    QImage image(int(std::ceil(points.width() * ratio)), int(std::ceil(points.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    // Scaling comes before the translation so that the margin is in points: at ratio 2, a room of
    // 30 moves the face by 60 device pixels.
    painter.scale(ratio, ratio);
    painter.translate(room, room);
    face.paint(painter);
    painter.end();
    return image;
}

// A red disc of radius 30 in the middle of a transparent 90-pixel square.
QImage discPicture() {
    // The disc's edge stays 15 pixels inside the square on each side, which lets a rim that
    // follows the disc be told from one that follows the picture's box.
    QImage image(90, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QPointF(45, 45), 30, 30);
    return image;
}

// The alpha test is needed because the near-white test reads only red, green and blue, so a barely
// visible white pixel would pass it.
bool isWhitish(QRgb pixel) {
    return qAlpha(pixel) > 128 && isNearWhite(pixel);
}

} // namespace

// At unit 1 the picture's 90-point frame holds the 90-pixel picture as it is: the disc's centre lies
// at (75, 75) of the painting, its edge 30 points out.
TEST(StickerFaces, TheWhiteRimFollowsThePictureNotItsBox) {
    for (const double ratio : {1.0, 2.0}) {
        FolderStickerItem sticker = pictureSticker(discPicture());
        sticker.hasWhiteBorder = true;
        const QImage image = painted(faceOf(sticker, 1), Qt::transparent, 30, ratio);
        // Takes points of the painting and turns them into device pixels, so the same positions
        // serve both ratios. The point above the disc, (75, 43.5), is read at pixel (75, 43) at
        // ratio 1 and at (150, 87) at ratio 2.
        const auto at = [&](double x, double y) { return image.pixel(int(x * ratio), int(y * ratio)); };
        const double out = 30 + 1.5; // 1.5 points past the edge
        for (const QPointF& direction : {QPointF(0, -1), QPointF(-1, 0), QPointF(1, 0)}) {
            const QPointF point = QPointF(75, 75) + direction * out;
            EXPECT_TRUE(isWhitish(at(point.x(), point.y())))
                << "ratio " << ratio << " at " << point.x() << "," << point.y() << " pixel " << std::hex
                << at(point.x(), point.y());
        }
        // Below the disc only opacity is asked for, not whiteness, since the shadow falls there
        // too.
        EXPECT_GT(qAlpha(at(75, 75 + out)), 128) << "the rim goes round below as well, under the shadow";
        // The point (32, 32) is 2 points inside the picture's corner but about 61 from the disc's
        // centre, far outside a rim that hugs the 30-point radius.
        EXPECT_EQ(qAlpha(at(32, 32)), 0) << "the corner of the picture's square stays clear, ratio " << ratio;
    }
}

// An opaque grey background makes both effects measurable: a white rim would raise the lightness
// and a shadow lowers it.
TEST(StickerFaces, WithoutTheBorderOnlyTheShadowFallsBelow) {
    const QColor grey(128, 128, 128);
    FolderStickerItem sticker = pictureSticker(discPicture());
    sticker.hasWhiteBorder = false;
    const QImage image = painted(faceOf(sticker, 1), grey);
    // Lightness is the sum of three channels, so the grey counts 384 and the limit is 420. The red
    // disc, at 220 + 30 + 30 = 280, stays under it, and only something like a rim would exceed it.
    EXPECT_EQ(countOf(image, image.rect(), [](QRgb pixel) { return lightness(pixel) > 3 * 140; }), 0)
        << "nothing lighter than the background";
    const int below = lightness(image.pixel(75, 75 + 30 + 2));
    const int above = lightness(image.pixel(75, 75 - 30 - 3));
    // The shadow must take more than 30 off the sum, about 10 a channel, so a rounding difference
    // cannot pass for a shadow.
    EXPECT_LT(below, above - 3 * 10) << "a darker band just below the disc";
    EXPECT_EQ(above, 3 * 128) << "no shadow above it";
}

TEST(StickerFaces, SizesOnTheStudioCanvas) {
    FolderStickerItem washi = kindSticker(u"washi"_qs);
    // This is 120 by 26 units. The unit equals 85 ÷ 128, which a double holds exactly, so the
    // expected sizes can be written out in full.
    EXPECT_EQ(faceOf(washi).size(), QSizeF(79.6875, 17.265625));

    FolderStickerItem photo = kindSticker(u"polaroid"_qs);
    const StickerFace polaroid = faceOf(photo);
    // The frame is 95 by 115 units and the photo 83 by 83, which leaves 6 units on either side of
    // a centred photo.
    EXPECT_EQ(polaroid.size(), QSizeF(63.0859375, 76.3671875));
    EXPECT_DOUBLE_EQ(polaroid.photoSquare().width(), 55.1171875);
    EXPECT_DOUBLE_EQ(polaroid.photoSquare().height(), 55.1171875);

    FolderStickerItem label = kindSticker(u"dymo"_qs);
    // An assigned empty text counts as a text of its own. A label whose text was never assigned is
    // painted as LABEL instead, as the last test checks.
    label.badgeText = QString();
    EXPECT_EQ(faceOf(label).size(), QSizeF(24 * canvasUnit, 12 * canvasUnit)) << "an empty label is padding only";

    FolderStickerItem avatar = kindSticker(u"buddy"_qs);
    avatar.buddyID = u"bot_cat"_qs;
    avatar.scale = 2;
    // An avatar is 85 units a side, and scale 2 doubles that to 170.
    EXPECT_EQ(faceOf(avatar).size(), QSizeF(170 * canvasUnit, 170 * canvasUnit));
}

// The badge's text grows with the scale, its padding does not.
TEST(StickerFaces, ABadgesPaddingStaysAsItsTextDoubles) {
    FolderStickerItem badge = sticker();
    badge.badgeText = u"DONE"_qs;
    const QSizeF one = faceOf(badge).size();
    badge.scale = 2;
    const QSizeF two = faceOf(badge).size();
    const auto text = [](double size) {
        // The font size is rounded to a whole number before measuring: 18 units give 11.95 and so
        // 12, and 36 units give 23.91 and so 24. The face has to round the same way for the sizes
        // to match.
        return StickerText::measure(u"DONE"_qs,
                                    StickerText::roundedFont(u"DONE"_qs, int(std::lround(size)), QFont::ExtraBold));
    };
    const QSizeF padding(20 * canvasUnit, 10 * canvasUnit);
    EXPECT_EQ(one, text(18 * canvasUnit) + padding);
    EXPECT_EQ(two, text(36 * canvasUnit) + padding);
    // Guards against a text that hardly grows: the extra width must be over 0.8 of the first
    // text's width, where exact doubling would give about 1.
    EXPECT_GT(two.width() - one.width(), 0.8 * text(18 * canvasUnit).width());
}

TEST(StickerFaces, EachStickerGetsItsKindsFace) {
    const QByteArray notAPicture("not a picture");
    struct Case {
        const char* name;
        std::function<void(FolderStickerItem&)> fill;
        StickerFaceKind kind;
        QString detail; // the pattern, the clip, the picture or the avatar's type
        // Compared in each case, so a row that leaves it out expects the face to have no avatar
        // colour, as the cat avatar does.
        std::optional<QString> avatarColor = std::nullopt;
    };
    const std::vector<Case> cases{
        {"kinds compare exactly",
         [](auto& s) {
             // The capital keeps this from being a label tape, and the sticker is then judged by
             // its other fields, here the emoji.
             s.stickerKind = u"Dymo"_qs;
             s.emoji = u"😀"_qs;
         },
         StickerFaceKind::emoji,
         {}},
        {"an empty emoji wins over the badge",
         [](auto& s) {
             s.emoji = QString();
             s.badgeText = u"HOT"_qs;
         },
         StickerFaceKind::emoji,
         {}},
        {"badge before picture",
         [](auto& s) {
             s.badgeText = u"HOT"_qs;
             s.customImageData = png(discPicture());
         },
         StickerFaceKind::badge,
         {}},
        {"a picture that decodes",
         [](auto& s) { s.customImageData = png(discPicture()); },
         StickerFaceKind::picture,
         {}},
        {"a picture that does not", [&](auto& s) { s.customImageData = notAPicture; }, StickerFaceKind::nothing, {}},
        {"a symbol alone", [](auto& s) { s.symbolName = u"star.fill"_qs; }, StickerFaceKind::nothing, {}},
        {"washi without a pattern", [](auto& s) { s.stickerKind = u"washi"_qs; }, StickerFaceKind::washiTape,
         u"grid"_qs},
        {"washi patterns compare exactly",
         [](auto& s) {
             s.stickerKind = u"washi"_qs;
             s.washiPattern = u"Caution"_qs;
         },
         StickerFaceKind::washiTape, u"grid"_qs},
        {"washi caution",
         [](auto& s) {
             s.stickerKind = u"washi"_qs;
             s.washiPattern = u"caution"_qs;
         },
         StickerFaceKind::washiTape, u"caution"_qs},
        {"polaroid without a clip", [](auto& s) { s.stickerKind = u"polaroid"_qs; }, StickerFaceKind::polaroid,
         u"paperclip"_qs},
        {"polaroid pin",
         [](auto& s) {
             s.stickerKind = u"polaroid"_qs;
             s.polaroidClip = u"pin"_qs;
         },
         StickerFaceKind::polaroid, u"pin"_qs},
        {"polaroid with an unknown clip",
         [](auto& s) {
             // An unknown clip yields an empty name and no fallback, whereas a missing clip
             // becomes a paperclip and an unknown washi pattern becomes the grid.
             s.stickerKind = u"polaroid"_qs;
             s.polaroidClip = u"staple"_qs;
         },
         StickerFaceKind::polaroid, QString()},
        {"buddy without an id", [](auto& s) { s.stickerKind = u"buddy"_qs; }, StickerFaceKind::mascot,
         u"KivoAlienHappy"_qs},
        {"buddy kivo_happy",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"kivo_happy"_qs;
         },
         StickerFaceKind::mascot, u"KivoAlienHappy"_qs},
        {"buddy kivo_sleepy",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"kivo_sleepy"_qs;
         },
         StickerFaceKind::mascot, u"KivoAlienRest"_qs},
        {"avatar alien",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"bot_alien"_qs;
         },
         StickerFaceKind::avatar, u"alien"_qs, u"#087BEA"_qs},
        {"avatar of no type",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             // The bot_ prefix alone makes it an avatar; an unknown type after it falls back to
             // the alien with its blue.
             s.buddyID = u"bot_xyz"_qs;
         },
         StickerFaceKind::avatar, u"alien"_qs, u"#087BEA"_qs},
        {"avatar cat",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"bot_cat"_qs;
         },
         StickerFaceKind::avatar, u"cat"_qs},
        {"avatar types compare exactly",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"bot_Cat"_qs;
         },
         StickerFaceKind::avatar, u"alien"_qs, u"#087BEA"_qs},
        {"companion cat",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             // Without the bot_ prefix, the same word cat names a companion, which is drawn from
             // the sticker's emoji and is nothing without one.
             s.buddyID = u"cat"_qs;
             s.emoji = u"🐱"_qs;
         },
         StickerFaceKind::companion,
         {}},
        {"companion without an emoji",
         [](auto& s) {
             s.stickerKind = u"buddy"_qs;
             s.buddyID = u"cat"_qs;
         },
         StickerFaceKind::nothing,
         {}},
    };
    for (const Case& c : cases) {
        FolderStickerItem item = sticker();
        c.fill(item);
        const StickerFace face = faceOf(item);
        EXPECT_EQ(face.kind(), c.kind) << c.name;
        // Stays empty for kinds that have no detail, which matches the empty braces in their rows.
        // Each getter is asked only for the kind it belongs to.
        QString detail;
        if (c.kind == StickerFaceKind::washiTape) detail = face.washiPattern();
        if (c.kind == StickerFaceKind::polaroid) detail = face.polaroidClip();
        if (c.kind == StickerFaceKind::mascot) detail = face.mascotPicture();
        if (c.kind == StickerFaceKind::avatar) detail = face.avatarType();
        EXPECT_EQ(detail, c.detail) << c.name;
        EXPECT_EQ(face.avatarColor(), c.avatarColor) << c.name;
        if (c.kind == StickerFaceKind::nothing) {
            EXPECT_TRUE(face.size().isEmpty()) << c.name;
        }
    }
}

TEST(StickerFaces, AnEmptyEmojiDrawsNothingOfTheBadge) {
    FolderStickerItem item = sticker();
    item.emoji = QString();
    item.badgeText = u"HOT"_qs;
    // With the border on, the test would also catch a rim drawn around nothing.
    item.hasWhiteBorder = true;
    const QImage image = painted(faceOf(item));
    EXPECT_EQ(countOf(image, image.rect(), [](QRgb pixel) { return qAlpha(pixel) > 0; }), 0);
}

TEST(StickerFaces, ACompanionIsItsEmojiAtSeventyUnits) {
    FolderStickerItem item = kindSticker(u"buddy"_qs);
    item.buddyID = u"cat"_qs;
    item.emoji = u"🐱"_qs;
    const QString cat = u"🐱"_qs;
    EXPECT_EQ(faceOf(item).size(),
              StickerText::measure(cat, StickerText::systemFont(cat, int(std::lround(70 * canvasUnit)))));
    item.hasWhiteBorder = true;
    const QImage image = painted(faceOf(item));
    EXPECT_GT(countOf(image, image.rect(), isWhitish), 20) << "with the white rim";
}

// DejaVu Sans has black glyphs of its own for these; the colour face must draw them.
TEST(StickerFaces, EmojiComeInColour) {
    for (const QString& emoji : {u"😂"_qs, u"🐱"_qs}) {
        FolderStickerItem item = sticker();
        item.emoji = emoji;
        const QImage image = painted(faceOf(item));
        // Black glyphs have no saturation, so they would count nothing here however opaque they
        // are.
        EXPECT_GT(countOf(image, image.rect(), [](QRgb pixel) { return qAlpha(pixel) > 200 && isSaturated(pixel); }),
                  100)
            << qPrintable(emoji);
    }
}

TEST(StickerFaces, MascotPicturesComeFromTheCatalogueWithTheRim) {
    QString asked;
    // Stands in for the catalogue: it notes the name asked for and returns a plain green picture
    // of the requested size, whose extent can then be measured in the painting.
    const AssetPictures assets = [&](const QString& name, QSize size) {
        asked = name;
        return solid(size, QColor(30, 160, 60));
    };
    FolderStickerItem item = kindSticker(u"buddy"_qs);
    item.buddyID = u"kivo_sleepy"_qs;
    item.hasWhiteBorder = true;
    const StickerFace face = faceOf(item, canvasUnit, assets);
    const QImage image = painted(face);
    EXPECT_EQ(asked, u"KivoAlienRest"_qs);
    // The low red limit keeps the white rim out of the bounds, so the width is the picture's
    // alone, about 56.4 pixels.
    const QRect green = boundsOf(image, [](QRgb pixel) { return qGreen(pixel) > 140 && qRed(pixel) < 60; });
    EXPECT_NEAR(green.width(), 85 * canvasUnit, 2);
    EXPECT_TRUE(isWhitish(image.pixel(green.center().x(), green.top() - 2))) << "the rim above the picture";
}

// The pin sits on the frame's top edge, above the photo, in the middle; an unknown clip draws none.
TEST(StickerFaces, APolaroidsPinSitsOnTopOfTheFrame) {
    FolderStickerItem item = kindSticker(u"polaroid"_qs);
    const auto redAbovePhoto = [](const QImage& image) {
        // The height is 30 + int(3.98) = 33 rows, so the band ends just before the photo. It
        // starts at the image's origin, so positions found in the copy hold for the whole image.
        const QRect band(0, 0, image.width(), 30 + int(6 * canvasUnit)); // down to the photo's top edge
        return boundsOf(image.copy(band),
                        [](QRgb pixel) { return qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) < 120; });
    };
    item.polaroidClip = u"pin"_qs;
    const QRect pin = redAbovePhoto(painted(faceOf(item)));
    // Stops the test here when no pin was found, as the centre and width of a null rectangle would
    // say nothing.
    ASSERT_FALSE(pin.isNull());
    EXPECT_NEAR(pin.center().x(), 30 + 63.0859375 / 2, 1.5);
    EXPECT_NEAR(pin.width(), 8 * canvasUnit, 1.5);

    item.polaroidClip = u"staple"_qs;
    EXPECT_TRUE(redAbovePhoto(painted(faceOf(item))).isNull());
}

TEST(StickerFaces, LabelTapesShowTheirTextInUpperCase) {
    FolderStickerItem lower = kindSticker(u"dymo"_qs);
    lower.badgeText = u"draft"_qs;
    FolderStickerItem upper = kindSticker(u"dymo"_qs);
    upper.badgeText = u"DRAFT"_qs;
    // Compares whole images, so the size of the tape has to agree as well as its pixels.
    EXPECT_EQ(painted(faceOf(lower)), painted(faceOf(upper)));
    FolderStickerItem none = kindSticker(u"dymo"_qs);
    FolderStickerItem label = kindSticker(u"dymo"_qs);
    label.badgeText = u"LABEL"_qs;
    EXPECT_EQ(painted(faceOf(none)), painted(faceOf(label)));
}
