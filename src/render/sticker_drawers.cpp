/*
 * Draws three sticker kinds, label tape, washi tape and polaroid, about the origin of a painter
 * that the caller has already moved, turned and scaled. Coordinates are written with y pointing up
 * and pass through `upPoint` and `upRect` on their way to the painter. Every piece goes through a
 * shadowed fill, stroke, text or image call, and the order of the calls is the stacking order. The
 * washi and polaroid drawings narrow the clip for part of their work and restore it afterwards.
 */
#include "render/sticker_drawers.h"

#include "render/sticker_space.h"
#include "render/sticker_text.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>

namespace kivo::StickerDrawers {

using namespace StickerSpace;

namespace {

QColor rgba(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor grey(double white, double alpha = 1) {
    return rgba(white, white, white, alpha);
}

QPainterPath rectangle(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath disc(QPointF centre, double radius) {
    return ellipse(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)));
}

// A text box of `size` centred on `centre`.
QRectF centredBox(QPointF centre, QSizeF size) {
    // `centre` is already in painter coordinates, and a box symmetric about it needs no flip of
    // the y axis.
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

// ---- washi tape

const QRectF tapeRect = upRect(-80, -18, 160, 36);

// The long sides are straight; each short end zigzags between 80 and 77 units from the middle,
// which gives the torn look. This outline serves as the clip, so the patterns can be plain
// rectangles.
QPainterPath tornTape() {
    return polygon({upPoint(-80, -18), upPoint(-77, -9), upPoint(-80, 0), upPoint(-77, 9), upPoint(-80, 18),
                    upPoint(80, 18), upPoint(77, 9), upPoint(80, 0), upPoint(77, -9), upPoint(80, -18)});
}

// Each stripe is 10 wide, leans 24 to the right over the tape's height and repeats every 22 units.
// The stripes start well left of the tape and end right of it, at x = -120 and x = 100, so that
// the slanted ends are filled as well; the clip set in `drawWashiTape` cuts off the excess.
void paintCaution(QPainter& painter) {
    fillShadowed(painter, rectangle(tapeRect), rgba(1.0, 0.85, 0.15, 0.9));
    for (int k = 0; k <= 10; ++k) {
        const double x = -120 + 22 * k;
        fillShadowed(painter,
                     polygon({upPoint(x, -18), upPoint(x + 10, -18), upPoint(x + 24, 18), upPoint(x + 14, 18)}),
                     grey(0.12, 0.9));
    }
}

void paintFloral(QPainter& painter) {
    fillShadowed(painter, rectangle(tapeRect), rgba(1.0, 0.88, 0.92, 0.88));
    for (int k = 0; k <= 5; ++k) {
        // Six centres from -65 to 65, symmetric about the middle.
        const QPointF centre = upPoint(-65 + 26 * k, 0);
        fillShadowed(painter, disc(centre, 4), Qt::white);
        fillShadowed(painter, disc(centre, 1.5), rgba(1.0, 0.75, 0.3));
    }
}

void paintRainbow(QPainter& painter) {
    // From the bottom band up.
    const std::array<QColor, 4> bands{rgba(1.0, 0.7, 0.75, 0.88), rgba(1.0, 0.85, 0.65, 0.88),
                                      rgba(0.75, 0.95, 0.8, 0.88), rgba(0.7, 0.85, 1.0, 0.88)};
    for (size_t i = 0; i < bands.size(); ++i) {
        // Four bands of 9 fill the height of 36: the first covers -18 to -9, the last 9 to 18.
        fillShadowed(painter, rectangle(upRect(-80, -18 + 9.0 * double(i), 160, 9)), bands[i]);
    }
}

void paintDots(QPainter& painter) {
    fillShadowed(painter, rectangle(tapeRect), rgba(0.8, 0.95, 0.9, 0.88));
    for (int k = 0; k <= 8; ++k) {
        fillShadowed(painter, disc(upPoint(-70 + 18 * k, 0), 3), grey(1, 0.9));
    }
}

void paintGrid(QPainter& painter) {
    fillShadowed(painter, rectangle(tapeRect), rgba(0.85, 0.92, 1.0, 0.88));
    QPainterPath lines;
    // Uprights stand every 12 units from -80 to 76. All the lines are gathered in one path and
    // stroked by a single call.
    for (int k = 0; k <= 13; ++k) {
        lines.moveTo(upPoint(-80 + 12 * k, -18));
        lines.lineTo(upPoint(-80 + 12 * k, 18));
    }
    for (const double y : {-18.0, -6.0, 6.0}) {
        lines.moveTo(upPoint(-80, y));
        lines.lineTo(upPoint(80, y));
    }
    strokeShadowed(painter, lines, QPen(rgba(0.4, 0.6, 0.9, 0.28), 1, Qt::SolidLine, Qt::FlatCap));
}

// Names are compared exactly, and an unknown one falls through to the grid, the same pattern a
// sticker without a name gets.
void paintPattern(QPainter& painter, const QString& pattern) {
    if (pattern == u"caution"_qs) {
        paintCaution(painter);
    } else if (pattern == u"floral"_qs) {
        paintFloral(painter);
    } else if (pattern == u"rainbow"_qs) {
        paintRainbow(painter);
    } else if (pattern == u"dots"_qs) {
        paintDots(painter);
    } else if (pattern == u"kraft"_qs) {
        fillShadowed(painter, rectangle(tapeRect), rgba(0.82, 0.7, 0.54, 0.88));
    } else {
        paintGrid(painter);
    }
}

// ---- polaroid

constexpr double photoSide = 117;
const QRectF photoSquare = upRect(-58.5, -45, photoSide, photoSide);
const QPointF photoCentre = upPoint(0, 13.5);

// Fills the square by its shorter side and lets the longer one overflow: a 200 × 100 photo is
// drawn 234 × 117, a 100 × 200 one 117 × 234. The overflow is hidden only by the clip that
// `drawPolaroid` sets before calling this. The height is held to at least 1 to avoid dividing by
// zero.
void drawPhoto(QPainter& painter, const QImage& photo) {
    const double aspect = photo.width() / std::max(double(photo.height()), 1.0);
    const QSizeF drawn = aspect > 1 ? QSizeF(photoSide * aspect, photoSide) : QSizeF(photoSide, photoSide / aspect);
    imageShadowed(painter, centredBox(photoCentre, drawn), photo);
}

void drawPlaceholder(QPainter& painter) {
    // Across the square at 45 degrees: the blue at its lower left corner, the pink at its upper right.
    QLinearGradient gradient(photoSquare.bottomLeft(), photoSquare.topRight());
    gradient.setColorAt(0, rgba(0.75, 0.85, 0.98));
    gradient.setColorAt(1, rgba(0.98, 0.82, 0.88));
    fillShadowed(painter, rectangle(photoSquare), gradient);
    const QString sunrise = u"🌄"_qs;
    const QFont font = StickerText::systemFont(sunrise, 36);
    textShadowed(painter, centredBox(photoCentre, StickerText::measure(sunrise, font)), sunrise, font, grey(1, 0.8));
}

// A caption too wide for the photo starts at the photo's left edge and runs on past the frame.
void drawCaption(QPainter& painter, const QString& caption) {
    constexpr double widest = 119;
    const QFont font = StickerText::systemFont(caption, 12, QFont::Bold);
    const QSizeF size = StickerText::measure(caption, font);
    // The limit is twice 59.5, so the two cases meet without a jump. A caption 100 wide starts at
    // -50; one 150 wide starts at -59.5 and ends at 90.5, past the card's edge at 67.5.
    const double left = size.width() > widest ? -59.5 : -size.width() / 2;
    textShadowed(painter, upRect(QPointF(left, -69), size), caption, font, grey(0.2));
}

// Each clip straddles the card's top edge at y = 81: the wire spans about 52 to 87.5, the pin 72
// to 86 and the tape 72 to 90. An unknown name draws nothing.
void drawClip(QPainter& painter, const QString& clip) {
    if (clip == u"paperclip"_qs) {
        QPainterPath wire(upPoint(43.5, 59));
        wire.lineTo(upPoint(43.5, 83));
        wire.cubicTo(upPoint(43.5, 89), upPoint(53.5, 89), upPoint(53.5, 83));
        wire.lineTo(upPoint(53.5, 55));
        wire.cubicTo(upPoint(53.5, 51), upPoint(47.5, 51), upPoint(47.5, 55));
        wire.lineTo(upPoint(47.5, 79));
        strokeShadowed(painter, wire, QPen(grey(0.45, 0.85), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else if (clip == u"pin"_qs) {
        fillShadowed(painter, ellipse(upRect(-7, 72, 14, 14)), rgba(0.88, 0.18, 0.18));
        fillShadowed(painter, ellipse(upRect(-4, 78, 4, 4)), grey(1, 0.6));
    } else if (clip == u"tape"_qs) {
        fillShadowed(painter, rectangle(upRect(-23, 72, 46, 18)), rgba(1.0, 0.92, 0.65, 0.82));
    }
}

} // namespace

void drawLabelTape(QPainter& painter, const FolderStickerItem& sticker) {
    // The default stands in only for an absent text; a present but empty one stays empty and
    // leaves a blank strip.
    const QString text = sticker.badgeText.value_or(u"LABEL"_qs).toUpper();
    QFont font = StickerText::monospacedFont(text, 22, QFont::ExtraBold);
    // Set before measuring, so that the strip's width and the centring take the spacing into
    // account.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QSizeF size = StickerText::measure(text, font);
    const double tw = size.width();
    const double th = size.height();
    // 18 units of margin on each side, but never shorter than 90: a text 40 wide gets 90, one 80
    // wide gets 116.
    const double width = std::max(tw + 36, 90.0);

    fillShadowed(painter, roundedRect(upRect(-width / 2, -20, width, 40), 6),
                 drawingColor(sticker.badgeColor.value_or(u"#1C1C1E"_qs)));
    // The sheen along the strip's top.
    fillShadowed(painter, roundedRect(upRect(-width / 2 + 2, 8, width - 4, 10), 4), grey(1, 0.2));
    const QColor notch = grey(0, 0.25);
    // A triangle 3 units deep at the middle of each end, painted as a darker spot on the strip and
    // not cut out of it.
    fillShadowed(painter, polygon({upPoint(-width / 2, -4), upPoint(-width / 2 + 3, 0), upPoint(-width / 2, 4)}),
                 notch);
    fillShadowed(painter, polygon({upPoint(width / 2, -4), upPoint(width / 2 - 3, 0), upPoint(width / 2, 4)}), notch);
    // Pressed into the tape: a dark copy just below, a light one just above, the white text between.
    textShadowed(painter, upRect(QPointF(-tw / 2, -th / 2 - 1.5), size), text, font, grey(0, 0.55));
    textShadowed(painter, upRect(QPointF(-tw / 2, -th / 2 + 1.2), size), text, font, grey(1, 0.4));
    textShadowed(painter, upRect(QPointF(-tw / 2, -th / 2), size), text, font, Qt::white);
}

void drawWashiTape(QPainter& painter, const FolderStickerItem& sticker) {
    painter.save();
    // Intersecting keeps any clip the caller has set. The text is drawn under this clip too, so a
    // long one is cut off at the torn ends.
    painter.setClipPath(tornTape(), Qt::IntersectClip);
    paintPattern(painter, sticker.washiPattern.value_or(u"grid"_qs));
    if (sticker.badgeText && !sticker.badgeText->isEmpty()) {
        const QString& text = *sticker.badgeText;
        const QFont font = StickerText::systemFont(text, 13, QFont::Bold);
        const QSizeF size = StickerText::measure(text, font);
        textShadowed(painter, upRect(QPointF(-size.width() / 2, -size.height() / 2), size), text, font, grey(0, 0.75));
    }
    painter.restore();
}

void drawPolaroid(QPainter& painter, const FolderStickerItem& sticker, const PictureDecoder& pictures) {
    fillShadowed(painter, roundedRect(upRect(-67.5, -81, 135, 162), 4), Qt::white);

    painter.save();
    // Holds an overflowing photo inside the square. The clip must be gone before the later steps,
    // since the caption and the clip lie wholly or partly outside it.
    painter.setClipRect(photoSquare, Qt::IntersectClip);
    const QImage photo = decodedPicture(sticker.customImageData, pictures);
    if (!photo.isNull()) {
        drawPhoto(painter, photo);
    } else {
        // Covers both a sticker without picture bytes and bytes that do not decode.
        drawPlaceholder(painter);
    }
    painter.restore();

    // Stroked after the restore because half of the line's width falls outside the square, where
    // the clip would cut it away.
    strokeShadowed(painter, rectangle(photoSquare), QPen(grey(0, 0.08), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (sticker.polaroidCaption && !sticker.polaroidCaption->isEmpty()) drawCaption(painter, *sticker.polaroidCaption);
    // Comes last so that it lies over the card, photo and caption; a sticker that names no clip
    // gets the paperclip.
    drawClip(painter, sticker.polaroidClip.value_or(u"paperclip"_qs));
}

} // namespace kivo::StickerDrawers
