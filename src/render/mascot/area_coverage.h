#pragma once

// Anti-aliased coverage of filled polygons on a grid of pixels, for a volume stacked from many
// copies of one outline. Each edge adds the signed area it sweeps to the pixels it crosses; a running
// sum along a row then gives every pixel's winding-weighted coverage, exactly as a non-zero fill
// covers it. Copies added to one grid fill as their union. The painter rasterises, clips and blends
// every fill on its own; here a volume's fills share one pass over its pixels.

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kivo {

// Columns of a row, first to last; empty when first > last.
struct ColumnSpan {
    int first = 0;
    int last = -1;
};

// The least span holding both.
inline ColumnSpan hull(const ColumnSpan& a, const ColumnSpan& b) {
    if (a.first > a.last) return b;
    if (b.first > b.last) return a;
    return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

// `p` mapped by the affine transform `t` to the same value QTransform::map gives, inline: points are
// mapped by the thousand each frame, and the call with its check of the transform's kind costs more
// than the arithmetic.
inline QPointF mapAffine(const QTransform& t, QPointF p) {
    return {t.m11() * p.x() + t.m21() * p.y() + t.dx(), t.m12() * p.x() + t.m22() * p.y() + t.dy()};
}

class AreaCoverage {
public:
    // An empty grid of `width` × `height` pixels, every earlier edge forgotten.
    void reset(int width, int height);

    // Adds the closed polygon through `points` (pixel coordinates, the grid's top left at 0, 0).
    // Parts outside the grid are clipped to its sides: what lies left of it still turns the rows'
    // winding, what lies above, below or right of it adds nothing.
    void addPolygon(const QPointF* points, int count);
    // Adds each of `polygons`, placed on the grid by `place`.
    void addPolygons(const QList<QPolygonF>& polygons, const QTransform& place);

    // Spans of each row whose values no one will read (or none): edges whose values would all land
    // inside them are left out. The spans must outlive the polygons added.
    void ignoreInside(const std::vector<ColumnSpan>* spans) { ignored_ = spans; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The rows and columns the added edges' values reached; once every polygon is closed, no coverage
    // lies outside them but in ignored spans.
    QRect touched() const;

    // The signed area added to each pixel of row y, `width() + 1` values: the coverage of pixel x is
    // the sum of the values up to x, its magnitude clamped to 1.
    const float* row(int y) const { return cells_.data() + size_t(y) * size_t(stride()); }
    // The values of row y that edges reached, first to last (at most `width() + 1`); the others are
    // 0, and once every polygon is closed these sum to nothing. First > last on a row none reached.
    int rowFirst(int y) const { return first_[size_t(y)]; }
    int rowLast(int y) const { return last_[size_t(y)]; }

    // Calls `pixel(x, y, coverage)` for every pixel of `shown` that the polygons cover by at least half
    // a 255th, row by row from the left.
    template <typename Pixel>
    void forEachCovered(const QRect& shown, const Pixel& pixel) const {
        for (int y = std::max(shown.top(), top_); y <= std::min(shown.bottom(), bottom_); ++y) {
            const float* cells = row(y);
            const int last = std::min(shown.right(), rowLast(y));
            float winding = 0;
            for (int x = rowFirst(y); x <= last;) {
                winding += cells[x];
                const float coverage = std::min(std::abs(winding), 1.0f);
                if (coverage >= 0.5f / 255) {
                    if (x >= shown.left()) pixel(x, y, coverage);
                    ++x;
                    continue;
                }
                // Between the edges of a thin shape, such as a stroke around an outline, most of a row
                // is uncovered and its values are naught: they are stepped over without summing, four
                // at a time while their bits are all clear.
                ++x;
                for (quint64 four[2]; x + 3 <= last; x += 4) {
                    std::memcpy(four, cells + x, sizeof four);
                    if ((four[0] | four[1]) != 0) break;
                }
                while (x <= last && cells[x] == 0) ++x;
            }
        }
    }

private:
    int stride() const { return width_ + 2; }
    void addLine(QPointF from, QPointF to);

    int width_ = 0;
    int height_ = 0;
    int top_ = 0;
    int bottom_ = -1;
    std::vector<float> cells_;
    std::vector<int> first_;
    std::vector<int> last_;
    const std::vector<ColumnSpan>* ignored_ = nullptr;
    std::vector<QPointF> placed_; // a polygon's points on the grid, kept to spare an allocation per polygon
};

} // namespace kivo
