#pragma once

#include "ui/support/bot_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The mascot's look rules for KivoMascot. Each takes the stored preferences as arguments, so a
// binding that passes UserDefaults' properties is reevaluated whenever one of them is written.
class MascotLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool isClassic(const QString& storedType) const;
    Q_INVOKABLE bool shows2D(const QString& storedType, bool use3D, bool force2D) const;
    // The shape's raw value; `customType` is a shape's raw value, or undefined for none.
    Q_INVOKABLE QString activeType(const QString& storedType, const QVariant& customType) const;
    // A colour value as the avatar takes it.
    Q_INVOKABLE kivo::BotColorValue color(const QString& storedType, const QString& customColor) const;
    Q_INVOKABLE QString shading(const QString& stored) const;
    // `mood` is one of KivoMascot.Mood.
    Q_INVOKABLE QString state(int mood) const;
    // The id of the companion a stored id shows.
    Q_INVOKABLE QString activeBuddyId(const QString& storedType) const;
    Q_INVOKABLE QString colorWellText(const QColor& picked) const;
};

} // namespace kivo
