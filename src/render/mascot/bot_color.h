#pragma once

// The mascot's colour value: red, green and blue on a 0…255 scale, never clamped, so that shades
// computed from it stay exact until they are drawn. Every colour enters as text (a preset, a
// companion's colour, the user's hand-editable custom colour) or from the colour well.

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace kivo {

// Red, green and blue on 0…255, or hue, saturation and lightness on 0…1, by context.
using ColorTriple = std::array<double, 3>;

struct BotColor {
    // Hue in degrees, saturation and lightness in percent, each rounded to one decimal.
    struct HSL {
        double h = 0;
        double s = 0;
        double l = 0;

        bool operator==(const HSL&) const = default;
    };

    double r = 0;
    double g = 0;
    double b = 0;
    // The rounded numbers a shade or a blend was made from; absent on colours read from text or
    // given as components. It takes part in equality: the palette's caches key on it.
    std::optional<HSL> hsl;

    BotColor() = default;
    BotColor(double red, double green, double blue) : r(red), g(green), b(blue) {}
    // From the colour well. An invalid colour is one that has no sRGB form: it reads as mid grey.
    explicit BotColor(const QColor& platform);

    // Text in the grammar of parseColor, or none; never carries hsl.
    static std::optional<BotColor> fromText(const QString& text);

    static const BotColor& darkInk();  // #1E1A33
    static const BotColor& lightInk(); // #F7F5F2

    QColor color() const;
    QColor withAlpha(double opacity) const;
    // Relative luminance (WCAG 2.0); decides the face's ink.
    double luminance() const;
    // Linear-light red, green and blue (sRGB transfer); feeds the lit shading.
    ColorTriple linear() const;
    const BotColor& autoInk() const;
    // Moves lightness by dl and saturation by ds (fractions of 1); darker shades also grow more saturated.
    BotColor shade(double dl, double ds) const;
    HSL hslNums() const;
    // Blends the HSL numbers towards another colour's; hue as a plain number, not around the circle.
    BotColor mix(const BotColor& other, double t) const;

    bool operator==(const BotColor&) const = default;
};

// "#rgb" / "#rrggbb", "rgb(r, g, b…" and "hsl(h, s%, l%…" (also rgba/hsla, any letter case, spaces
// around the text ignored) to red, green and blue; anything else, or a colour whose components are
// not finite, is none.
std::optional<ColorTriple> parseColor(const QString& text);
// Hue, saturation, lightness on 0…1 (hue as a fraction of a turn) to red, green, blue on 0…255.
ColorTriple hslToRgb(double h, double s, double l);
// Red, green, blue on 0…255 to hue, saturation, lightness on 0…1.
ColorTriple rgbToHsl(double r, double g, double b);

size_t qHash(const BotColor& color, size_t seed = 0) noexcept;

} // namespace kivo

template <>
struct std::hash<kivo::BotColor> {
    size_t operator()(const kivo::BotColor& color) const noexcept { return kivo::qHash(color); }
};
