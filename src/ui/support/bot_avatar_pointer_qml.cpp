/*
 * Passes each call from QML on to the one shared pointer tracker, so this object keeps no position
 * of its own.
 */
#include "ui/support/bot_avatar_pointer_qml.h"

#include "render/mascot/bot_avatar_pointer.h"

namespace kivo {

void BotAvatarPointerQml::report(QPointF point) const {
    BotAvatarPointer::shared().report(point);
}

void BotAvatarPointerQml::startTracking() const {
    BotAvatarPointer::shared().startTracking();
}

QVariant BotAvatarPointerQml::location() const {
    const auto location = BotAvatarPointer::shared().location();
    // An empty QVariant is what QML sees as undefined.
    return location ? QVariant(*location) : QVariant();
}

} // namespace kivo

#include "moc_bot_avatar_pointer_qml.cpp"
