#include "render/mascot/area_coverage.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kivo {

void AreaCoverage::reset(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) {
        // Only what the last polygons reached holds anything.
        for (int y = top_; y <= bottom_; ++y) {
            int& first = first_[size_t(y)];
            int& last = last_[size_t(y)];
            if (first <= last) {
                float* cells = cells_.data() + size_t(y) * size_t(stride());
                std::fill(cells + first, cells + last + 1, 0.0f);
            }
            first = width_ + 1;
            last = -1;
        }
    } else {
        width_ = width;
        height_ = height;
        cells_.assign(size_t(stride()) * size_t(height_), 0.0f);
        first_.assign(size_t(height_), width_ + 1);
        last_.assign(size_t(height_), -1);
    }
    top_ = height_;
    bottom_ = -1;
}

QRect AreaCoverage::touched() const {
    int left = width_;
    int right = -1;
    for (int y = top_; y <= bottom_; ++y) {
        left = std::min(left, first_[size_t(y)]);
        right = std::max(right, last_[size_t(y)]);
    }
    if (left > right) return {};
    // A closed polygon's winding is back to naught one cell past its rightmost edge.
    return QRect(QPoint(left, top_), QPoint(std::min(right, width_ - 1), bottom_));
}

void AreaCoverage::addPolygon(const QPointF* points, int count) {
    for (int i = 0; i < count; ++i) addLine(points[i], points[(i + 1) % count]);
}

void AreaCoverage::addPolygons(const QList<QPolygonF>& polygons, const QTransform& place) {
    for (const QPolygonF& polygon : polygons) {
        placed_.resize(size_t(polygon.size()));
        if (place.type() <= QTransform::TxShear) {
            // Affine, as every placement here is: mapped inline, without a call per point.
            std::transform(polygon.begin(), polygon.end(), placed_.begin(),
                           [&](const QPointF& p) { return mapAffine(place, p); });
        } else {
            std::transform(polygon.begin(), polygon.end(), placed_.begin(),
                           [&](const QPointF& p) { return place.map(p); });
        }
        addPolygon(placed_.data(), int(placed_.size()));
    }
}

namespace {

// A piece of a line within one row, from x = `from` to x = `to` (both 0 or more), sweeping the signed
// height `d`: the pixels it passes get the part of d left of it, and the pixels after it the rest,
// so that the running sum along the row fills in everything right of it.
// Inlined: every row an edge crosses adds one, and a call costs as much as the work.
[[gnu::always_inline]] inline void addOrderedRowPiece(float* cells, float left, float right, float d) {
    // Both are at least 0, where truncating rounds down: far cheaper than floor and ceil without the
    // instructions that round.
    const int leftCell = int(left);
    const auto leftFloor = float(leftCell);
    const int rightCell = int(right) + (float(int(right)) < right ? 1 : 0);
    if (rightCell <= leftCell + 1) {
        // Within one pixel: the part of d left of the piece's middle stays in it, the rest moves on.
        const float middle = 0.5f * (left + right) - leftFloor;
        cells[leftCell] += d - d * middle;
        cells[leftCell + 1] += d * middle;
        return;
    }
    // Across several pixels: the area left of the piece grows by the same step in every pixel it
    // crosses whole, and by a triangle in the first and the last.
    const float step = 1 / (right - left);
    const float firstPart = left - leftFloor;
    const float before = 0.5f * step * (1 - firstPart) * (1 - firstPart);
    const float lastPart = right - float(rightCell) + 1;
    const float after = 0.5f * step * lastPart * lastPart;
    cells[leftCell] += d * before;
    if (rightCell == leftCell + 2) {
        cells[leftCell + 1] += d * (1 - before - after);
    } else {
        const float second = step * (1.5f - firstPart);
        cells[leftCell + 1] += d * (second - before);
        for (int x = leftCell + 2; x < rightCell - 1; ++x) cells[x] += d * step;
        const float soFar = second + float(rightCell - leftCell - 3) * step;
        cells[rightCell - 1] += d * (1 - soFar - after);
    }
    cells[rightCell] += d * after;
}

[[gnu::always_inline]] inline void addRowPiece(float* cells, float from, float to, float d) {
    addOrderedRowPiece(cells, std::min(from, to), std::max(from, to), d);
}

// A row's piece that may reach past the grid's sides (0 and `limit`): what lies beyond a side runs
// along that side instead, so the pixels inside still see the winding of what passes left of them,
// and the row's values still sum to nothing.
void addClippedRowPiece(float* cells, float from, float to, float d, float limit) {
    const auto at = [&](float x) { return (x - from) / (to - from); }; // where along the piece x is reached
    float start = 0;
    float end = 1;
    float lower = from;
    float upper = to;
    for (const float side : {0.0f, limit}) {
        const bool fromOut = side == 0 ? from < side : from > side;
        const bool toOut = side == 0 ? to < side : to > side;
        if (fromOut && toOut) {
            addRowPiece(cells, side, side, d * (end - start));
            return;
        }
        if (fromOut) {
            const float t = at(side);
            addRowPiece(cells, side, side, d * (t - start));
            start = t;
            lower = side;
        } else if (toOut) {
            const float t = at(side);
            addRowPiece(cells, side, side, d * (end - t));
            end = t;
            upper = side;
        }
    }
    addRowPiece(cells, lower, upper, d * (end - start));
}

} // namespace

// The line row by row: each row gets the piece of the line that lies in it.
void AreaCoverage::addLine(QPointF from, QPointF to) {
    // The grid sums in single precision, so an edge is judged there: ends that differ in height only
    // in double precision make a flat edge (its slope would divide by naught), and a point past
    // single precision's range is no point.
    auto x0 = float(from.x());
    auto y0 = float(from.y());
    auto x1 = float(to.x());
    auto y1 = float(to.y());
    if (y0 == y1 || !std::isfinite(x0 + y0 + x1 + y1)) return;
    float direction = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        direction = -1;
    }
    const float slope = (x1 - x0) / (y1 - y0);
    // The rows it crosses within the grid. Past the grid's top and bottom the ends are at least 0, where
    // truncating rounds down: far cheaper than floor and ceil without the instructions that round.
    const auto high = float(height_);
    if (y1 <= 0 || y0 >= high) return;
    const int first = y0 <= 0 ? 0 : int(y0);
    const int last = y1 >= high ? height_ : int(y1) + (float(int(y1)) < y1 ? 1 : 0);
    top_ = std::min(top_, first);
    bottom_ = std::max(bottom_, last - 1);
    const auto limit = float(width_);
    // Each row's piece starts where the row above ended. The tables are reached through locals: the
    // pieces' writes could otherwise alias the members and have them read again on every row.
    const float start = first < y0 ? x0 : x0 + (float(first) - y0) * slope;
    float* const grid = cells_.data();
    const auto rowStride = size_t(stride());
    int* const firsts = first_.data();
    int* const lasts = last_.data();
    const ColumnSpan* const unreadSpans = ignored_ ? ignored_->data() : nullptr;
    // A line within the grid's sides needs no clipping, nor its pieces' ends clamping: the rows are
    // walked apart for it, as nearly every line is.
    const auto walk = [&](auto clippedLine) {
        constexpr bool clipping = decltype(clippedLine)::value;
        float x = start;
        for (int y = first; y < last; ++y) {
            float* cells = grid + size_t(y) * rowStride;
            const float bottom = std::min(float(y + 1), y1);
            const float d = (bottom - std::max(float(y), y0)) * direction;
            const float next = x0 + (bottom - y0) * slope;
            const float left = std::min(x, next);
            const float right = std::max(x, next);
            // A piece writes from the pixel of its left end to the one after its right end.
            const int from = clipping ? int(std::clamp(left, 0.0f, limit)) : int(left);
            const int to = (clipping ? int(std::clamp(right, 0.0f, limit)) : int(right)) + 1;
            if (unreadSpans) {
                const ColumnSpan& unread = unreadSpans[y];
                if (from >= unread.first && to <= unread.last) {
                    x = next;
                    continue;
                }
            }
            if constexpr (clipping) {
                addClippedRowPiece(cells, x, next, d, limit);
            } else {
                addOrderedRowPiece(cells, left, right, d);
            }
            firsts[y] = std::min(firsts[y], from);
            lasts[y] = std::max(lasts[y], to);
            x = next;
        }
    };
    if (std::min(x0, x1) < 0 || std::max(x0, x1) > limit) {
        walk(std::true_type{});
    } else {
        walk(std::false_type{});
    }
}

} // namespace kivo
