#include "render/mascot/bot_avatar_pointer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace kivo {

BotAvatarPointer& BotAvatarPointer::shared() {
    static auto* pointer = [] {
        auto* made = new BotAvatarPointer;
        made->startTracking();
        return made;
    }();
    return *pointer;
}

void BotAvatarPointer::report(QPointF point) {
    location_ = point;
    Q_EMIT locationChanged();
}

void BotAvatarPointer::startTracking() {
    auto* app = QCoreApplication::instance();
    if (tracking_ || !app) return;
    app->installEventFilter(this);
    tracking_ = true;
}

bool BotAvatarPointer::eventFilter(QObject* watched, QEvent* event) {
    // A window sees a move first and hands it on to its items, so the window is where the position is
    // in window coordinates; moves with a button held are the drags.
    if (event->type() == QEvent::MouseMove && watched->isWindowType())
        report(static_cast<QMouseEvent*>(event)->position());
    return false;
}

} // namespace kivo

#include "moc_bot_avatar_pointer.cpp"
