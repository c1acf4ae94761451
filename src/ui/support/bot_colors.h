#pragma once

#include "render/mascot/bot_color.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kivo {

// An avatar's colour as views hand it on, or none (`valid` false): the text it was read from was no
// colour, and the avatar keeps its own.
class BotColorValue {
    Q_GADGET
    QML_VALUE_TYPE(botColor)
    QML_UNCREATABLE("Colours come from BotColors and MascotLooks.")
    Q_PROPERTY(bool valid READ valid)

public:
    BotColorValue() = default;
    explicit BotColorValue(std::optional<BotColor> given) : color(std::move(given)) {}

    bool valid() const { return color.has_value(); }

    bool operator==(const BotColorValue&) const = default;

    std::optional<BotColor> color;
};

// Colour texts made into the avatar's colour values once, where a caller reads them.
class BotColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The colour of "#rrggbb", "rgb(…)", "hsl(…)" …, or none when the text is no colour.
    Q_INVOKABLE kivo::BotColorValue parse(const QString& text) const;
    // The same colour as the screen shows it, or an invalid colour when the text is no colour.
    Q_INVOKABLE QColor display(const QString& text) const;
};

} // namespace kivo
