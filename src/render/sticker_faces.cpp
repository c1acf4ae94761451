/*
 * Turns one sticker into a measured drawing for the canvas. The constructor decides once what the
 * sticker shows and stores its size and the resolved pattern, clip or picture name; paint() later
 * switches on that kind and lays the drawing out in that size, so the fonts and paddings used for
 * measuring must match those used for painting. Lengths come in three sorts: `us` (unit times the
 * sticker's scale) grows with the sticker, unit_ alone follows only the canvas, and bare numbers
 * are fixed points. Shapes that need a shadow or rim are first rendered as a StickerPiece, which
 * then casts them in device pixels.
 */
#include "render/sticker_faces.h"

#include "core/base/json_codec.h"
#include "render/icon_names.h"
#include "render/mascot/bot_avatar_types.h"
#include "render/named_colors.h"
#include "render/painter_paths.h"
#include "render/sticker_piece.h"
#include "render/sticker_space.h"
#include "render/sticker_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>

namespace kivo {

using NamedColors::Name;

namespace {

const QString labelTape = u"dymo"_qs;
const QString washiTape = u"washi"_qs;
const QString polaroid = u"polaroid"_qs;
const QString buddy = u"buddy"_qs;
const QString avatarPrefix = u"bot_"_qs;

// Font sizes are whole pixels; the painter's scale then sets them at the screen's resolution.
int pixels(double size) {
    // The floor of 1 keeps a font size usable on a tiny canvas: 0.3 would round to 0. Rounding
    // also means text grows in whole steps (15.4 gives 15, 15.5 gives 16) while boxes grow
    // smoothly.
    return std::max(1, int(std::lround(size)));
}

QColor rgba(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor black(double alpha) {
    return rgba(0, 0, 0, alpha);
}
QColor white(double alpha) {
    return rgba(1, 1, 1, alpha);
}

// Device pixels per point of the painter's coordinates: shadows and rims are cast in device pixels
// (render/sticker_piece.h), while their sizes here are in points.
double pixelRatio(const QPainter& painter) {
    // The determinant is the factor by which areas grow, so its root is the factor for lengths: a
    // scale of 2 both ways gives 4 and thus 2. Rotation leaves it unchanged, and the absolute
    // value takes care of mirroring, which makes the determinant negative.
    const double ratio = std::sqrt(std::abs(painter.combinedTransform().determinant()));
    // A transform that collapses to a line or point has determinant 0; the fallback of 1 keeps
    // shadow sizes from vanishing with it.
    return ratio > 0 ? ratio : 1;
}

// A shadow in points, as the piece casts it in device pixels.
CastShadow inPixels(const QColor& color, QPointF offset, double blurRadius, double ratio) {
    // At ratio 2 an offset of 2.5 and a blur of 3.5 points become 5 and 7 device pixels. The
    // colour needs no conversion.
    return {color, offset * ratio, blurRadius * ratio};
}

// Draws `paint` (which stays inside `bounds`) over its shadow.
void drawCasting(QPainter& painter, const QRectF& bounds, const QColor& color, QPointF offset, double blurRadius,
                 const PiecePainting& paint) {
    // The margin is worked out from the blur after conversion, so that the room around the piece
    // grows with the screen's resolution too. When no piece can be rendered, the content is left
    // out along with its shadow.
    const CastShadow shadow = inPixels(color, offset, blurRadius, pixelRatio(painter));
    if (const auto piece = StickerPiece::render(painter, bounds, paint, StickerPiece::marginFor(shadow.blurRadius))) {
        piece->drawCasting(painter, shadow);
    }
}

// The die-cut look: eight white copies of the content's silhouette around it, blurred 0.8 (with
// the border only), then the content over its soft shadow, then the content once more. The shadow
// lies over the rim's lower part: it belongs to the content alone.
constexpr std::array<QPointF, 8> rimOffsets{
    {{2.2, 0}, {-2.2, 0}, {0, 2.2}, {0, -2.2}, {1.6, 1.6}, {-1.6, 1.6}, {1.6, -1.6}, {-1.6, -1.6}}};
constexpr double rimBlur = 0.8;
constexpr double contentShadowBlur = 3.5;
constexpr double contentShadowDrop = 2.5;

// `paint` runs once, into the piece; rim, shadow and content are then all made from that one
// rendering, so they share the same silhouette. `bounds` must enclose everything `paint` draws.
void drawDieCut(QPainter& painter, const QRectF& bounds, bool hasBorder, const PiecePainting& paint) {
    const double ratio = pixelRatio(painter);
    const CastShadow shadow = inPixels(black(0.24), QPointF(0, contentShadowDrop), contentShadowBlur, ratio);
    const auto piece = StickerPiece::render(painter, bounds, paint, StickerPiece::marginFor(shadow.blurRadius));
    if (!piece) return;
    if (hasBorder) {
        DieCutOutline rim{Qt::white, rimBlur * ratio, {}};
        // The offsets are given in points and the outline works in device pixels, hence the ratio:
        // at ratio 2 the copy at 2.2 lands 4.4 pixels away.
        for (const QPointF& offset : rimOffsets) rim.offsets.push_back(offset * ratio);
        piece->drawOutlined(painter, rim);
    }
    // The rim has to be down already: drawn after this, its white copies would cover both shadow
    // and content.
    piece->drawCasting(painter, shadow);
    piece->draw(painter);
}

// `size` fitted into `box`, keeping its proportions, centred.
QRectF fitted(QSizeF size, const QRectF& box) {
    // The smaller factor wins, so nothing sticks out: 200 × 100 in a 90 × 90 box gives min(0.45,
    // 0.9) and a 90 × 45 result, 22.5 below the box's top. Width and height of `size` must not be
    // 0, as both are divisors.
    const double factor = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF drawn = size * factor;
    return QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

// `size` grown to cover `box`, keeping its proportions, centred.
QRectF covering(QSizeF size, const QRectF& box) {
    // The larger factor wins, so no gap is left: 200 × 100 over an 83 × 83 box gives max(0.415,
    // 0.83) and a 166 × 83 result, 41.5 too wide on either side. The caller has to clip the
    // excess. `size` must not be empty here either.
    const double factor = std::max(box.width() / size.width(), box.height() / size.height());
    const QSizeF drawn = size * factor;
    return QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

QRectF centredBox(QPointF centre, QSizeF size) {
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// An empty text takes no room.
QSizeF textSize(const QString& text, const QFont& font) {
    return text.isEmpty() ? QSizeF(0, 0) : StickerText::measure(text, font);
}

QFont emojiFont(const QString& text, double size) {
    return StickerText::systemFont(text, pixels(size));
}

QFont badgeFont(const QString& text, double size) {
    return StickerText::roundedFont(text, pixels(size), QFont::ExtraBold);
}

QFont labelFont(const QString& text, double size) {
    QFont font = StickerText::monospacedFont(text, pixels(size), QFont::ExtraBold);
    // The spacing is part of the measured width, so measuring and drawing must both take their
    // font from here. It stays 2 however large the letters get.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

QString labelText(const FolderStickerItem& sticker) {
    // Only an absent text becomes "LABEL". An empty one stays empty and leaves a bare strip the
    // size of its padding.
    return sticker.badgeText.value_or(u"LABEL"_qs).toUpper();
}

bool hasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// Emoji sizes of the plain sticker and of a companion, in u·s.
constexpr double plainEmojiSize = 64;
constexpr double companionEmojiSize = 70;

} // namespace

// The order of the branches is the order of precedence, and each branch sets kind_ and size_
// together. A "buddy" with an id not known here and no emoji matches no inner branch and stays
// `nothing` with an empty size; it does not fall back to badge or picture.
StickerFace::StickerFace(const FolderStickerItem& sticker, double unit, QImage picture, AssetPictures assets)
    : sticker_(sticker), unit_(unit), picture_(std::move(picture)), assets_(std::move(assets)) {
    // With unit 0.5 and scale 2 this is 1, yet the parts sized by unit_ alone are still halved.
    const double us = unit_ * sticker_.scale;
    const QString kind = sticker_.stickerKind.value_or(QString());
    if (kind == labelTape) {
        kind_ = StickerFaceKind::labelTape;
        const QString text = labelText(sticker_);
        // paintLabelTape() takes the same 24 and 12 off again to find the text's box, 12 in from
        // the left and 6 from the top. Change both places together.
        size_ = textSize(text, labelFont(text, 15 * us)) + QSizeF(24 * us, 12 * us);
    } else if (kind == washiTape) {
        kind_ = StickerFaceKind::washiTape;
        // "grid" need not be listed, since whatever is missing from the list becomes "grid"
        // anyway.
        static const QStringList patterns{u"caution"_qs, u"floral"_qs, u"rainbow"_qs, u"dots"_qs, u"kraft"_qs};
        const QString pattern = sticker_.washiPattern.value_or(QString());
        washiPattern_ = patterns.contains(pattern) ? pattern : u"grid"_qs;
        size_ = QSizeF(120 * us, 26 * us);
    } else if (kind == polaroid) {
        kind_ = StickerFaceKind::polaroid;
        static const QStringList clips{u"paperclip"_qs, u"pin"_qs, u"tape"_qs};
        // Absent and unknown differ: without a value the photo gets a paperclip, while a name
        // outside the list, the empty one included, gets no clip.
        const QString clip = sticker_.polaroidClip.value_or(u"paperclip"_qs);
        polaroidClip_ = clips.contains(clip) ? clip : QString();
        size_ = QSizeF(95 * us, 115 * us);
    } else if (kind == buddy) {
        const QString id = sticker_.buddyID.value_or(u"kivo"_qs);
        if (id.startsWith(avatarPrefix)) {
            kind_ = StickerFaceKind::avatar;
            // Drops the four characters of the prefix and looks the rest up as a type. A name that
            // matches none gives no value, and the next line then falls back to the alien.
            const auto type = json::fromRawValue<BotAvatarType>(id.mid(avatarPrefix.size()));
            avatarType_ = json::rawValue(type.value_or(BotAvatarType::alien));
            // Only the alien, chosen or fallen back to, carries a colour of its own here; for the
            // other types avatarColor_ stays unset.
            if (!type || *type == BotAvatarType::alien) avatarColor_ = u"#087BEA"_qs;
            size_ = QSizeF(85 * us, 85 * us);
        } else if (id == u"kivo"_qs || id == u"kivo_happy"_qs || id == u"kivo_sleepy"_qs) {
            kind_ = StickerFaceKind::mascot;
            // "kivo" and "kivo_happy" share one picture; only "kivo_sleepy" has another.
            mascotPicture_ = id == u"kivo_sleepy"_qs ? u"KivoAlienRest"_qs : u"KivoAlienHappy"_qs;
            size_ = QSizeF(85 * us, 85 * us);
        } else if (sticker_.emoji) {
            kind_ = StickerFaceKind::companion;
            size_ = textSize(*sticker_.emoji, emojiFont(*sticker_.emoji, companionEmojiSize * us));
        }
    } else if (sticker_.emoji) {
        // The test is whether an emoji is present, not whether it has characters. An empty one
        // therefore ends up here with size 0 × 0, and badge text or picture are not considered.
        kind_ = StickerFaceKind::emoji;
        size_ = textSize(*sticker_.emoji, emojiFont(*sticker_.emoji, plainEmojiSize * us));
    } else if (sticker_.badgeText) {
        kind_ = StickerFaceKind::badge;
        const QString& text = *sticker_.badgeText;
        // The padding follows unit_ and not the scale: at unit 1 and scale 2 the font is 36
        // pixels, but the padding is still 20 × 10 in total.
        size_ = textSize(text, badgeFont(text, 18 * us)) + QSizeF(20 * unit_, 10 * unit_);
    } else if (!picture_.isNull()) {
        kind_ = StickerFaceKind::picture;
        size_ = QSizeF(90 * us, 90 * us);
    }
}

double StickerFace::bleed() const {
    // The widest of the rim with its blur, the content's shadow below it, a polaroid's clip standing
    // above its frame and the shadows of the tapes and the frame, each with the three sigmas a blur
    // spreads, and a point to spare.
    const double us = unit_ * sticker_.scale;
    // A sigma is taken as half the blur radius, so three of them are 1.5 times the radius. At unit
    // 1 the candidates are 3.4, 7.75, 8 and 10.5; at scale 1 the clip's 6 is smaller, and the
    // result is ceil(11.5) = 12. At scale 2 the clip's 12 takes over and gives 13. Any wider
    // shadow or clip added below needs its term here.
    const double shadows = std::max(
        {2.2 + 1.5 * rimBlur, contentShadowDrop + 1.5 * contentShadowBlur, 2 + 1.5 * 4, 3 * unit_ + 1.5 * 5 * unit_});
    return std::ceil(std::max(shadows, 6 * us) + 1);
}

// The painter must already carry the screen's scale, because shadows, rims and the mascot's
// picture size are derived from its transform. State changed on the way, render hints included, is
// undone at the end.
void StickerFace::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const double us = unit_ * sticker_.scale;
    switch (kind_) {
    case StickerFaceKind::emoji:
        paintEmoji(painter, plainEmojiSize * us);
        break;
    case StickerFaceKind::companion:
        paintEmoji(painter, companionEmojiSize * us);
        break;
    case StickerFaceKind::badge:
        paintBadge(painter);
        break;
    case StickerFaceKind::picture:
        paintFitted(painter, picture_);
        break;
    case StickerFaceKind::mascot: {
        const double ratio = pixelRatio(painter);
        // The picture is requested in device pixels, rounded up, so it is not enlarged when drawn:
        // 85 points at ratio 2 ask for 170.
        const int side = int(std::ceil(size_.width() * ratio));
        paintFitted(painter, assets_(mascotPicture_, QSize(side, side)));
        break;
    }
    case StickerFaceKind::labelTape:
        paintLabelTape(painter);
        break;
    case StickerFaceKind::washiTape:
        paintWashiTape(painter);
        break;
    case StickerFaceKind::polaroid:
        paintPolaroid(painter);
        break;
    case StickerFaceKind::avatar:
    case StickerFaceKind::nothing:
        break;
    }
    painter.restore();
}

void StickerFace::paintEmoji(QPainter& painter, double fontSize) const {
    // Safe to dereference only because the two kinds that lead here are chosen when the emoji has
    // a value.
    const QString& text = *sticker_.emoji;
    if (text.isEmpty()) return;
    // `fontSize` has to be the size the constructor measured with, or the glyph no longer fits
    // size_.
    const QFont font = emojiFont(text, fontSize);
    const QRectF box(QPointF(0, 0), size_);
    drawDieCut(painter, StickerText::inkBounds(box), sticker_.hasWhiteBorder,
               [&](QPainter& layer) { StickerText::draw(layer, box, text, font, Qt::black); });
}

void StickerFace::paintFitted(QPainter& painter, const QImage& image) const {
    // Besides skipping a picture that could not be had, this keeps a zero size out of the division
    // in fitted().
    if (image.isNull()) return;
    const QRectF target = fitted(image.size(), QRectF(QPointF(0, 0), size_));
    drawDieCut(painter, target, sticker_.hasWhiteBorder, [&](QPainter& layer) { layer.drawImage(target, image); });
}

void StickerFace::paintBadge(QPainter& painter) const {
    // The badge kind is chosen only when this text has a value. It may be empty, which leaves a
    // plain plate of 20 × 10 units.
    const QString& text = *sticker_.badgeText;
    const double us = unit_ * sticker_.scale;
    const QRectF back(QPointF(0, 0), size_);
    const double radius = 8 * unit_;
    // Only the plate goes into the piece and casts the shadow; border and text are painted
    // straight onto it afterwards and have none.
    drawCasting(painter, back, black(0.24), QPointF(0, 2), 4, [&](QPainter& layer) {
        layer.fillPath(roundedRect(back, radius), StickerSpace::drawingColor(sticker_.badgeColor));
    });
    if (sticker_.hasWhiteBorder) {
        // Stroked on the inside: the line's outer edge is the badge's edge.
        painter.strokePath(roundedRect(back.adjusted(1, 1, -1, -1), std::max(radius - 1, 0.0)), QPen(Qt::white, 2));
    }
    const QFont font = badgeFont(text, 18 * us);
    // The box is the face less the padding the constructor added, so it has the measured size of
    // the text again.
    StickerText::draw(painter, QRectF(QPointF(10 * unit_, 5 * unit_), size_ - QSizeF(20 * unit_, 10 * unit_)), text,
                      font, Qt::white);
}

void StickerFace::paintLabelTape(QPainter& painter) const {
    const double us = unit_ * sticker_.scale;
    const QString text = labelText(sticker_);
    const QFont font = labelFont(text, 15 * us);
    const QRectF tape(QPointF(0, 0), size_);
    const QRectF textBox(QPointF(12 * us, 6 * us), size_ - QSizeF(24 * us, 12 * us));
    const double radius = 5 * unit_;
    const double ratio = pixelRatio(painter);
    const QColor color = StickerSpace::drawingColor(sticker_.badgeColor.value_or(u"#1C1C1E"_qs));

    drawCasting(painter, tape, black(0.35), QPointF(0, 2 * unit_), 4 * unit_, [&](QPainter& layer) {
        layer.fillPath(roundedRect(tape, radius), color);
        // The sheen keeps 2 points from the left, right and top edges, and its height grows with
        // the sticker.
        layer.fillPath(roundedRect(QRectF(2, 2, tape.width() - 4, 5 * us), 3 * unit_), white(0.18));
        if (!text.isEmpty()) {
            // Pressed into the tape: a dark hairline above the letters, then a light one below the
            // letters and their dark line together.
            const QRectF ink = StickerText::inkBounds(textBox);
            const CastShadow dark = inPixels(black(0.6), QPointF(0, -1), 0.5, ratio);
            const CastShadow light = inPixels(white(0.35), QPointF(0, 1), 0.5, ratio);
            // Room for the blur plus the one point by which either line is shifted; `ratio` is
            // that point in device pixels, rounded up. Without it the shifted line could be cut
            // off at the piece's edge.
            const int margin = StickerPiece::marginFor(dark.blurRadius) + int(std::ceil(ratio));
            // Two pieces are nested on purpose. The inner one holds the white letters and casts
            // the dark line; both together form the outer piece, whose silhouette casts the light
            // line. Casting both from the letters alone would leave the dark line out of the light
            // one's shape.
            const auto embossed = StickerPiece::render(
                layer, ink,
                [&](QPainter& inner) {
                    const auto letters = StickerPiece::render(
                        inner, ink,
                        [&](QPainter& glyphs) { StickerText::draw(glyphs, textBox, text, font, Qt::white); }, margin);
                    if (letters) letters->drawCasting(inner, dark);
                },
                margin);
            if (embossed) embossed->drawCasting(layer, light);
        }
        // Inset by half the pen's width, the line ends at the tape's edge and stays within the
        // bounds promised to drawCasting(). It comes last so that it lies over the sheen.
        layer.strokePath(roundedRect(tape.adjusted(0.5, 0.5, -0.5, -0.5), std::max(radius - 0.5, 0.0)),
                         QPen(white(0.2), 1));
    });
}

void StickerFace::paintWashiTape(QPainter& painter) const {
    const QRectF tape(QPointF(0, 0), size_);
    drawCasting(painter, tape, black(0.2), QPointF(0, 1.5 * unit_), 3 * unit_, [&](QPainter& layer) {
        // The tape is see-through as a whole, so its face is drawn first and faded once.
        const auto face = StickerPiece::render(
            layer, tape,
            [&](QPainter& inner) {
                // The patterns rely on this clip: a row of flowers or a long text wider than the
                // tape is simply cut at its edge.
                inner.setClipPath(roundedRect(tape, 2));
                paintWashiPattern(inner);
                if (hasText(sticker_.badgeText)) {
                    const QString& text = *sticker_.badgeText;
                    const QFont font = StickerText::roundedFont(text, pixels(9 * unit_ * sticker_.scale), QFont::Bold);
                    StickerText::draw(inner, centredBox(tape.center(), StickerText::measure(text, font)), text, font,
                                      black(0.75));
                }
            },
            1);
        if (!face) return;
        // Fading shape by shape instead would let the pattern show through the text and dark
        // blocks more than intended for the tape as a whole.
        layer.setOpacity(0.88);
        face->draw(layer);
    });
}

void StickerFace::paintWashiPattern(QPainter& painter) const {
    const QRectF tape(QPointF(0, 0), size_);
    const double w = tape.width();
    const double h = tape.height();
    if (washiPattern_ == u"caution"_qs) {
        // Ten blocks from the left, yellow first; the dark ones over one yellow strip leave no seams.
        painter.fillRect(tape, rgba(1.0, 0.85, 0.15));
        // At a width of 120 each block is 12 wide and the dark ones start at 12, 36, 60, 84 and
        // 108, so the tape begins yellow and ends dark.
        for (int block = 1; block < 10; block += 2) {
            painter.fillRect(QRectF(w / 10 * block, 0, w / 10, h), rgba(0.15, 0.15, 0.15));
        }
    } else if (washiPattern_ == u"floral"_qs) {
        painter.fillRect(tape, rgba(1.0, 0.88, 0.92));
        const QString flower = u"🌸"_qs;
        const QFont font = emojiFont(flower, 10 * unit_ * sticker_.scale);
        const QSizeF each = StickerText::measure(flower, font);
        constexpr int count = 5;
        constexpr double spacing = 12;
        // Five flowers with four gaps, centred as one row. The gaps stay 12 points while the
        // flowers scale, so on a small tape the row can be wider than `w` and its start negative.
        const double row = count * each.width() + (count - 1) * spacing;
        for (int i = 0; i < count; ++i) {
            const QPointF corner((w - row) / 2 + i * (each.width() + spacing), (h - each.height()) / 2);
            StickerText::draw(painter, QRectF(corner, each), flower, font, Qt::black);
        }
    } else if (washiPattern_ == u"rainbow"_qs) {
        const std::array<Name, 4> bands{Name::pink, Name::orange, Name::mint, Name::blue};
        for (size_t i = 0; i < bands.size(); ++i) {
            // Four equal bands from the top, 6.5 high on a tape of 26. There is no ground beneath
            // them, so their 0.8 multiplies with the fading of the whole tape.
            painter.fillRect(QRectF(0, h / 4 * double(i), w, h / 4), NamedColors::color(bands[i], 0.8));
        }
    } else if (washiPattern_ == u"dots"_qs) {
        painter.fillRect(tape, rgba(0.8, 0.95, 0.9));
        constexpr int count = 6;
        constexpr double side = 4;
        constexpr double spacing = 10;
        // 6 · 4 + 5 · 10 = 74 points whatever the scale: a tape 120 wide starts its dots at 23,
        // and a larger one only gets wider ends.
        const double row = count * side + (count - 1) * spacing;
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.9));
        for (int i = 0; i < count; ++i) {
            painter.drawEllipse(QRectF((w - row) / 2 + i * (side + spacing), (h - side) / 2, side, side));
        }
    } else if (washiPattern_ == u"kraft"_qs) {
        painter.fillRect(tape, rgba(0.82, 0.70, 0.54));
    } else {
        painter.fillRect(tape, rgba(0.85, 0.92, 1.0));
        constexpr int count = 5;
        constexpr double thickness = 0.8;
        constexpr double spacing = 4;
        // 5 · 0.8 + 4 · 4 = 20, so on a tape 26 high the lines start at 3 and follow every 4.8.
        // Like the dots they do not scale.
        const double column = count * thickness + (count - 1) * spacing;
        for (int i = 0; i < count; ++i) {
            painter.fillRect(QRectF(0, (h - column) / 2 + i * (thickness + spacing), w, thickness),
                             NamedColors::color(Name::blue, 0.2));
        }
    }
}

void StickerFace::paintPolaroid(QPainter& painter) const {
    const double us = unit_ * sticker_.scale;
    const QRectF frame(QPointF(0, 0), size_);
    const QRectF photo = photoSquare();
    // The clip may stand above and beside the frame.
    const QRectF bounds = frame.adjusted(-8 * us, -8 * us, 8 * us, 8 * us);

    // Frame and clip are drawn into one piece and so cast one common shadow.
    drawCasting(painter, bounds, black(0.25), QPointF(0, 3 * unit_), 5 * unit_, [&](QPainter& layer) {
        layer.save();
        layer.setClipPath(roundedRect(frame, 3 * unit_));
        layer.fillRect(frame, Qt::white);
        layer.save();
        // Intersecting keeps the frame's rounded clip in force; replacing it would be the default.
        // It also trims what covering() lets stick out of the window.
        layer.setClipRect(photo, Qt::IntersectClip);
        if (!picture_.isNull()) {
            layer.drawImage(covering(picture_.size(), photo), picture_);
        } else {
            QLinearGradient gradient(photo.topLeft(), photo.bottomRight());
            gradient.setColorAt(0, NamedColors::color(Name::blue, 0.3));
            gradient.setColorAt(1, NamedColors::color(Name::pink, 0.3));
            layer.fillRect(photo, gradient);
            const QString sunrise = u"🌄"_qs;
            const QFont font = emojiFont(sunrise, 24 * us);
            StickerText::draw(layer, centredBox(photo.center(), StickerText::measure(sunrise, font)), sunrise, font,
                              Qt::black);
        }
        // Lifts the photo's clip but not the frame's, so the caption can be drawn below the window
        // and is still held inside the frame.
        layer.restore();
        layer.strokePath(roundedRect(photo.adjusted(0.4, 0.4, -0.4, -0.4), 0), QPen(black(0.08), 0.8));
        if (hasText(sticker_.polaroidCaption)) {
            const QFont font = StickerText::serifFont(*sticker_.polaroidCaption, pixels(9 * us), QFont::Bold);
            // One line: what does not fit between the frame's insets ends in an ellipsis.
            const double room = std::max(frame.width() - 12 * us - 4, 0.0);
            const QString caption = QFontMetricsF(font).elidedText(*sticker_.polaroidCaption, Qt::ElideRight, room);
            const QSizeF size = StickerText::measure(caption, font);
            StickerText::draw(layer, QRectF(QPointF((frame.width() - size.width()) / 2, photo.bottom() + 4 * us), size),
                              caption, font, rgba(0.2, 0.2, 0.2));
        }
        layer.restore();
        // Must come after the restore above: under the frame's clip, the parts of the clip that
        // stand over the edge would be cut away.
        paintPolaroidClip(layer);
    });
}

QRectF StickerFace::photoSquare() const {
    const double us = unit_ * sticker_.scale;
    // 6 + 83 + 6 fills the frame's width of 95, and of its height of 115 the lower 26 are left for
    // the caption, all times `us`. A change to the frame's size in the constructor has to be
    // matched here.
    return QRectF(6 * us, 6 * us, 83 * us, 83 * us);
}

void StickerFace::paintPolaroidClip(QPainter& painter) const {
    const double us = unit_ * sticker_.scale;
    const double w = size_.width();
    const double h = size_.height();
    const QPointF centre(w / 2, h / 2);
    if (polaroidClip_ == u"paperclip"_qs) {
        const double side = 14 * us;
        const auto file = knownIconFileName(polaroidClip_);
        // Without a usable icon the photo is drawn with no clip, though polaroidClip() still names
        // one.
        if (!file) return;
        QSvgRenderer symbol(iconFolder() + u'/' + *file + u".svg"_qs);
        if (!symbol.isValid()) return;
        painter.save();
        // Moving the origin to the clip's centre first makes the rotation turn it in place. For a
        // frame of 95 × 115 that centre is (80.75, 6.9), near the top right corner.
        painter.translate(centre + QPointF(0.35 * w, -0.44 * h));
        painter.rotate(45);
        const QRectF box(-side / 2, -side / 2, side, side);
        if (const auto clip = StickerPiece::render(
                painter, box,
                [&](QPainter& layer) {
                    symbol.render(&layer, box);
                    // SourceIn keeps the symbol's opacity and replaces its colours with the grey.
                    // This needs the separate piece: applied to the shared layer, it would turn
                    // the white frame beneath the box grey as well.
                    layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
                    layer.fillRect(box.adjusted(-1, -1, 1, 1), NamedColors::color(Name::grey));
                },
                1)) {
            clip->draw(painter);
        }
        painter.restore();
    } else if (polaroidClip_ == u"pin"_qs) {
        // On a frame 115 high the centre is at 57.5 - 52.9 = 4.6, so a head of 8 reaches from 0.6
        // to 8.6 and stays inside the frame. It casts a small shadow onto the photo besides the
        // common one.
        const QRectF head = centredBox(centre + QPointF(0, -0.46 * h), QSizeF(8 * us, 8 * us));
        drawCasting(painter, head, black(0.3), QPointF(0, 1), 2,
                    [&](QPainter& layer) { layer.fillPath(ellipse(head), NamedColors::color(Name::red)); });
    } else if (polaroidClip_ == u"tape"_qs) {
        // Centred at 2.3 on a frame 115 high, the 8 high strip begins 1.7 above the edge. It is
        // see-through, so the frame shows below it.
        painter.fillRect(centredBox(centre + QPointF(0, -0.48 * h), QSizeF(24 * us, 8 * us)),
                         NamedColors::color(Name::yellow, 0.6));
    }
}

} // namespace kivo
