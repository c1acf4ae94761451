/*
 * Reads colour text into red, green and blue, and derives shades, blends and luminances from them.
 * Shades and blends take one route: the colour becomes hue, saturation and lightness, these are
 * changed and rounded to one decimal, and fromHslNumbers turns them back into components. It keeps
 * the rounded numbers beside the components, so a later blend starts from them instead of
 * converting again. The conversion functions work in fractions of 1, the stored numbers in degrees
 * and percent, hence the factors of 360 and 100 between them.
 */
#include "render/mascot/bot_color.h"

#include <QHashFunctions>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// One decimal, halves away from zero: the precision the palette's caches key on.
double roundTenth(double value) {
    return std::round(value * 10) / 10;
}

// A capture is digits and points; two points or a lone point read as 0. So does a capture too long to
// be finite: the custom colour is hand-editable, and an infinity would turn into NaN shades that end
// up converted to integers while drawing.
double readNumber(QStringView capture) {
    bool ok = false;
    const double value = capture.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Anchored at the start only: an alpha, a closing parenthesis or anything else may follow.
QRegularExpression compiled(const char* pattern) {
    QRegularExpression expression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption |
                                                                    QRegularExpression::UseUnicodePropertiesOption);
    // Compiled here, once, so that later matches from any thread only read it.
    expression.optimize();
    return expression;
}

std::optional<ColorTriple> parseComponents(const QString& text) {
    static const QRegularExpression hueForm = compiled(R"(^hsla?\(\s*([\d.]+)(?:deg)?[,\s]+([\d.]+)%[,\s]+([\d.]+)%)");
    static const QRegularExpression hexForm = compiled("^#([0-9a-f]{3}|[0-9a-f]{6})$");
    static const QRegularExpression decimalForm = compiled(R"(^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+))");

    if (const auto match = hueForm.match(text); match.hasMatch()) {
        return hslToRgb(readNumber(match.capturedView(1)) / 360, readNumber(match.capturedView(2)) / 100,
                        readNumber(match.capturedView(3)) / 100);
    }
    if (const auto match = hexForm.match(text); match.hasMatch()) {
        QString digits = match.captured(1);
        // Each short digit is doubled, so "1af" becomes "11aaff" and both lengths share the
        // extraction below.
        if (digits.size() == 3) {
            const QChar wide[] = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
            digits = QString(wide, 6);
        }
        const uint value = digits.toUInt(nullptr, 16);
        return ColorTriple{double((value >> 16) & 255), double((value >> 8) & 255), double(value & 255)};
    }
    if (const auto match = decimalForm.match(text); match.hasMatch()) {
        return ColorTriple{readNumber(match.capturedView(1)), readNumber(match.capturedView(2)),
                           readNumber(match.capturedView(3))};
    }
    return std::nullopt;
}

// The threshold is a parameter because luminance and linear use slightly different ones.
// Components below 0 take the straight branch, so pow is not given a negative base.
double linearise(double component, double threshold) {
    const double c = component / 255;
    return c <= threshold ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

BotColor fromHslNumbers(const BotColor::HSL& numbers) {
    const auto [r, g, b] = hslToRgb(numbers.h / 360, numbers.s / 100, numbers.l / 100);
    BotColor color(r, g, b);
    color.hsl = numbers;
    return color;
}

} // namespace

std::optional<ColorTriple> parseColor(const QString& text) {
    const auto components = parseComponents(text.trimmed());
    // Finite captures can still overflow: huge saturation and lightness in the hue form give
    // infinite and NaN components, which no caller could draw.
    if (components && !std::ranges::all_of(*components, [](double c) { return std::isfinite(c); })) return std::nullopt;
    return components;
}

ColorTriple hslToRgb(double h, double s, double l) {
    if (s == 0) return {l * 255, l * 255, l * 255};
    // q and p are the highest and lowest channel values for ordinary input. For h = 210/360, s =
    // 0.5, l = 0.4, q is 0.6 and p is 0.2; the channels come out as 0.2, 0.4 and 0.6, which is 51,
    // 102, 153.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const auto channel = [&](double t) {
        // fmod keeps the sign of its argument, so 1 is added before the second one: −1/3 becomes
        // 2/3. Hues beyond a full turn wrap here too.
        t = std::fmod(std::fmod(t, 1.0) + 1, 1.0);
        double value = p;
        if (t < 1.0 / 6)
            value = p + (q - p) * 6 * t;
        else if (t < 1.0 / 2)
            value = q;
        else if (t < 2.0 / 3)
            value = p + (q - p) * (2.0 / 3 - t) * 6;
        return value * 255;
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

ColorTriple rgbToHsl(double r, double g, double b) {
    r /= 255;
    g /= 255;
    b /= 255;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    // A grey has no hue, and its zero spread would be a divisor below.
    if (max == min) return {0, 0, l};
    const double d = max - min;
    const double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h = 0;
    // The hue is counted in sixths of a turn from the strongest channel. Adding 6 when green is
    // below blue keeps it from going negative: 255, 0, 51 gives −0.2 + 6 = 5.8, or 348 degrees.
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return {h / 6, s, l};
}

BotColor::BotColor(const QColor& platform) : r(128), g(128), b(128) {
    if (!platform.isValid()) return;
    // Colours held in another model are converted first; the float getters then avoid rounding to
    // whole 8-bit steps.
    const QColor rgb = platform.toRgb();
    r = double(rgb.redF()) * 255;
    g = double(rgb.greenF()) * 255;
    b = double(rgb.blueF()) * 255;
}

std::optional<BotColor> BotColor::fromText(const QString& text) {
    const auto components = parseColor(text);
    if (!components) return std::nullopt;
    return BotColor((*components)[0], (*components)[1], (*components)[2]);
}

const BotColor& BotColor::darkInk() {
    // The literal matches the six-digit form, so the optional is filled and can be dereferenced
    // unchecked.
    static const BotColor ink = *fromText(QStringLiteral("#1E1A33"));
    return ink;
}

const BotColor& BotColor::lightInk() {
    static const BotColor ink = *fromText(QStringLiteral("#F7F5F2"));
    return ink;
}

QColor BotColor::color() const {
    return QColor::fromRgbF(float(r / 255), float(g / 255), float(b / 255), 1.0f);
}

QColor BotColor::withAlpha(double opacity) const {
    QColor result = color();
    result.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return result;
}

double BotColor::luminance() const {
    constexpr double threshold = 0.03928;
    return 0.2126 * linearise(r, threshold) + 0.7152 * linearise(g, threshold) + 0.0722 * linearise(b, threshold);
}

ColorTriple BotColor::linear() const {
    constexpr double threshold = 0.04045;
    return {linearise(r, threshold), linearise(g, threshold), linearise(b, threshold)};
}

const BotColor& BotColor::autoInk() const {
    return luminance() < 0.13 ? lightInk() : darkInk();
}

BotColor BotColor::shade(double dl, double ds) const {
    const auto [h, s, l] = rgbToHsl(r, g, b);
    double saturation = s + ds;
    // Darkening adds a quarter of the lightness drop to the saturation: dl = −0.3 with ds = 0.05
    // raises it by 0.125 in total, before the clamp.
    if (dl < 0) saturation += 0.25 * std::abs(dl);
    saturation = std::clamp(saturation, 0.0, 1.0);
    const double lightness = std::clamp(l + dl, 0.0, 1.0);
    // Rounding can lift a hue of 359.96 to 360, which hslToRgb wraps back to red.
    return fromHslNumbers({roundTenth(h * 360), roundTenth(saturation * 100), roundTenth(lightness * 100)});
}

BotColor::HSL BotColor::hslNums() const {
    // Every result of shade carries its numbers, so a colour without them gets its own from a zero
    // shift.
    return hsl ? *hsl : *shade(0, 0).hsl;
}

// t is not clamped. Halfway between hues 350 and 10 lies 180, not 0, because the hues are blended
// as plain numbers.
BotColor BotColor::mix(const BotColor& other, double t) const {
    const HSL from = hslNums();
    const HSL to = other.hslNums();
    return fromHslNumbers({roundTenth(from.h + t * (to.h - from.h)), roundTenth(from.s + t * (to.s - from.s)),
                           roundTenth(from.l + t * (to.l - from.l))});
}

size_t qHash(const BotColor& color, size_t seed) noexcept {
    // Equality compares the optional numbers as well, so the flag and the numbers go into the hash
    // to keep a plain colour apart from a shade with the same components.
    if (!color.hsl) return qHashMulti(seed, color.r, color.g, color.b, false);
    return qHashMulti(seed, color.r, color.g, color.b, true, color.hsl->h, color.hsl->s, color.hsl->l);
}

} // namespace kivo
