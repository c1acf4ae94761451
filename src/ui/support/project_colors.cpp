#include "ui/support/project_colors.h"

#include "ui/support/kivo_palette.h"

#include <array>
#include <cmath>
#include <utility>

namespace kivo::ProjectColors {

namespace {

const QColor& defaultBlue() {
    static const QColor colour = rgb(0.23, 0.53, 0.94);
    return colour;
}

// `color` moved towards `target` by `fraction`, c·(1−f) + target·f for each sRGB channel; the
// colour's own opacity stays.
QColor blended(const QColor& color, const QColor& target, double fraction) {
    const QColor from = color.toRgb();
    const auto mix = [fraction](float a, float b) { return float(a * (1 - fraction) + b * fraction); };
    return QColor::fromRgbF(mix(from.redF(), target.redF()), mix(from.greenF(), target.greenF()),
                            mix(from.blueF(), target.blueF()), from.alphaF());
}

// Exactly six hexadecimal digits after the "#". Read digit by digit: QString::toUInt would also take
// a "0x" prefix, a sign or spaces.
std::optional<QColor> hexColour(const QString& value) {
    if (value.size() != 7 || !value.startsWith(u'#')) {
        return std::nullopt;
    }
    unsigned number = 0;
    for (const QChar digit : QStringView(value).mid(1)) {
        const char16_t c = digit.unicode();
        const int nibble = c >= u'0' && c <= u'9'   ? c - u'0'
                           : c >= u'a' && c <= u'f' ? c - u'a' + 10
                           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                    : -1;
        if (nibble < 0) {
            return std::nullopt;
        }
        number = number * 16 + unsigned(nibble);
    }
    return rgb(((number >> 16) & 0xFF) / 255.0, ((number >> 8) & 0xFF) / 255.0, (number & 0xFF) / 255.0);
}

} // namespace

QColor display(const std::optional<QString>& value) {
    if (!value) {
        return defaultBlue();
    }
    if (const auto hex = hexColour(*value)) {
        return *hex;
    }
    static const std::array<std::pair<const char*, QColor>, 5> names{{
        {"mint", rgb(0.21, 0.76, 0.55)},
        {"violet", rgb(0.72, 0.62, 0.86)},
        {"peach", rgb(1.0, 0.71, 0.05)},
        {"pink", rgb(1.0, 0.35, 0.36)},
        {"green", rgb(0.67, 0.81, 0.30)},
    }};
    for (const auto& [name, colour] : names) {
        if (*value == QLatin1String(name)) {
            return colour;
        }
    }
    return defaultBlue();
}

QColor labelColor(const QColor& color) {
    if (!color.isValid()) {
        return Qt::black;
    }
    const QColor srgb = color.toRgb();
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(srgb.redF()) + 0.7152 * linear(srgb.greenF()) + 0.0722 * linear(srgb.blueF());
    // Black at 88 %, held in the eight bits a view stores a colour in, so both sides compare equal.
    return luminance < 0.179 ? QColor(Qt::white) : QColor(0, 0, 0, qRound(0.88 * 255));
}

QColor chipEdge(const QColor& color) {
    return blended(color, Qt::black, 0.5);
}

QColor chipFill(const QColor& color, bool selected) {
    return blended(color, Qt::white, selected ? 0.55 : 0.82);
}

} // namespace kivo::ProjectColors

#include "moc_project_colors.cpp"
