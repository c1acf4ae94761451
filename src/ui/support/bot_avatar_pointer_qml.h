#pragma once

#include <QObject>
#include <QPointF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The pointer tracker for views that see a hover; the same tracker the avatars read.
class BotAvatarPointerQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BotAvatarPointer)
    QML_SINGLETON

public:
    using QObject::QObject;
    // A position in the reporting item's window coordinates (an item's mapToItem(null, …)).
    Q_INVOKABLE void report(QPointF point) const;
    Q_INVOKABLE void startTracking() const;
    // The last position reported or tracked, or undefined before the first.
    Q_INVOKABLE QVariant location() const;
};

} // namespace kivo
