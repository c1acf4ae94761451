#include "render/blend_modes.h"

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

struct Rgb {
    double r;
    double g;
    double b;
};

double lum(Rgb c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

Rgb scaledAround(Rgb c, double l, double k) {
    return {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
}

// Pulls channels that left 0...1 back in, keeping the luminosity; both limits are judged on the
// colour as it came in.
Rgb clipColor(Rgb c) {
    const double l = lum(c);
    const double n = std::min({c.r, c.g, c.b});
    const double x = std::max({c.r, c.g, c.b});
    if (n < 0) c = scaledAround(c, l, l / (l - n));
    if (x > 1) c = scaledAround(c, l, (1 - l) / (x - l));
    return c;
}

Rgb setLum(Rgb c, double l) {
    const double d = l - lum(c);
    return clipColor({c.r + d, c.g + d, c.b + d});
}

double sat(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

Rgb setSat(Rgb c, double s) {
    // The largest channel becomes s, the smallest 0 and the middle one keeps its place between them;
    // a grey (all channels equal) has no hue to keep and becomes black.
    double* channels[] = {&c.r, &c.g, &c.b};
    std::sort(std::begin(channels), std::end(channels), [](const double* a, const double* b) { return *a < *b; });
    double& min = *channels[0];
    double& mid = *channels[1];
    double& max = *channels[2];
    if (max > min) {
        mid = (mid - min) * s / (max - min);
        max = s;
    } else {
        mid = 0;
        max = 0;
    }
    min = 0;
    return c;
}

Rgb blend(Rgb backdrop, Rgb source, BlendMode mode) {
    switch (mode) {
    case BlendMode::hue:
        return setLum(setSat(source, sat(backdrop)), lum(backdrop));
    case BlendMode::color:
        return setLum(source, lum(backdrop));
    }
    return source;
}

int toByte(double value) {
    return int(std::clamp(std::lround(value * 255), 0L, 255L));
}

Rgb rgbOf(const QColor& color) {
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF()};
}

} // namespace

double luminosity(const QColor& color) {
    return lum(rgbOf(color));
}

QColor withLuminosity(const QColor& color, double luminosity) {
    const Rgb moved = setLum(rgbOf(color), std::clamp(luminosity, 0.0, 1.0));
    return QColor::fromRgbF(float(std::clamp(moved.r, 0.0, 1.0)), float(std::clamp(moved.g, 0.0, 1.0)),
                            float(std::clamp(moved.b, 0.0, 1.0)), color.alphaF());
}

void fillBlended(QImage& image, const QColor& color, BlendMode mode) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    const Rgb source = rgbOf(color);
    const double as = color.alphaF();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const double ab = qAlpha(pixel) / 255.0;
            Rgb mixed = source;
            if (ab > 0) {
                const Rgb backdrop{qRed(pixel) / 255.0 / ab, qGreen(pixel) / 255.0 / ab, qBlue(pixel) / 255.0 / ab};
                const Rgb blended = blend(backdrop, source, mode);
                // Where the backdrop is partly transparent the plain source shows through in part.
                mixed = {(1 - ab) * source.r + ab * blended.r, (1 - ab) * source.g + ab * blended.g,
                         (1 - ab) * source.b + ab * blended.b};
            }
            // Source-over, premultiplied: co = cs·αs + cb·(1 − αs), αo = αs + αb·(1 − αs).
            const double keep = 1 - as;
            line[x] = qRgba(toByte(mixed.r * as + qRed(pixel) / 255.0 * keep),
                            toByte(mixed.g * as + qGreen(pixel) / 255.0 * keep),
                            toByte(mixed.b * as + qBlue(pixel) / 255.0 * keep), toByte(as + ab * keep));
        }
    }
}

} // namespace kivo
