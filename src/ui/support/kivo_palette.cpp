#include "ui/support/kivo_palette.h"

namespace kivo {
namespace palette {
namespace {

QColor rgb(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

} // namespace

// Each colour is made once, on first use, and shared afterwards.
QColor accent() {
    static const QColor value = rgb(0.02, 0.43, 0.85);
    return value;
}
QColor violet() {
    static const QColor value = accent();
    return value;
}
QColor mint() {
    static const QColor value = rgb(0.80, 0.91, 1.00);
    return value;
}
QColor ink() {
    static const QColor value = rgb(0.08, 0.13, 0.22);
    return value;
}
QColor rose() {
    static const QColor value = rgb(1.00, 0.81, 0.87);
    return value;
}
QColor peach() {
    static const QColor value = rgb(1.00, 0.89, 0.58);
    return value;
}
QColor lime() {
    static const QColor value = rgb(0.86, 0.96, 0.67);
    return value;
}
QColor aqua() {
    static const QColor value = rgb(0.72, 0.93, 0.94);
    return value;
}
QColor canvas() {
    static const QColor value = rgb(0.96, 0.975, 0.99);
    return value;
}
QColor card() {
    static const QColor value = rgb(1, 1, 1);
    return value;
}
QColor primary() {
    static const QColor value = rgb(0, 0, 0, 0.85);
    return value;
}
QColor secondary() {
    static const QColor value = rgb(0, 0, 0, 0.5);
    return value;
}
QColor gray() {
    static const QColor value = rgb(0.557, 0.557, 0.576);
    return value;
}

} // namespace palette

QColor KivoPalette::withAlpha(const QColor& color, double alpha) {
    QColor result = color;
    result.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return result;
}

QColor CalmTone::color(Tone tone) {
    switch (tone) {
    case Rose:
        return palette::rose();
    case Apricot:
        return palette::peach();
    case Violet:
        // The tone named violet is the pale-blue mint, not the palette's violet.
        return palette::mint();
    case Sky:
        return QColor::fromRgbF(0.62f, 0.78f, 1.0f);
    case Neutral:
        break;
    }
    return palette::violet();
}

} // namespace kivo
