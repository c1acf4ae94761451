#include "render/mascot/smooth_sheen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kivo {

namespace {

// A radial falloff as a gradient fill draws it: the opacity is looked up in a table of 1024 steps at
// the nearest step to the distance over the radius, and held at the last stop beyond the radius. The
// opacities are held in 255ths, as the gradient's colour table resolves them.
class Falloff {
public:
    // `stops` are (location, opacity) pairs in rising locations, the first at 0 and the last at 1.
    template <size_t N>
    Falloff(double radius, const std::array<std::pair<double, double>, N>& stops) : scale(float(1023 / radius)) {
        for (size_t i = 0; i < table.size(); ++i) {
            const double t = double(i) / table.size();
            size_t k = 1;
            while (k + 1 < N && stops[k].first < t) ++k;
            const auto [t0, a0] = stops[k - 1];
            const auto [t1, a1] = stops[k];
            const double a = t1 > t0 ? a0 + (a1 - a0) * std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : a1;
            table[i] = uint8_t(std::clamp(std::round(a * 255), 0.0, 255.0));
        }
    }

    // The table's step nearest to `distance`: the last one at the radius and beyond.
    int step(float distance) const { return int(std::min(distance * scale + 0.5f, 1023.0f)); }
    uint8_t at(int step) const { return table[size_t(step)]; }

private:
    std::array<uint8_t, 1024> table{};
    float scale;
};

// An opacity in 255ths as the shading multiplies with it.
const std::array<float, 256>& levels() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (size_t k = 0; k < values.size(); ++k) values[k] = float(double(k) / 255);
        return values;
    }();
    return table;
}

bool sameSheen(const SmoothSheen& a, const SmoothSheen& b) {
    return a.lx == b.lx && a.ly == b.ly && a.spread == b.spread && a.shadow == b.shadow && a.highlight == b.highlight;
}

} // namespace

void SmoothSheenField::cover(const QRect& area, const QTransform& toDevice, const SmoothSheen& sheen) {
    const bool same = !area_.isEmpty() && toDevice_ == toDevice && sameSheen(sheen_, sheen);
    if (same && area_.contains(area)) return;
    area_ = same ? area_ | area : area;
    toDevice_ = toDevice;
    sheen_ = sheen;
    codes_.assign(size_t(area_.width()) * size_t(area_.height()), 0);
    const double spread = sheen.spread;
    // No falloff has room to show, or the frame is squashed flat: every code stays 0, which shades
    // nothing.
    if (area_.isEmpty() || !(spread > 0) || !toDevice.isInvertible()) return;

    // The shadow falls off from 4 to 84 × spread around a point on the far side, the highlight from
    // the centre to 62 × spread around a point on the lit side.
    const double a1 = std::min(0.34 * sheen.shadow, 1.0);
    const double r0 = 4 * spread;
    const double r1 = 84 * spread;
    const Falloff shadow(r1, std::array<std::pair<double, double>, 4>{
                                 {{0, a1}, {r0 / r1, a1}, {(r0 + 0.5 * (r1 - r0)) / r1, a1 * 0.35}, {1, 0}}});
    const double a2 = std::min(0.22 * sheen.highlight, 1.0);
    const Falloff highlight(62 * spread, std::array<std::pair<double, double>, 3>{{{0, a2}, {0.6, a2 * 0.23}, {1, 0}}});
    const auto sx = float(-45 * sheen.lx);
    const auto sy = float(-45 * sheen.ly);
    const auto hx = float(37 * sheen.lx);
    const auto hy = float(37 * sheen.ly);

    const QTransform back = toDevice.inverted();
    const auto du = float(back.m11());
    const auto dv = float(back.m12());
    // Each row in two passes: the distances, which the compiler works out several pixels at a time,
    // then the table lookups.
    const auto width = size_t(area_.width());
    std::vector<int> shadowSteps(width);
    std::vector<int> highlightSteps(width);
    std::vector<uint8_t> painted(width);
    uint16_t* code = codes_.data();
    for (int y = area_.top(); y <= area_.bottom(); ++y, code += width) {
        // Pixel centres in the avatar's frame, stepping along the row.
        const QPointF start = back.map(QPointF(area_.left() + 0.5, y + 0.5));
        const auto u0 = float(start.x());
        const auto v0 = float(start.y());
        // An int counter: the conversion of a 64-bit one to float has no vector form.
        for (int x = 0; x < int(width); ++x) {
            const float u = u0 + float(x) * du;
            const float v = v0 + float(x) * dv;
            // Outside the 240-unit square the gradients were never painted.
            painted[x] = uint8_t(int(std::abs(u) <= 120) & int(std::abs(v) <= 120));
            shadowSteps[x] = shadow.step(std::sqrt((u - sx) * (u - sx) + (v - sy) * (v - sy)));
            highlightSteps[x] = highlight.step(std::sqrt((u - hx) * (u - hx) + (v - hy) * (v - hy)));
        }
        for (size_t x = 0; x < width; ++x) {
            code[x] = painted[x] ? uint16_t(shadow.at(shadowSteps[x]) | highlight.at(highlightSteps[x]) << 8) : 0;
        }
    }
}

void SmoothSheenField::apply(QImage& layer, const QRect& rect, const QPoint& origin) const {
    const QRect pixels = rect & layer.rect() & area_.translated(-origin);
    if (pixels.isEmpty() || layer.format() != QImage::Format_ARGB32_Premultiplied) return;
    const std::array<float, 256>& level = levels();
    std::vector<float> keeps(size_t(pixels.width()));
    std::vector<float> lights(size_t(pixels.width()));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y)) + pixels.left();
        const uint16_t* codes = codes_.data() + size_t(y + origin.y() - area_.top()) * size_t(area_.width()) +
                                (origin.x() + pixels.left() - area_.left());
        // A volume leaves the ends of most rows transparent, which no shading changes.
        size_t first = 0;
        size_t end = keeps.size();
        while (first < end && line[first] == 0) ++first;
        while (end > first && line[end - 1] == 0) --end;
        // The falloffs' opacities first, then every pixel shaded alike: a pixel that neither reaches
        // (code 0) keeps its colour and a transparent one stays transparent, so no pixel needs a
        // branch of its own, and the compiler shades several at once.
        for (size_t x = first; x < end; ++x) {
            const float s = level[codes[x] & 0xff];
            const float h = level[codes[x] >> 8];
            keeps[x] = (1 - s) * (1 - h);
            lights[x] = h;
        }
        for (size_t x = first; x < end; ++x) {
            const QRgb p = line[x];
            const int alpha = int(p >> 24);
            const float keep = keeps[x];
            const float add = lights[x] * float(alpha) + 0.5f;
            const int red = std::min(int(float((p >> 16) & 0xff) * keep + add), alpha);
            const int green = std::min(int(float((p >> 8) & 0xff) * keep + add), alpha);
            const int blue = std::min(int(float(p & 0xff) * keep + add), alpha);
            line[x] = QRgb(alpha) << 24 | QRgb(red) << 16 | QRgb(green) << 8 | QRgb(blue);
        }
    }
}

void applySmoothSheen(QImage& layer, const QRect& rect, const QTransform& toLayer, const SmoothSheen& sheen) {
    SmoothSheenField field;
    field.cover(rect & layer.rect(), toLayer, sheen);
    field.apply(layer, rect, QPoint(0, 0));
}

} // namespace kivo
