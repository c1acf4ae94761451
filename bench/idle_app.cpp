// What the program costs while it waits: the real program, started as a new user (empty home, data
// and settings folders) on the offscreen platform, left alone until its start-up has settled, then its
// processor time over 10 s as a share of one core (1 = a whole core). Twice: as it comes up, with its
// main window and the desktop mascot shown, and in the background with the desktop mascot switched
// off, where nothing of it is on screen.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr int measuredSeconds = 10;

// The process's user and system time so far, in seconds, threads that ended included.
std::optional<double> processorSeconds(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray line = file.readAll();
    // The command name, in parentheses, may hold spaces: the fields are counted after its end.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are the 14th and 15th fields of the whole line, the 12th and 13th after the name.
    if (fields.size() < 13) {
        return std::nullopt;
    }
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// The share of one core the process used over the next `ms` milliseconds.
std::optional<double> shareOver(qint64 pid, int ms) {
    const auto before = processorSeconds(pid);
    QThread::msleep(ms);
    const auto after = processorSeconds(pid);
    if (!before || !after) {
        return std::nullopt;
    }
    return (*after - *before) / (ms / 1000.0);
}

// Start-up (loading the interface, the first scan, the first frames) keeps a core busy; it has settled
// once two seconds in a row each cost less than half a core, and about the same. A minute at most:
// a program that never settles is measured as it is.
bool waitUntilSettled(qint64 pid) {
    QThread::msleep(3000);
    std::optional<double> last = shareOver(pid, 1000);
    for (int second = 0; last && second < 60; ++second) {
        const std::optional<double> now = shareOver(pid, 1000);
        if (!now) {
            return false;
        }
        if (*now < 0.5 && *last < 0.5 && std::abs(*now - *last) <= 0.01 + 0.2 * *last) {
            return true;
        }
        last = now;
    }
    return last.has_value();
}

struct Launch {
    QStringList arguments;
    bool desktopMascot = true;
};

// The program's share of one core once settled, or nothing when it could not be run.
std::optional<double> idleShare(const Launch& launch) {
    QTemporaryDir home;
    const QString root = home.path();
    for (const char* folder : {".config/Kivo", ".local/share", ".cache", "run"}) {
        QDir(root).mkpath(QLatin1String(folder));
    }
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!launch.desktopMascot) {
        QFile settings(root + QStringLiteral("/.config/Kivo/Kivo.conf"));
        if (!settings.open(QIODevice::WriteOnly) ||
            settings.write("[General]\nkivo_desktop_companion_enabled=false\n") < 0) {
            return std::nullopt;
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No desktop to ask about settings or keys: the program waits for nobody.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QSG_RHI_BACKEND"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(KIVO_PROGRAM), launch.arguments);
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", KIVO_PROGRAM);
        return std::nullopt;
    }
    std::optional<double> share;
    if (waitUntilSettled(program.processId())) {
        share = shareOver(program.processId(), measuredSeconds * 1000);
    }
    if (!share) {
        std::fprintf(stderr, "%s ended before it was measured\n", KIVO_PROGRAM);
    }
    program.terminate();
    if (!program.waitForFinished(10'000)) {
        program.kill();
        program.waitForFinished();
    }
    return share;
}

} // namespace

int main() {
    const std::optional<double> window = idleShare({});
    const std::optional<double> tray = idleShare({{QStringLiteral("--background")}, false});
    if (!window || !tray) {
        return 1;
    }
    std::printf("idle_window_share: %.4f\n", *window);
    std::printf("idle_tray_share: %.4f\n", *tray);
    return 0;
}
