/*
 * Paints stamps, labels and stitched seams with QPainter from descriptions that already hold their
 * geometry, fonts and colours. The three public drawing functions each save and restore the
 * painter, so its state returns to the caller unchanged, while the shared text helper relies on
 * that and on a pen set beforehand.
 */
#include "render/material_prints.h"

#include "render/painter_paths.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

namespace kivo::MaterialPrints {

QFont monospacedFont(int pixelSize, QFont::Weight weight) {
    // Looked up once, on the first call; later changes to the system font are not picked up.
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    QFont font;
    font.setFamilies({family, QStringLiteral("Noto Color Emoji")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

namespace {

void drawPrint(QPainter& painter, const Print& print) {
    painter.setFont(print.font);
    painter.drawText(print.box, print.flags, print.text);
}

} // namespace

void drawStamp(QPainter& painter, const Stamp& stamp) {
    painter.save();
    painter.translate(stamp.centre);
    painter.rotate(stamp.degrees);
    // Transforms apply to points last first: with an origin of (-20, -10), the stamp's point (20,
    // 10) lands on the centre at any angle.
    painter.translate(stamp.origin);
    painter.setPen(QPen(stamp.frameInk, stamp.line));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(stamp.frame, stamp.corner));
    painter.setPen(stamp.ink);
    for (const Print& text : stamp.texts) drawPrint(painter, text);
    painter.restore();
}

void drawLabel(QPainter& painter, const Label& label) {
    painter.save();
    painter.translate(label.origin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(label.paper);
    painter.drawPath(roundedRect(label.card, label.corner));
    painter.setBrush(label.barInk);
    for (const QRectF& bar : label.bars) painter.drawRect(bar);
    painter.setPen(label.ink);
    drawPrint(painter, label.date);
    painter.restore();
}

void drawStitch(QPainter& painter, const QPainterPath& seam, const Stitch& stitch) {
    // Flat caps keep each dash to its drawn length; square or round ones would eat into the gaps.
    QPen pen(stitch.thread, stitch.width, Qt::CustomDashLine, Qt::FlatCap, stitch.join);
    // Only a mitred join reads the limit: sharp corners of a seam stay pointed instead of cut off.
    pen.setMiterLimit(10);
    // Qt counts dashes in pen widths: 3 drawn at width 0.5 becomes 6.
    pen.setDashPattern({stitch.drawn / stitch.width, stitch.gap / stitch.width});
    pen.setDashOffset(0);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(seam);
    painter.restore();
}

} // namespace kivo::MaterialPrints
