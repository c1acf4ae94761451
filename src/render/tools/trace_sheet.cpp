/*
 * Records how the avatar simulation moves over time and shows it as a chart or as CSV. run() steps
 * a new simulation at a fixed rate and keeps the pose after each step; runs() does so for each
 * state, with the pointer at rest and circling. traceSheet() first measures a common range per
 * strip over all the runs, then draws one panel per run against those ranges. traceCsv() simulates
 * again by itself and writes one row per pose, so neither output depends on the other having been
 * made.
 */
#include "gallery_sheets.h"
#include "render/mascot/bot_avatar_sim.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace kivo::gallery {

namespace trace {

// Shared by all runs, so a difference between two panels comes from the state or the pointer, not
// from the seed.
constexpr double seed = 0.5;
constexpr int stepsPerSecond = 60;
constexpr int seconds = 10;
constexpr double circleSeconds = 5; // one round of the circling pointer

constexpr int margin = 20;
constexpr int titleHeight = 26;
constexpr int labelWidth = 78;
// The grid lines, the curves and the axis labels all take a step as a pixel, so this width cannot
// be changed alone.
constexpr int plotWidth = stepsPerSecond * seconds; // one pixel per step
constexpr int stripHeight = 44;
constexpr int axisHeight = 16;

const QColor page(0x24, 0x23, 0x2E);
const QColor stripBack(0x2E, 0x2D, 0x3A);
const QColor gridLine(0x40, 0x3F, 0x50);
const QColor zeroLine(0x5C, 0x5B, 0x70);
const QColor labelColour(0xEE, 0xEC, 0xF4);
const QColor dimLabel(0x9A, 0x98, 0xAC);
// Indexed by a curve's place in its strip, without a bounds check: a strip with a fourth curve
// needs a fourth colour here.
const std::array<QColor, 3> curveColours{QColor(0x35, 0xB8, 0xFF), QColor(0xFF, 0x8C, 0x42), QColor(0x9C, 0xD6, 0x6A)};

struct Run {
    BotAvatarState state;
    bool circling;
    std::vector<BotAvatarPose> poses; // one per step, from the first step on
};

// Ten seconds of one mood from a fresh simulation, with the pointer away or circling the avatar two
// widths out (a unit direction, followed as the avatar's animator follows a pointer that far away).
Run run(BotAvatarState state, bool circling) {
    Run result{state, circling, {}};
    BotAvatarSim sim(seed, state);
    // Counting from 1 makes t the time at the end of the step, so the pose at index i belongs to
    // (i + 1) / 60 seconds. traceCsv() relies on the same rule.
    for (int i = 1; i <= stepsPerSecond * seconds; ++i) {
        const double t = double(i) / stepsPerSecond;
        // The ten seconds hold two full rounds. At step 75, t is 1.25 s, a quarter round, so the
        // angle is π/2 and the direction is (0, 1).
        const double angle = 2 * std::numbers::pi * t / circleSeconds;
        // Set before update(), so that the step already follows the new direction. In a resting
        // run setPointer() is never called and the simulation keeps the pointer state it was made
        // with.
        if (circling) sim.setPointer(std::cos(angle), std::sin(angle), 1 - 1.0 / 24);
        sim.update(1.0 / stepsPerSecond);
        result.poses.push_back(sim.pose());
    }
    return result;
}

// The resting and the circling run of a state are neighbours, in that order. traceSheet() depends
// on this to put them side by side in its two columns.
std::vector<Run> runs() {
    std::vector<Run> list;
    for (const BotAvatarState state : botAvatarStates) {
        for (const bool circling : {false, true}) list.push_back(run(state, circling));
    }
    return list;
}

// Used in the panel titles and in the CSV's pointer column, so new wording changes the exported
// data too.
QString pointerName(bool circling) {
    return circling ? QStringLiteral("circling") : QStringLiteral("rest");
}

// One strip of the chart: up to three curves of a pose sharing a vertical scale.
struct Strip {
    QString label;
    // Each function reads one number from a pose. rangeOf() and drawStrip() call the same
    // functions, which is what makes the curves fit their scale.
    std::vector<std::function<double(const BotAvatarPose&)>> curves;
};

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// The order is the order from top to bottom in a panel. Angles are turned into degrees for the
// chart only; traceCsv() writes them as the pose holds them.
std::vector<Strip> strips() {
    using P = const BotAvatarPose&;
    return {
        {QStringLiteral("yaw °"), {[](P p) { return degrees(p.yaw); }}},
        {QStringLiteral("pitch °"), {[](P p) { return degrees(p.pitch); }}},
        {QStringLiteral("roll °"), {[](P p) { return degrees(p.roll); }}},
        {QStringLiteral("y"), {[](P p) { return p.y; }}},
        {QStringLiteral("sx / sy"), {[](P p) { return p.sx; }, [](P p) { return p.sy; }}},
        {QStringLiteral("blink L / R"), {[](P p) { return p.blinkL; }, [](P p) { return p.blinkR; }}},
        {QStringLiteral("look X / Y"), {[](P p) { return p.lookX; }, [](P p) { return p.lookY; }}},
        {QStringLiteral("laugh"), {[](P p) { return p.laugh; }}},
        {QStringLiteral("whirl"), {[](P p) { return p.whirl; }}},
        {QStringLiteral("w D / W / S"),
         {[](P p) { return p.w[0]; }, [](P p) { return p.w[1]; }, [](P p) { return p.w[2]; }}},
    };
}

// Starts inside out, so the first value measured replaces both ends. It becomes a usable range
// only once at least one pose has been read.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
};

// The same scale for a strip in every panel, so that the moods compare at a glance.
Range rangeOf(const Strip& strip, const std::vector<Run>& list) {
    Range range;
    for (const Run& r : list) {
        for (const BotAvatarPose& pose : r.poses) {
            for (const auto& curve : strip.curves) {
                range.low = std::min(range.low, curve(pose));
                range.high = std::max(range.high, curve(pose));
            }
        }
    }
    // Adds 6% of the span at each end: values from -10 to 10 give 1.2, hence -11.2 to 11.2. The
    // minimum of 0.05 keeps a flat curve's range from being empty, which would make drawStrip()
    // divide by zero.
    const double pad = std::max((range.high - range.low) * 0.06, 0.05);
    return {range.low - pad, range.high + pad};
}

QString number(double value) {
    return QString::number(value, 'g', 3);
}

void drawStrip(QPainter& painter, const QRectF& area, const Strip& strip, const Range& range, const Run& r) {
    painter.fillRect(area, stripBack);
    // Screen y grows downwards, so the height is taken off the bottom edge. With a range of -1 to
    // 3 and a 42 pixel area, the value 1 lies 21 pixels above the bottom.
    const auto yOf = [&](double value) {
        return area.bottom() - (value - range.low) / (range.high - range.low) * area.height();
    };
    painter.setPen(QPen(gridLine, 1));
    for (int s = 1; s < seconds; ++s) {
        const double x = area.left() + s * stepsPerSecond;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // The clip is not set yet, so a zero outside the range would put this line over another part
    // of the panel.
    if (range.low < 0 && range.high > 0) {
        painter.setPen(QPen(zeroLine, 1));
        painter.drawLine(QPointF(area.left(), yOf(0)), QPointF(area.right(), yOf(0)));
    }
    // Confines the clip to the curves. Were it left in place, the labels drawPanel() writes to the
    // left of the plot would be cut away.
    painter.save();
    painter.setClipRect(area);
    for (size_t c = 0; c < strip.curves.size(); ++c) {
        QPainterPath path;
        for (size_t i = 0; i < r.poses.size(); ++i) {
            // The half pixel centres a sample in its column. The pose at one second has index 59
            // and so sits at 59.5, just left of the grid line at 60.
            const QPointF point(area.left() + double(i) + 0.5, yOf(strip.curves[c](r.poses[i])));
            // A QPainterPath begins at (0, 0), so a lineTo() first would draw a stray stroke from
            // the origin.
            if (i == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        painter.setPen(QPen(curveColours[c], 1.4));
        painter.drawPath(path);
    }
    painter.restore();
}

// Draws from (0, 0), so the caller moves the painter to the panel's corner first. `list` and
// `ranges` run in parallel: the same index must mean the same strip in both.
void drawPanel(QPainter& painter, const Run& r, const std::vector<Strip>& list, const std::vector<Range>& ranges) {
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(labelColour);
    painter.drawText(QRectF(0, 0, labelWidth + plotWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 · pointer %2").arg(json::rawValue(r.state), pointerName(r.circling)));
    font.setBold(false);
    font.setPixelSize(11);
    painter.setFont(font);
    for (size_t s = 0; s < list.size(); ++s) {
        const double top = titleHeight + double(s) * stripHeight;
        // One pixel less above and below leaves a gap of two between strips: the first covers 27
        // to 69 and the next starts at 71.
        const QRectF area(labelWidth, top + 1, plotWidth, stripHeight - 2);
        drawStrip(painter, area, list[s], ranges[s], r);
        // drawStrip() leaves the pen of its grid or zero line behind, so the label colour has to
        // be set again for each strip.
        painter.setPen(labelColour);
        painter.drawText(QRectF(0, top, labelWidth - 6, stripHeight / 2.0), Qt::AlignRight | Qt::AlignVCenter,
                         list[s].label);
        painter.setPen(dimLabel);
        painter.drawText(QRectF(0, top + stripHeight / 2.0, labelWidth - 6, stripHeight / 2.0),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1…%2").arg(number(ranges[s].low), number(ranges[s].high)));
    }
    painter.setPen(dimLabel);
    const double axisTop = titleHeight + double(list.size()) * stripHeight;
    // Both ends are labelled, giving eleven labels. Each box is 40 wide and centred on its second,
    // so the last one reaches 20 pixels past the plot, into the extra width traceSheet() gives a
    // panel.
    for (int s = 0; s <= seconds; ++s) {
        painter.drawText(QRectF(labelWidth + s * stepsPerSecond - 20, axisTop, 40, axisHeight), Qt::AlignCenter,
                         QStringLiteral("%1 s").arg(s));
    }
}

} // namespace trace

QImage traceSheet() {
    using namespace trace;
    const std::vector<Run> list = runs();
    const std::vector<Strip> stripList = strips();
    std::vector<Range> ranges;
    for (const Strip& strip : stripList) ranges.push_back(rangeOf(strip, list));

    const int panelWidth = labelWidth + plotWidth + 20;
    const int panelHeight = titleHeight + int(stripList.size()) * stripHeight + axisHeight;
    const int columns = 2;
    // Exact because runs() adds two runs per state; with an odd number of runs the last panel
    // would fall below the sheet.
    const int rows = int(list.size()) / columns;
    QImage sheet(margin + columns * (panelWidth + margin), margin + rows * (panelHeight + margin),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(page);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < list.size(); ++i) {
        // translate() adds to the current position, so each panel must start again from the
        // untouched one.
        painter.save();
        painter.translate(margin + int(i % columns) * (panelWidth + margin),
                          margin + int(i / columns) * (panelHeight + margin));
        drawPanel(painter, list[i], stripList, ranges);
        painter.restore();
    }
    return sheet;
}

QByteArray traceCsv() {
    using namespace trace;
    // The names must keep the order of the values written below; nothing checks one against the
    // other.
    QByteArray text = "state,pointer,t,yaw,pitch,roll,x,y,sx,sy,eyeOpen,blinkL,blinkR,lookX,lookY,breath,laugh,whirl,"
                      "whirlAngle,wDefault,wWorking,wSleeping\n";
    for (const Run& r : runs()) {
        for (size_t i = 0; i < r.poses.size(); ++i) {
            const BotAvatarPose& p = r.poses[i];
            text += json::rawValue(r.state).toUtf8() + ',' + pointerName(r.circling).toUtf8();
            for (const double value : {double(i + 1) / stepsPerSecond,
                                       p.yaw,
                                       p.pitch,
                                       p.roll,
                                       p.x,
                                       p.y,
                                       p.sx,
                                       p.sy,
                                       p.eyeOpen,
                                       p.blinkL,
                                       p.blinkR,
                                       p.lookX,
                                       p.lookY,
                                       p.breath,
                                       p.laugh,
                                       p.whirl,
                                       p.whirlAngle,
                                       p.w[0],
                                       p.w[1],
                                       p.w[2]}) {
                // QByteArray::number() writes a decimal point whatever the locale, so a comma is
                // only ever a separator here. Ten significant digits turn the first time, 1/60,
                // into 0.01666666667.
                text += ',' + QByteArray::number(value, 'g', 10);
            }
            text += '\n';
        }
    }
    return text;
}

} // namespace kivo::gallery
