#include "render/texture_library.h"

#include "render/seamless_noise.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>

namespace kivo::TextureLibrary {
namespace {

constexpr double tau = 2 * std::numbers::pi;

struct Rgb {
    double r;
    double g;
    double b;
};

Rgb operator*(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return a * (1 - t) + b * t;
}

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

int channel(double x) {
    return int(clamp01(x) * 255 + 0.5);
}

QRgb pixel(Rgb c) {
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

// The sine of `turns` whole turns, from a table: a picture needs a sine or two per pixel, and the
// library's sine would be most of the time it takes to make one.
double sineOfTurns(double turns) {
    constexpr int steps = 4096;
    static const std::array<double, steps + 1> table = [] {
        std::array<double, steps + 1> values{};
        for (int i = 0; i <= steps; ++i) values[size_t(i)] = std::sin(tau * i / steps);
        return values;
    }();
    const double position = (turns - std::floor(turns)) * steps;
    const int index = std::min(int(position), steps - 1);
    const double rest = position - index;
    return table[size_t(index)] + (table[size_t(index) + 1] - table[size_t(index)]) * rest;
}

QColor colour(Rgb c, double alpha = 1) {
    return QColor::fromRgbF(float(clamp01(c.r)), float(clamp01(c.g)), float(clamp01(c.b)), float(alpha));
}

// t to the whole power n, by squaring: the sharp vein and crease profiles, without a pow per pixel.
double power(double t, int n) {
    double result = 1;
    while (n > 0) {
        if (n & 1) result *= t;
        t *= t;
        n >>= 1;
    }
    return result;
}

// A sine band across the square, running `cycles` whole times along one diagonal, so that it wraps at
// every edge; 0.5 + 0.5 sin, raised to `sharpness` to narrow its bright part. It depends only on
// x + y (or x − y) modulo the side, so it is worked out once per diagonal, not per pixel.
using Wave = std::array<double, textureSide>;

// `centres` is where the pixel centres put the sum or difference: (x + 0.5) ± (y + 0.5).
Wave wave(int cycles, double phase, int sharpness, double centres) {
    Wave values{};
    for (int d = 0; d < textureSide; ++d) {
        const double along = (d + centres) / textureSide;
        values[size_t(d)] = power(0.5 + 0.5 * std::sin(tau * cycles * along + phase), sharpness);
    }
    return values;
}

// Indexed by (x + y) modulo the side.
Wave diagonalWave(int cycles, double phase, int sharpness) {
    return wave(cycles, phase, sharpness, 1.0);
}
// Indexed by (x − y) modulo the side.
Wave antidiagonalWave(int cycles, double phase, int sharpness) {
    return wave(cycles, phase, sharpness, 0.0);
}

// The picture made pixel by pixel: `shade` gets each pixel's place (x, y), its index in a noise
// field and the texture coordinates (u, v) of its centre.
template <class Shade>
QImage shaded(const Shade& shade) {
    QImage image(textureSide, textureSide, QImage::Format_RGB32);
    for (int y = 0; y < textureSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / textureSide;
        for (int x = 0; x < textureSide; ++x) {
            const size_t index = size_t(y) * textureSide + size_t(x);
            line[x] = pixel(shade(x, y, index, (x + 0.5) / textureSide, v));
        }
    }
    return image;
}

// Paints something `reach` pixels around `centre` (in pixels) once, plus once more on the far side of
// every edge it crosses, so that a decoration cut by one edge goes on at the opposite one.
void paintWrapped(QPointF centre, double reach, const std::function<void(QPointF)>& paint) {
    for (const int dy : {-textureSide, 0, textureSide}) {
        for (const int dx : {-textureSide, 0, textureSide}) {
            const QPointF at = centre + QPointF(dx, dy);
            if (at.x() + reach < 0 || at.x() - reach > textureSide || at.y() + reach < 0 ||
                at.y() - reach > textureSide) {
                continue;
            }
            paint(at);
        }
    }
}

QPointF inPixels(QPointF point) {
    return point * double(textureSide);
}

// Short thin strokes lying mostly along `angle`: fibres, specks and slubs.
void strokes(QPainter& painter, const SeamlessNoise& noise, int count, int salt, double angle, double spread,
             double minLength, double maxLength, double width, Rgb tone, double minAlpha, double maxAlpha) {
    const std::vector<QPointF> points = noise.scatter(count, salt);
    for (int i = 0; i < count; ++i) {
        const double length = minLength + (maxLength - minLength) * noise.random(i, 2, salt);
        const double turn = angle + spread * (noise.random(i, 3, salt) - 0.5);
        const double alpha = minAlpha + (maxAlpha - minAlpha) * noise.random(i, 4, salt);
        const QPointF half(std::cos(turn) * length / 2, std::sin(turn) * length / 2);
        painter.setPen(QPen(colour(tone, alpha), width, Qt::SolidLine, Qt::RoundCap));
        paintWrapped(inPixels(points[size_t(i)]), length / 2 + width,
                     [&](QPointF at) { painter.drawLine(at - half, at + half); });
    }
}

// Round dots of radii between `minRadius` and `maxRadius`.
void dots(QPainter& painter, const SeamlessNoise& noise, int count, int salt, double minRadius, double maxRadius,
          Rgb tone, double minAlpha, double maxAlpha) {
    painter.setPen(Qt::NoPen);
    const std::vector<QPointF> points = noise.scatter(count, salt);
    for (int i = 0; i < count; ++i) {
        const double radius = minRadius + (maxRadius - minRadius) * noise.random(i, 2, salt);
        const double alpha = minAlpha + (maxAlpha - minAlpha) * noise.random(i, 3, salt);
        painter.setBrush(colour(tone, alpha));
        paintWrapped(inPixels(points[size_t(i)]), radius, [&](QPointF at) { painter.drawEllipse(at, radius, radius); });
    }
}

// Soft round glows: `tone` at `alpha` in the middle, fading out to the rim.
void glows(QPainter& painter, const SeamlessNoise& noise, int count, int salt, double minRadius, double maxRadius,
           Rgb tone, double alpha) {
    painter.setPen(Qt::NoPen);
    const std::vector<QPointF> points = noise.scatter(count, salt);
    for (int i = 0; i < count; ++i) {
        const double radius = minRadius + (maxRadius - minRadius) * noise.random(i, 2, salt);
        paintWrapped(inPixels(points[size_t(i)]), radius, [&](QPointF at) {
            QRadialGradient glow(at, radius);
            glow.setColorAt(0, colour(tone, alpha));
            glow.setColorAt(0.35, colour(tone, alpha * 0.45));
            glow.setColorAt(1, colour(tone, 0));
            painter.setBrush(glow);
            painter.drawEllipse(at, radius, radius);
        });
    }
}

QImage kraft(const SeamlessNoise& noise) {
    const Rgb tan{0.77, 0.60, 0.42};
    const NoiseField cloud = noise.fractal(textureSide, 5, 5, 5, 10);
    const NoiseField fibres = noise.fractal(textureSide, 8, 64, 3, 20);
    QImage image = shaded([&](int x, int y, size_t i, double, double) {
        const double grain = noise.random(x, y, 30);
        return tan * (1 + 0.30 * (cloud.values[i] - 0.5) + 0.16 * (fibres.values[i] - 0.5) + 0.06 * (grain - 0.5));
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fibres lying mostly one way, a few pale and a few dark, and the dark specks of recycled pulp.
    strokes(painter, noise, 700, 40, 0.15, 1.4, 4, 14, 0.6, {0.92, 0.79, 0.62}, 0.25, 0.6);
    strokes(painter, noise, 450, 50, 0.15, 1.4, 3, 10, 0.5, {0.50, 0.36, 0.22}, 0.2, 0.5);
    dots(painter, noise, 380, 60, 0.4, 1.2, {0.27, 0.18, 0.10}, 0.4, 0.85);
    return image;
}

QImage acrylic(const SeamlessNoise& noise) {
    const Rgb pale{0.87, 0.92, 0.97};
    const Rgb cool{0.78, 0.86, 0.95};
    const Wave wide = diagonalWave(1, 0.8, 3);
    const Wave narrow = diagonalWave(3, 2.1, 6);
    const NoiseField frost = noise.fractal(textureSide, 128, 128, 2, 10);
    const NoiseField cloud = noise.fractal(textureSide, 3, 3, 3, 20);
    return shaded([&](int x, int y, size_t i, double, double) {
        const int d = (x + y) % textureSide;
        const double grain = noise.random(x, y, 30);
        const Rgb c =
            mix(mix(pale, Rgb{1, 1, 1}, 0.45 * wide[d] + 0.35 * narrow[d]), cool, 0.35 * (1 - cloud.values[i]));
        return c * (1 + 0.03 * (frost.values[i] - 0.5) + 0.025 * (grain - 0.5));
    });
}

QImage carton(const SeamlessNoise& noise) {
    const Rgb brown{0.66, 0.46, 0.27};
    const NoiseField wobble = noise.fractal(textureSide, 4, 4, 2, 10);
    const NoiseField fibres = noise.fractal(textureSide, 16, 128, 2, 20);
    const NoiseField cloud = noise.fractal(textureSide, 3, 3, 4, 30);
    QImage image = shaded([&](int x, int y, size_t i, double, double v) {
        // The flutes inside show through the liner as soft horizontal ridges.
        const double flutes = 0.5 + 0.5 * sineOfTurns(20 * v + 0.3 * wobble.values[i] + 0.25);
        const double grain = noise.random(x, y, 40);
        return brown * (1 + 0.07 * (flutes - 0.5) + 0.10 * (fibres.values[i] - 0.5) + 0.22 * (cloud.values[i] - 0.5) +
                        0.06 * (grain - 0.5));
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    dots(painter, noise, 120, 50, 0.4, 1.0, {0.30, 0.21, 0.12}, 0.3, 0.7);
    return image;
}

// Hue, saturation and value to colour, hue in turns.
Rgb fromHsv(double hue, double saturation, double value) {
    const double h = (hue - std::floor(hue)) * 6;
    const double c = value * saturation;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = value - c;
    Rgb rgb{0, 0, 0};
    switch (int(h) % 6) {
    case 0:
        rgb = {c, x, 0};
        break;
    case 1:
        rgb = {x, c, 0};
        break;
    case 2:
        rgb = {0, c, x};
        break;
    case 3:
        rgb = {0, x, c};
        break;
    case 4:
        rgb = {x, 0, c};
        break;
    default:
        rgb = {c, 0, x};
        break;
    }
    return rgb + Rgb{m, m, m};
}

QImage hologram(const SeamlessNoise& noise) {
    const NoiseField warp = noise.fractal(textureSide, 3, 3, 4, 10);
    const NoiseField ripple = noise.fractal(textureSide, 8, 8, 2, 20);
    return shaded([&](int, int, size_t i, double u, double v) {
        // The hue turns once along the diagonal: a whole turn meets itself again at every edge.
        const double hue = (u + v) + 0.9 * (warp.values[i] - 0.5) + 0.15 * (ripple.values[i] - 0.5);
        const double shine = power(0.5 + 0.5 * sineOfTurns(4 * (u + v) + 2 * warp.values[i]), 8);
        return mix(fromHsv(hue, 0.36, 0.98), Rgb{1, 1, 1}, 0.35 * shine);
    });
}

QImage leather(const SeamlessNoise& noise) {
    const Rgb brown{0.48, 0.29, 0.15};
    const Rgb crease{0.22, 0.12, 0.06};
    const CellField pebbles = noise.cells(textureSide, 72, 1);
    const NoiseField cloud = noise.fractal(textureSide, 4, 4, 4, 20);
    const NoiseField folds = noise.fractal(textureSide, 6, 6, 4, 30);
    const NoiseField depth = noise.fractal(textureSide, 8, 8, 3, 40);
    return shaded([&](int x, int y, size_t i, double, double) {
        // Pebbles: each cell domed, with a soft valley where it meets its neighbours; the valleys run
        // deeper in some places than in others.
        const double nearest = pebbles.nearest.values[i];
        const double valley = 1 - smoothstep(0.0, 0.3, pebbles.second.values[i] - nearest);
        const double dome = 1 - std::min(nearest, 0.8) / 0.8;
        // Long creases: the valleys where the folded noise crosses its middle.
        const double fold = power(1 - std::abs(2 * folds.values[i] - 1), 24);
        const double grain = noise.random(x, y, 50);
        const Rgb c = brown * (1 + 0.26 * (cloud.values[i] - 0.5) + 0.10 * (pebbles.cell.values[i] - 0.5) +
                               0.22 * (dome - 0.5) + 0.05 * (grain - 0.5));
        const double sink = valley * (0.15 + 0.6 * smoothstep(0.35, 0.65, depth.values[i]));
        return mix(c, crease, clamp01(sink + 0.4 * fold));
    });
}

QImage denim(const SeamlessNoise& noise) {
    const Rgb navy{0.13, 0.20, 0.37};
    const Rgb faded{0.36, 0.47, 0.66};
    const Rgb weft{0.80, 0.83, 0.88};
    // Twill: the blue warp rides over the white weft in ribs climbing to the right.
    const Wave ribs = antidiagonalWave(96, 0, 2);
    const NoiseField streaks = noise.fractal(textureSide, 64, 3, 3, 20);
    const NoiseField fade = noise.fractal(textureSide, 3, 3, 5, 30);
    QImage image = shaded([&](int x, int y, size_t i, double, double) {
        const double rib = ribs[(x - y + textureSide) % textureSide];
        const double thread = noise.random(x / 2, 0, 10);
        const double grain = noise.random(x, y, 40);
        const Rgb c =
            mix(navy, faded,
                clamp01(0.55 * (fade.values[i] - 0.35) + 0.5 * (streaks.values[i] - 0.5) + 0.18 * (thread - 0.5)));
        return mix(c, weft, 0.16 * rib) * (1 + 0.10 * (grain - 0.5));
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    strokes(painter, noise, 520, 50, std::numbers::pi / 2, 0.3, 2, 7, 0.8, weft, 0.25, 0.65);
    dots(painter, noise, 160, 60, 0.4, 0.9, {0.92, 0.94, 0.98}, 0.4, 0.8);
    return image;
}

QImage wood(const SeamlessNoise& noise) {
    const Rgb early{0.80, 0.58, 0.35};
    const Rgb late{0.55, 0.34, 0.17};
    const NoiseField bend = noise.fractal(textureSide, 2, 2, 3, 10);
    const NoiseField ripple = noise.fractal(textureSide, 4, 16, 2, 20);
    const NoiseField grain = noise.fractal(textureSide, 192, 4, 2, 30);
    const NoiseField tone = noise.fractal(textureSide, 3, 2, 3, 50);
    return shaded([&](int x, int y, size_t i, double u, double) {
        // Growth rings cut lengthwise: bands down the board, bent by the noise, each darkening slowly
        // through the year and ending in a thin late-wood edge. A whole number of bands per width
        // keeps them whole at the edges.
        const double t = 7 * u + 2.2 * (bend.values[i] - 0.5) + 0.08 * (ripple.values[i] - 0.5);
        const double ring = t - std::floor(t);
        const double year = ring * ring;
        const double edge = smoothstep(0.86, 0.96, ring) * (1 - smoothstep(0.96, 1.0, ring));
        const double pore = noise.random(x, y / 5, 40) > 0.97 ? 0.06 : 0;
        const Rgb c = mix(early, late, clamp01(0.45 * year + 0.45 * edge));
        return c * (1 + 0.16 * (grain.values[i] - 0.5) + 0.14 * (tone.values[i] - 0.5) - pore);
    });
}

QImage galaxy(const SeamlessNoise& noise) {
    const Rgb night{0.05, 0.02, 0.09};
    const Rgb magenta{0.82, 0.18, 0.62};
    const Rgb blue{0.18, 0.32, 0.92};
    const Rgb violet{0.38, 0.16, 0.62};
    const NoiseField pinkCloud = noise.fractal(textureSide, 3, 3, 6, 10);
    const NoiseField blueCloud = noise.fractal(textureSide, 3, 3, 6, 20);
    const NoiseField hazeCloud = noise.fractal(textureSide, 2, 2, 5, 30);
    const NoiseField dustCloud = noise.fractal(textureSide, 6, 6, 4, 40);
    QImage image = shaded([&](int x, int y, size_t i, double, double) {
        const double pink = smoothstep(0.45, 0.78, pinkCloud.values[i]);
        const double cyan = smoothstep(0.48, 0.80, blueCloud.values[i]);
        const double haze = smoothstep(0.35, 0.75, hazeCloud.values[i]);
        const double dust = smoothstep(0.5, 0.75, dustCloud.values[i]);
        const double grain = noise.random(x, y, 50);
        const Rgb c = mix(night, violet, 0.45 * haze) + magenta * (0.75 * pink * pink) + blue * (0.65 * cyan * cyan);
        return c * (1 - 0.45 * dust) * (1 + 0.06 * (grain - 0.5));
    });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    dots(painter, noise, 520, 60, 0.35, 0.9, {1, 1, 1}, 0.35, 1);
    glows(painter, noise, 26, 70, 4, 9, {0.92, 0.90, 1}, 0.95);
    dots(painter, noise, 26, 70, 0.9, 1.4, {1, 1, 1}, 1, 1); // the bright stars' own points
    return image;
}

QImage marble(const SeamlessNoise& noise) {
    const Rgb stone{0.95, 0.94, 0.92};
    const Rgb vein{0.50, 0.51, 0.54};
    const NoiseField turbulence = noise.fractal(textureSide, 3, 3, 6, 10);
    const NoiseField wander = noise.fractal(textureSide, 4, 4, 5, 20);
    const NoiseField cloud = noise.fractal(textureSide, 4, 4, 4, 30);
    return shaded([&](int, int, size_t i, double u, double v) {
        const double main = power(1 - std::abs(sineOfTurns(u + 2 * v + 10 / tau * turbulence.values[i])), 18);
        const double thin = power(1 - std::abs(sineOfTurns(3 * u - v + 8 / tau * wander.values[i])), 40);
        return mix(stone * (1 - 0.07 * (cloud.values[i] - 0.3)), vein, clamp01(0.75 * main + 0.45 * thin));
    });
}

QImage metal(const SeamlessNoise& noise) {
    const Rgb steel{0.33, 0.34, 0.36};
    const NoiseField streaks = noise.fractal(textureSide, 2, 256, 3, 10);
    const NoiseField hairlines = noise.fractal(textureSide, 16, 512, 1, 20);
    const NoiseField cloud = noise.fractal(textureSide, 3, 3, 3, 30);
    return shaded([&](int, int, size_t i, double u, double) {
        const double sheen = 0.5 + 0.5 * sineOfTurns(u + 0.4);
        return steel * (1 + 0.42 * (streaks.values[i] - 0.5) + 0.16 * (hairlines.values[i] - 0.5) +
                        0.16 * (sheen - 0.5) + 0.10 * (cloud.values[i] - 0.5));
    });
}

QImage jelly(const SeamlessNoise& noise) {
    const Rgb cyan{0.30, 0.82, 0.90};
    const Rgb deep{0.12, 0.60, 0.78};
    const NoiseField depth = noise.fractal(textureSide, 2, 2, 4, 10);
    QImage image = shaded(
        [&](int, int, size_t i, double, double) { return mix(cyan, deep, smoothstep(0.3, 0.75, depth.values[i])); });
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    glows(painter, noise, 7, 20, 50, 95, {1, 1, 1}, 0.42);
    // Bubbles: a faint fill, a bright rim and a spark of light at the upper left.
    const int count = 24;
    const std::vector<QPointF> points = noise.scatter(count, 30);
    for (int b = 0; b < count; ++b) {
        const double radius = 3 + 11 * std::pow(noise.random(b, 2, 30), 2);
        paintWrapped(inPixels(points[size_t(b)]), radius + 1, [&](QPointF at) {
            painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.6f), 1.2));
            painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.14f));
            painter.drawEllipse(at, radius, radius);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.85f));
            const double spark = std::max(0.8, radius * 0.28);
            painter.drawEllipse(at + QPointF(-radius * 0.38, -radius * 0.38), spark, spark);
        });
    }
    return image;
}

QImage linen(const SeamlessNoise& noise) {
    const Rgb beige{0.87, 0.81, 0.69};
    const Rgb shadow{0.62, 0.55, 0.43};
    constexpr int threads = 128;
    // Slubs thicken a thread here and there along its length.
    const NoiseField warpSlubs = noise.fractal(textureSide, threads, 8, 1, 20);
    const NoiseField weftSlubs = noise.fractal(textureSide, 8, threads, 1, 40);
    const NoiseField cloud = noise.fractal(textureSide, 4, 4, 4, 60);
    return shaded([&](int x, int y, size_t i, double u, double v) {
        const double across = u * threads;
        const double down = v * threads;
        const int column = int(across);
        const int row = int(down);
        // Plain weave, over one and under one: in each crossing the thread on top is seen, round across
        // its width and bulging where it rides over the other; each thread has its own shade.
        const bool warpOnTop = (column + row) % 2 == 0;
        const double width = sineOfTurns(0.5 * (warpOnTop ? across - column : down - row));
        const double length = sineOfTurns(0.5 * (warpOnTop ? down - row : across - column));
        const double shade = warpOnTop ? 0.6 * noise.random(column, 0, 10) + 0.4 * warpSlubs.values[i]
                                       : 0.6 * noise.random(row, 0, 30) + 0.4 * weftSlubs.values[i];
        const double light = std::sqrt(width) * (0.75 + 0.25 * length) * (0.8 + 0.4 * shade);
        const double grain = noise.random(x, y, 50);
        return mix(shadow, beige, clamp01(light)) * (1 + 0.08 * (cloud.values[i] - 0.5) + 0.04 * (grain - 0.5));
    });
}

struct Recipe {
    QString name;
    quint32 seed;
    QImage (*make)(const SeamlessNoise&);
};

const std::array<Recipe, 12>& recipes() {
    static const std::array<Recipe, 12> table{{
        {u"TextureKraft"_qs, 0x4b524654, kraft},
        {u"TextureAcrylic"_qs, 0x41435259, acrylic},
        {u"TextureCarton"_qs, 0x4341524e, carton},
        {u"TextureHologram"_qs, 0x484f4c4f, hologram},
        {u"TextureLeather"_qs, 0x4c454154, leather},
        {u"TextureDenim"_qs, 0x44454e49, denim},
        {u"TextureWood"_qs, 0x574f4f44, wood},
        {u"TextureGalaxy"_qs, 0x47414c41, galaxy},
        {u"TextureMarble"_qs, 0x4d415242, marble},
        {u"TextureMetal"_qs, 0x4d455441, metal},
        {u"TextureJelly"_qs, 0x4a454c4c, jelly},
        {u"TextureLinen"_qs, 0x4c494e45, linen},
    }};
    return table;
}

int indexOf(const QString& name) {
    const auto& table = recipes();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Recipe& r) { return r.name == name; });
    return found == table.end() ? -1 : int(found - table.begin());
}

} // namespace

const QStringList& names() {
    static const QStringList list = [] {
        QStringList all;
        for (const Recipe& recipe : recipes()) all.append(recipe.name);
        return all;
    }();
    return list;
}

QImage draw(const QString& name) {
    const int index = indexOf(name);
    if (index < 0) return {};
    const Recipe& recipe = recipes()[size_t(index)];
    return recipe.make(SeamlessNoise(recipe.seed));
}

QImage image(const QString& name) {
    struct Kept {
        std::once_flag made;
        QImage image;
    };
    // At most the twelve materials of 1 MiB each, kept for the run: drawing one costs more than a
    // frame, and the studio's canvas and the folder icons ask for them again and again.
    static std::array<Kept, 12> kept;
    const int index = indexOf(name);
    if (index < 0) return {};
    Kept& slot = kept[size_t(index)];
    std::call_once(slot.made, [&] { slot.image = draw(name); });
    return slot.image;
}

} // namespace kivo::TextureLibrary
