#include "render/mascot/slice_volume.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kivo {

namespace {

// The least coverage that rounds to a step of colour.
constexpr float visible = 0.5f / 255;

// The four channels of a premultiplied pixel each scaled by `weight` / 255, rounded.
uint32_t scaled(uint32_t pixel, uint32_t weight) {
    uint32_t redBlue = (pixel & 0xff00ffu) * weight;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t alphaGreen = ((pixel >> 8) & 0xff00ffu) * weight;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

// Whether a pixel still shows what lies under it and a run with this winding covers it enough to show.
bool shows(uint32_t pixel, float winding) {
    return pixel < 0xff000000u && std::abs(winding) >= visible;
}

// A pixel takes the run's colour by the run's coverage of what the nearer runs left uncovered.
// Inlined: it runs for most of a volume's pixels, and a call costs as much as the work.
[[gnu::always_inline]] inline void layPixelUnder(uint32_t& pixel, float winding, QRgb colour) {
    const uint32_t under = 255 - (pixel >> 24);
    const auto weight = uint32_t(std::min(std::abs(winding), 1.0f) * 255 + 0.5f);
    if (weight == 255 && under == 255) {
        pixel = colour; // the inside of the nearest run
    } else if (weight != 0) {
        pixel += scaled(colour, (weight * under + 127) / 255);
    }
}

// A run's colour along one row of the grid, at a column: one colour, or a gradient's.
struct SolidColour {
    static constexpr bool varies = false;
    QRgb colour;
    QRgb at(int) const { return colour; }
    bool opaque() const { return colour >= 0xff000000u; }
};
struct RampColour {
    static constexpr bool varies = true;
    const QRgb* ramp;
    float start; // the ramp's step at column 0
    float step;  // and its change from one column to the next
    QRgb at(int x) const { return ramp[int(std::clamp(start + step * float(x), 0.0f, 255.0f) + 0.5f)]; }
    bool opaque() const { return true; }
};

// Where a row is swept, in the grid's columns: the running sum starts at `start`, and the pixels from
// `left` to `right` are laid. A row's line on the layer points at its pixel `left`.
struct Sweep {
    int start = 0;
    int left = 0;
    int right = -1;
};

// The sweep of rows `top` to `top + rows - 1` over the columns `shown` of the grid: past the rows'
// last values the winding is back to naught.
Sweep sweepOf(const AreaCoverage& grid, int top, int rows, const QRect& shown) {
    int start = grid.width() + 1;
    int end = -1;
    for (int r = 0; r < rows; ++r) {
        start = std::min(start, grid.rowFirst(top + r));
        end = std::max(end, grid.rowLast(top + r));
    }
    return {start, std::max(shown.left(), start), std::min(shown.right(), end)};
}

// Lays the nearest run on the transparent layer and notes each row's longest span of pixels it
// covers whole. Rows are swept `Rows` at a time: each row's running sum waits on the one before it,
// and several rows side by side keep the processor busy while it waits. Between a run's edges a row's
// values are naught: there the winding, and so the pixel, stays as it was, and is only copied.
template <int Rows, class Colour>
void layNearest(uint32_t* const* lines, const float* const* cells, const Sweep& sweep, const Colour* colours,
                ColumnSpan* whole) {
    float winding[Rows] = {};
    for (int x = sweep.start; x < sweep.left; ++x) {
        for (int r = 0; r < Rows; ++r) winding[r] += cells[r][x];
    }
    // Nothing lies under the nearest run: a pixel is its colour scaled by its coverage.
    const auto weightOf = [](float w) { return uint32_t(std::min(std::abs(w), 1.0f) * 255 + 0.5f); };
    const auto pixelOf = [](QRgb colour, uint32_t weight) {
        return weight == 255 ? colour : weight == 0 ? 0 : scaled(colour, weight);
    };
    const bool opaque = colours[0].opaque();
    uint32_t weights[Rows]; // the current winding's coverage
    uint32_t shown[Rows];   // what it lays, where the colour is the same all along
    int from[Rows];         // where the current whole span began, or −1
    for (int r = 0; r < Rows; ++r) {
        weights[r] = weightOf(winding[r]);
        shown[r] = pixelOf(colours[r].at(sweep.left), weights[r]);
        from[r] = weights[r] == 255 ? sweep.left : -1;
        whole[r] = {};
    }
    const auto endWhole = [&](int r, int last) {
        if (opaque && last - from[r] > whole[r].last - whole[r].first) whole[r] = {from[r], last};
        from[r] = -1;
    };
    for (int x = sweep.left; x <= sweep.right; ++x) {
        for (int r = 0; r < Rows; ++r) {
            const float cell = cells[r][x];
            if (cell != 0) {
                winding[r] += cell;
                const uint32_t weight = weightOf(winding[r]);
                weights[r] = weight;
                if constexpr (!Colour::varies) shown[r] = pixelOf(colours[r].colour, weight);
                if (weight != 255) {
                    if (from[r] >= 0) endWhole(r, x - 1);
                } else if (from[r] < 0) {
                    from[r] = x;
                }
            }
            if constexpr (Colour::varies) {
                lines[r][x - sweep.left] = pixelOf(colours[r].at(x), weights[r]);
            } else {
                lines[r][x - sweep.left] = shown[r];
            }
        }
    }
    for (int r = 0; r < Rows; ++r) {
        if (from[r] >= 0) endWhole(r, sweep.right);
    }
}

// Lays a farther run under a row of the grid, leaving out the span the nearest run covers whole:
// left of it the running sum goes forwards; right of it backwards from the row's last value, since a
// closed outline's values sum to nothing along a row and the sum up to a pixel is minus the sum after
// it. So the values inside the span are never read, and edges that lie wholly inside it were never
// added (which can leave the row's first value right of pixels the run still covers). `pixels` holds
// the grid row's pixels from column `left` to `right` on the layer.
template <class Colour>
void layRowUnder(uint32_t* pixels, int left, int right, const float* cells, int first, int last, const ColumnSpan& skip,
                 const Colour& colour) {
    // Past the row's last value the winding is back to naught, unless edges inside the span were
    // left out: then it holds up to the span.
    const bool skipping = skip.first <= skip.last;
    const int forwardEnd = std::min(right, skipping ? skip.first - 1 : last);
    float winding = 0;
    for (int x = first; x < left; ++x) winding += cells[x];
    for (int x = std::max(left, first); x <= forwardEnd; ++x) {
        winding += cells[x];
        uint32_t& pixel = pixels[x - left];
        if (shows(pixel, winding)) layPixelUnder(pixel, winding, colour.at(x));
    }
    if (!skipping) return;
    const int backwardEnd = std::max({left, skip.last + 1, forwardEnd + 1});
    const int backwardStart = std::min(right, last);
    if (backwardEnd > backwardStart) return;
    float after = 0;
    for (int x = last; x > backwardStart; --x) after += cells[x];
    for (int x = backwardStart; x >= backwardEnd; --x) {
        uint32_t& pixel = pixels[x - left];
        if (shows(pixel, -after)) layPixelUnder(pixel, -after, colour.at(x));
        after += cells[x];
    }
}

} // namespace

VolumeArea volumeArea(const QRectF& bounds, const QTransform& device, const QPaintDevice& surface) {
    const QRect whole = device.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect pixels = whole & QRect(0, 0, surface.width(), surface.height());
    return {pixels, whole & pixels.adjusted(-pixels.width(), -pixels.height(), pixels.width(), pixels.height())};
}

bool clearLayer(QImage& layer, const QSize& size) {
    if (layer.width() < size.width() || layer.height() < size.height()) {
        layer = QImage(std::max(layer.width(), size.width()), std::max(layer.height(), size.height()),
                       QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull()) return false;
    }
    for (int y = 0; y < size.height(); ++y) std::fill_n(reinterpret_cast<QRgb*>(layer.scanLine(y)), size.width(), 0);
    return true;
}

FlatOutline flattenedOutline(const QPainterPath& outline, const QTransform& toDevice) {
    // A path is flattened to half a unit of the transform it is given: twice the size halves that.
    const QTransform finer = toDevice * QTransform::fromScale(2, 2);
    return {outline.toSubpathPolygons(finer), finer.inverted()};
}

SliceGradient sliceGradient(const QGradientStops& stops, QPointF start, QPointF end, const QTransform& toDevice) {
    SliceGradient gradient;
    const QPointF along = end - start;
    const double length2 = QPointF::dotProduct(along, along);
    if (stops.isEmpty() || !(length2 > 0) || !toDevice.isInvertible()) return gradient;
    // t at a device point: the point taken back into the gradient's frame, projected on its axis.
    const QTransform back = toDevice.inverted();
    const auto t = [&](QPointF device) { return QPointF::dotProduct(back.map(device) - start, along) / length2; };
    gradient.at0 = t({0, 0});
    gradient.perX = t({1, 0}) - gradient.at0;
    gradient.perY = t({0, 1}) - gradient.at0;
    auto ramp = std::make_shared<std::array<QRgb, 256>>();
    size_t stop = 0;
    for (size_t i = 0; i < ramp->size(); ++i) {
        const double at = double(i) / 255;
        while (stop + 1 < size_t(stops.size()) && stops[qsizetype(stop) + 1].first < at) ++stop;
        const auto& [fromAt, from] = stops[qsizetype(stop)];
        const auto& [toAt, to] = stops[qsizetype(std::min(stop + 1, size_t(stops.size()) - 1))];
        const double f = toAt > fromAt ? std::clamp((at - fromAt) / (toAt - fromAt), 0.0, 1.0) : 0.0;
        const auto mix = [f](int a, int b) { return int(std::lround(a + (b - a) * f)); };
        (*ramp)[i] = qRgba(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()), 255);
    }
    gradient.ramp = std::move(ramp);
    return gradient;
}

LaidRows fillSliceRuns(QImage& layer, const QRect& target, const QRect& reach, const QList<QPolygonF>& outline,
                       const std::vector<SliceRun>& runs, AreaCoverage& grid, const std::vector<ColumnSpan>* laid) {
    const auto rows = size_t(std::max(reach.height(), 0));
    LaidRows result{laid ? *laid : std::vector<ColumnSpan>(rows), std::vector<ColumnSpan>(rows)};
    std::vector<ColumnSpan>& whole = result.whole;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied || target.width() > layer.width() ||
        target.height() > layer.height() || whole.size() != rows) {
        return result;
    }
    // The target's pixels in the grid's frame.
    const QRect shown = (target & reach).translated(-reach.topLeft());
    if (shown.isEmpty()) return result;
    const QPoint toLayer = reach.topLeft() - target.topLeft();
    const QTransform toGrid = QTransform::fromTranslate(-reach.x(), -reach.y());
    // Over what is already laid, even the nearest run goes under.
    const size_t nearest = laid ? runs.size() : 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        grid.reset(reach.width(), reach.height());
        // The farther runs are never read inside what the nearest one covers whole.
        grid.ignoreInside(k == nearest ? nullptr : &whole);
        for (const QTransform& slice : runs[k].slices) grid.addPolygons(outline, slice * toGrid);
        const QRect touched = grid.touched() & shown;
        if (touched.isEmpty()) continue;
        for (int y = touched.top(); y <= touched.bottom(); ++y) {
            ColumnSpan& reached = result.reached[size_t(y)];
            reached =
                hull(reached, {std::max(grid.rowFirst(y), shown.left()), std::min(grid.rowLast(y), shown.right())});
        }
        // A row's pixels from the sweep's left on; a sweep that lays nothing never reads them.
        const auto line = [&](int y, const Sweep& sweep) {
            auto* pixels = reinterpret_cast<uint32_t*>(layer.scanLine(y + toLayer.y()));
            return sweep.left <= sweep.right ? pixels + (sweep.left + toLayer.x()) : pixels;
        };
        // The run's colour along a grid row, in one of the two kinds above.
        const auto lay = [&](const auto& colourOf) {
            if (k == nearest) {
                int y = touched.top();
                for (; y <= touched.bottom() - 3; y += 4) {
                    const Sweep sweep = sweepOf(grid, y, 4, shown);
                    uint32_t* const lines[4] = {line(y, sweep), line(y + 1, sweep), line(y + 2, sweep),
                                                line(y + 3, sweep)};
                    const float* const cells[4] = {grid.row(y), grid.row(y + 1), grid.row(y + 2), grid.row(y + 3)};
                    const decltype(colourOf(0)) colours[4] = {colourOf(y), colourOf(y + 1), colourOf(y + 2),
                                                              colourOf(y + 3)};
                    layNearest<4>(lines, cells, sweep, colours, &whole[size_t(y)]);
                }
                for (; y <= touched.bottom(); ++y) {
                    const Sweep sweep = sweepOf(grid, y, 1, shown);
                    uint32_t* const lines[1] = {line(y, sweep)};
                    const float* const cells[1] = {grid.row(y)};
                    const decltype(colourOf(0)) colours[1] = {colourOf(y)};
                    layNearest<1>(lines, cells, sweep, colours, &whole[size_t(y)]);
                }
                return;
            }
            for (int y = touched.top(); y <= touched.bottom(); ++y) {
                if (grid.rowFirst(y) > grid.rowLast(y)) continue;
                auto* pixels =
                    reinterpret_cast<uint32_t*>(layer.scanLine(y + toLayer.y())) + (shown.left() + toLayer.x());
                layRowUnder(pixels, shown.left(), shown.right(), grid.row(y), grid.rowFirst(y), grid.rowLast(y),
                            whole[size_t(y)], colourOf(y));
            }
        };
        if (const std::optional<SliceGradient>& gradient = runs[k].gradient; gradient && gradient->ramp) {
            // At the centres of the grid's pixels, which lie on the device's from `reach`'s corner.
            const double perX = 255 * gradient->perX;
            const double atColumn0 = 255 * (gradient->perX * (reach.x() + 0.5) + gradient->at0);
            lay([&](int y) {
                return RampColour{gradient->ramp->data(),
                                  float(atColumn0 + 255 * gradient->perY * (y + reach.y() + 0.5)), float(perX)};
            });
        } else {
            lay([&](int) { return SolidColour{runs[k].colour}; });
        }
    }
    grid.ignoreInside(nullptr);
    return result;
}

void drawDeviceLayer(QPainter& painter, const QImage& layer, const QRect& target, const QTransform& world,
                     const QTransform& device) {
    // The world transform that puts the layer's pixels on the device's, whatever scale lies between.
    painter.setTransform(QTransform::fromTranslate(target.x(), target.y()) * device.inverted() * world);
    constexpr int band = 48;
    for (int y = 0; y < target.height(); y += band) {
        painter.drawImage(QPointF(0, y), layer, QRect(0, y, target.width(), std::min(band, target.height() - y)));
    }
    painter.setTransform(world);
}

} // namespace kivo
