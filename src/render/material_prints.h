#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// The printed details of the cover materials, drawn the same way wherever a folder wears them: the
// carton's stamp and shipping label, and the dashed thread of denim and leather. The file manager's
// folder icon (render/folder_skin.h) and the studio's folder (render/studio_folder_painter.h) each
// lay them out at their own scale and in their own design, and hand the result here as a layout;
// the drawing itself, the fonts, the texts and the threads' colours live in this one place.
namespace kivo::MaterialPrints {

// The texts the carton carries.
inline const QString fragileText = QStringLiteral("FRAGILE 🍷");
inline const QString handleWithCareText = QStringLiteral("HANDLE WITH CARE");
inline const QString expiryText = QStringLiteral("EXP-2026");

// The thread colours of denim (a double stitch) and leather (a single one), and denim's rivet.
inline const QColor denimThread = QColor::fromRgbF(0.96f, 0.72f, 0.22f, 0.92f);
inline const QColor leatherThread = QColor::fromRgbF(0.92f, 0.86f, 0.72f, 0.85f);
inline const QColor rivetBrass = QColor::fromRgbF(0.85f, 0.5f, 0.25f);

// The system's monospaced face, with the colour emoji face behind it for the characters it lacks (the
// wine glass). The family is the one the system's choice really resolves to: a generic name such as
// "monospace" is passed over inside a family list, and the emoji face would then draw the digits too.
QFont monospacedFont(int pixelSize, QFont::Weight weight);

// A text laid into its box as QPainter::drawText lays it with `flags`.
struct Print {
    QString text;
    QFont font;
    QRectF box;
    int flags = 0;
};

// A rubber stamp: a rounded frame and its texts, turned about a centre. Everything but the centre is
// in the stamp's own units: the painter moves to `centre`, turns by `degrees` (clockwise on the
// y-downward canvas), then moves by `origin`, and draws the frame and the texts there.
struct Stamp {
    QPointF centre;
    double degrees = 0;
    QPointF origin;
    QRectF frame;
    double corner = 0;
    double line = 0;
    QColor frameInk;
    QColor ink;
    std::vector<Print> texts;
};

// A shipping label: a rounded white card with black bars and a printed date, all in units moved by
// `origin`.
struct Label {
    QPointF origin;
    QRectF card;
    double corner = 0;
    QColor paper;
    QColor barInk;
    std::vector<QRectF> bars;
    QColor ink;
    Print date;
};

// A dashed thread: `drawn` and `gap` in the painter's units, which QPen counts in line widths.
struct Stitch {
    QColor thread;
    double width = 0;
    double drawn = 0;
    double gap = 0;
    Qt::PenJoinStyle join = Qt::BevelJoin;
};

// Each draws with the painter's state restored afterwards.
void drawStamp(QPainter& painter, const Stamp& stamp);
void drawLabel(QPainter& painter, const Label& label);
void drawStitch(QPainter& painter, const QPainterPath& seam, const Stitch& stitch);

} // namespace kivo::MaterialPrints
