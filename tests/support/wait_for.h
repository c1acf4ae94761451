#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>

namespace kivo::testing {

// Runs the event loop until `done` or twenty seconds have passed (a real engine or a drawing thread
// on a busy machine); answers `done`.
template <typename Done>
bool waitFor(Done done) {
    const QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Runs the event loop until `interval` has passed as a precise timer started now measures it. Qt fires
// timers in the order they fall due, so when this returns every timer that was running and due by
// then has fired, however late a busy machine got to it (a coarse one may fall due a twentieth of its
// interval late): a negative checked afterwards holds for each of them. Deferred deletions are done as
// they come.
inline void letTimersRun(std::chrono::milliseconds interval) {
    bool passed = false;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit, &QTimer::timeout, [&passed] { passed = true; });
    limit.start(interval);
    while (!passed) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace kivo::testing
