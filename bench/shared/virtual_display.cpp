/*
 * Starts an Xvfb server on the first free display number of 60 and keeps it running for the
 * object's lifetime, so the object must outlive the programs shown on it. The name is set only
 * once the server's socket exists.
 */
#include "shared/virtual_display.h"

#include <QFileInfo>
#include <QThread>

namespace kivo::bench {

VirtualDisplay::VirtualDisplay(int firstNumber) {
    for (int number = firstNumber; number < firstNumber + 60; ++number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
            continue;
        }
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted()) {
            return;
        }
        // Waits up to 100 × 50 ms, about 5 s; a server that exits early ends the wait and the next
        // number is tried.
        for (int wait = 0; wait < 100 && server_.state() == QProcess::Running; ++wait) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                name_ = QStringLiteral(":%1").arg(number);
                return;
            }
            QThread::msleep(50);
        }
        // The same QProcess can start again only after the old server has ended.
        server_.kill();
        server_.waitForFinished();
    }
}

VirtualDisplay::~VirtualDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished();
    }
}

} // namespace kivo::bench
