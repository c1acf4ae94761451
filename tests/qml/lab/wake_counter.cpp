#include "wake_counter.h"

#include <QCoreApplication>
#include <QEvent>

namespace kivo::testing {

// A filter on the application sees the events of every object of the interface thread.
WakeCounter::WakeCounter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

WakeCounter::~WakeCounter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WakeCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Timer) {
        ++timerEvents_;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kivo::testing
