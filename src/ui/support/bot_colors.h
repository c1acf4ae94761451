#pragma once

#include "render/mascot/bot_color.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// Colour texts made into the avatar's colour values once, where a caller reads them.
class BotColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The colour of "#rrggbb", "rgb(…)", "hsl(…)" …, or undefined when the text is no colour.
    Q_INVOKABLE QVariant parse(const QString& text) const;
    // The same colour as the screen shows it, or an invalid colour when the text is no colour.
    Q_INVOKABLE QColor display(const QString& text) const;
};

} // namespace kivo

Q_DECLARE_METATYPE(kivo::BotColor)
