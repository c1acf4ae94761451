#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <functional>

namespace kivo::testing {

// The environment the program is started in: the test's own, without a display, drawn in software.
// Qt keeps some of its memory to the end; what these tests look at is how the program runs and ends.
inline QProcessEnvironment programEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return environment;
}

// The program itself, started in `environment`; killed when still running at the end.
class Launch {
public:
    explicit Launch(const QProcessEnvironment& environment) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(KIVO_PROGRAM), {});
    }
    ~Launch() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Whether `condition` came true within `milliseconds`, looked at every 50.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

} // namespace kivo::testing
