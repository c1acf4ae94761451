// How long the program takes from the exec of its process until the user can work on its sorting
// page, over a watched folder of 5,000 waiting files and a project home of 200 projects: the real
// program on a display of its own (Xvfb), until the first frame that shows the top card at rest and
// taking input (shown whole, not faded or scaled by an entrance, not held while the engine works).
// Beside it, the first frame of a bare Qt Quick window of the same size (bare_quick_window), the
// least any Qt Quick program does before the user can work in it. A probe loaded into each process
// (usable_probe) tells the moment. Started in turns, each from a cold process over the same folders;
// the medians of each and the median of the paired ratios.

#include "shared/median.h"
#include "shared/prepared_home.h"
#include "shared/virtual_display.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using namespace kivo;

constexpr int waitingFiles = 5'000;
constexpr int rounds = 9;
// A start that takes longer has failed.
constexpr int patienceMs = 60'000;

qint64 monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Milliseconds from the exec of `program` until the probe in it told that it could be used; none
// when it never did.
std::optional<double> usableAfterMs(const QString& program, QProcessEnvironment environment, const QString& item) {
    QTemporaryDir folder;
    const QString told = folder.filePath(QStringLiteral("usable"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KIVO_USABLE_PROBE));
    environment.insert(QStringLiteral("KIVO_PROBE_OUTPUT"), told);
    if (!item.isEmpty()) {
        environment.insert(QStringLiteral("KIVO_PROBE_ITEM"), item);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = monotonicNs();
    process.start(program, {});
    std::optional<double> ms;
    if (process.waitForStarted()) {
        while (!ms && process.state() == QProcess::Running && monotonicNs() - started < patienceMs * 1'000'000LL) {
            QThread::msleep(2);
            QFile file(told);
            if (file.open(QIODevice::ReadOnly)) {
                bool read = false;
                const qint64 usable = file.readAll().trimmed().toLongLong(&read);
                if (read) {
                    ms = double(usable - started) / 1e6;
                }
            }
        }
    }
    process.terminate();
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
    }
    if (!ms) {
        std::fprintf(stderr, "%s did not become usable\n", qPrintable(program));
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    // The user's pictures are drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    const QString root = home.path();
    bench::makeDesktopFolders(root);
    if (!bench::prepareUser(root, waitingFiles)) {
        return 1;
    }
    const bench::VirtualDisplay display(170);
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }

    const QProcessEnvironment environment = bench::programEnvironment(root, display.name());

    // The card's stack is what a drag takes and what the engine's work holds.
    const auto startKivo = [&] {
        return usableAfterMs(QStringLiteral(KIVO_PROGRAM), environment, QStringLiteral("cardStack"));
    };
    const auto startBare = [&] { return usableAfterMs(QStringLiteral(KIVO_BARE_WINDOW), environment, {}); };

    // One start of each first, which only warms the caches.
    if (!startBare() || !startKivo()) {
        return 1;
    }
    std::vector<double> bare;
    std::vector<double> kivo;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        // Which goes first alternates, so that a drift of the machine's speed weighs on both.
        const bool bareFirst = round % 2 == 0;
        const std::optional<double> first = bareFirst ? startBare() : startKivo();
        const std::optional<double> second = bareFirst ? startKivo() : startBare();
        if (!first || !second) {
            return 1;
        }
        const double bareMs = bareFirst ? *first : *second;
        const double kivoMs = bareFirst ? *second : *first;
        std::fprintf(stderr, "round %d: bare window %.0f ms, sorting page %.0f ms\n", round + 1, bareMs, kivoMs);
        bare.push_back(bareMs);
        kivo.push_back(kivoMs);
        ratios.push_back(kivoMs / bareMs);
    }
    std::printf("start_bare_window_ms: %.0f\n", median(bare));
    std::printf("start_sorting_5k_ms: %.0f\n", median(kivo));
    std::printf("start_sorting_5k_vs_bare_window: %.2f\n", median(ratios));
    return 0;
}
