#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// A colour from its sRGB components in 0…1, as the design gives them.
inline QColor rgb(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

// The fixed colours of the interface, all sRGB and opaque; the app keeps the light appearance.
// In C++ so the tools that draw outside QML (the preview's canvas) share them. Made once, on first
// use, by whichever thread asks first.
struct Palette {
    QColor accent;
    // Same value as accent: the page tint, the neutral tone and the card outline.
    QColor violet;
    // A pale blue, not green: the header badge's tile and the tone named violet.
    QColor mint;
    QColor ink;
    QColor rose;
    QColor peach;
    QColor lime;
    QColor aqua;
    QColor canvas;
    QColor card;
    // The accent a shade darker, for its text on the accent's own pale fills (the soft button's),
    // where the accent itself reads below 4.5:1.
    QColor accentText;
    // The desktop's own text colours, gray and red (problems) on a light background.
    QColor primary;
    QColor secondary;
    QColor gray;
    QColor red;
    // The desktop's green (done) and orange (a warning) on a light background.
    QColor green;
    QColor orange;

    static const Palette& colours();
};

// KivoPalette in views.
class KivoPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor mint READ mint CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor peach READ peach CONSTANT)
    Q_PROPERTY(QColor lime READ lime CONSTANT)
    Q_PROPERTY(QColor aqua READ aqua CONSTANT)
    Q_PROPERTY(QColor canvas READ canvas CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor accentText READ accentText CONSTANT)
    // The palette gradient runs from mint (top-leading) to aqua (bottom-trailing): KivoGradientFill.
    Q_PROPERTY(QColor gradientStart READ mint CONSTANT)
    Q_PROPERTY(QColor gradientEnd READ aqua CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor gray READ gray CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)

public:
    using QObject::QObject;
    QColor accent() const { return Palette::colours().accent; }
    QColor violet() const { return Palette::colours().violet; }
    QColor mint() const { return Palette::colours().mint; }
    QColor ink() const { return Palette::colours().ink; }
    QColor rose() const { return Palette::colours().rose; }
    QColor peach() const { return Palette::colours().peach; }
    QColor lime() const { return Palette::colours().lime; }
    QColor aqua() const { return Palette::colours().aqua; }
    QColor canvas() const { return Palette::colours().canvas; }
    QColor card() const { return Palette::colours().card; }
    QColor accentText() const { return Palette::colours().accentText; }
    QColor primary() const { return Palette::colours().primary; }
    QColor secondary() const { return Palette::colours().secondary; }
    QColor gray() const { return Palette::colours().gray; }
    QColor red() const { return Palette::colours().red; }
    QColor green() const { return Palette::colours().green; }
    QColor orange() const { return Palette::colours().orange; }

    Q_INVOKABLE static QColor withAlpha(const QColor& color, double alpha);
};

// The five tones of cards and pills.
class CalmTone : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone { Neutral, Rose, Apricot, Violet, Sky };
    Q_ENUM(Tone)

    using QObject::QObject;
    Q_INVOKABLE static QColor color(kivo::CalmTone::Tone tone);
};

} // namespace kivo
