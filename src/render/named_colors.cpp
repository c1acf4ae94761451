/*
 * Maps each named colour to one fixed opaque value; the overload with an opacity looks the name up
 * through the same switch and then replaces only the alpha.
 */
#include "render/named_colors.h"

namespace kivo::NamedColors {

QColor color(Name name) {
    switch (name) {
    case Name::pink:
        return QColor::fromRgbF(1.0f, 0.18f, 0.33f);
    case Name::orange:
        return QColor::fromRgbF(1.0f, 0.58f, 0.0f);
    case Name::mint:
        return QColor::fromRgbF(0.0f, 0.78f, 0.75f);
    case Name::blue:
        return QColor::fromRgbF(0.0f, 0.48f, 1.0f);
    case Name::grey:
        return QColor::fromRgbF(0.55f, 0.55f, 0.57f);
    case Name::red:
        return QColor::fromRgbF(1.0f, 0.23f, 0.19f);
    case Name::yellow:
        return QColor::fromRgbF(1.0f, 0.8f, 0.0f);
    }
    // Every enumerator returns above, so only a value cast from outside the enum gets here.
    return Qt::black;
}

QColor color(Name name, double opacity) {
    QColor result = color(name);
    result.setAlphaF(float(opacity));
    return result;
}

} // namespace kivo::NamedColors
