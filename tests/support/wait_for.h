#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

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

} // namespace kivo::testing
