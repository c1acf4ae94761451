// The live avatars on the real clock, in a real window (offscreen, software scene graph): how fast the
// shared clock ticks with one subscriber, that it is silent once nobody animates, how many frames a
// window with six animating avatars presents per second, and what share of the interface thread the
// ticks and the avatars' painting take. The Google Benchmark part times one simulation step of six
// animators, the share of a tick that is not painting.

#include "render/mascot/bot_avatar_animator.h"
#include "render/mascot/bot_avatar_clock.h"
#include "ui/support/ui_setup.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

namespace {

using namespace kivo;

constexpr std::array sizes{74.0, 76.0, 78.0, 86.0, 105.0, 128.0};

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double clockHz() {
    BotAvatarClock& clock = BotAvatarClock::shared();
    const qint64 start = clock.frame();
    int subscriber = 0;
    clock.subscribe(&subscriber, [](double) {});
    runFor(3000);
    clock.unsubscribe(&subscriber);
    return double(clock.frame() - start) / 3;
}

qint64 idleTicks() {
    BotAvatarClock& clock = BotAvatarClock::shared();
    const qint64 start = clock.frame();
    runFor(1000);
    return clock.frame() - start;
}

// Measures the interface thread's time in clock ticks (from the timer's event to the announced
// frame) and in the window's polish, where each avatar paints its frame (from the update request to
// the moment animations are done, just before the scene graph synchronises).
class BusyMeter : public QObject {
public:
    explicit BusyMeter(QQuickWindow& window) : window_(window) {
        qApp->installEventFilter(this);
        connect(&BotAvatarClock::shared(), &BotAvatarClock::frameChanged, this, [this] { stop(); });
        connect(&window, &QQuickWindow::afterAnimating, this, [this] { stop(); });
        connect(&window, &QQuickWindow::frameSwapped, this, [this] { ++frames; });
    }
    qint64 busyNs = 0;
    int frames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) ||
            (event->type() == QEvent::UpdateRequest && watched == &window_)) {
            since_.start();
        }
        return false;
    }

private:
    void stop() {
        if (since_.isValid()) busyNs += since_.nsecsElapsed();
        since_.invalidate();
    }
    QQuickWindow& window_;
    QElapsedTimer since_;
};

struct WindowFigures {
    double fps = 0;
    double busyShare = 0;
};

WindowFigures sixAvatars(QQuickView& view) {
    QQmlComponent component(view.engine());
    QByteArray avatars;
    for (double size : sizes) avatars += "BotAvatar { shading: \"smooth\"; size: " + QByteArray::number(size) + " }\n";
    component.setData("import QtQuick\nimport Kivo\nRow { spacing: 24; padding: 40\n" + avatars + "}", QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    root->setParentItem(view.contentItem());
    view.resize(int(root->implicitWidth()), int(root->implicitHeight()));
    view.show();
    runFor(500); // settle: the first frames and the window's own start
    BusyMeter meter(view);
    QElapsedTimer wall;
    wall.start();
    runFor(5000);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    view.hide();
    return {meter.frames / seconds, double(meter.busyNs) / 1e9 / seconds};
}

void BM_SixAnimatorsOneTick(benchmark::State& state) {
    double now = 0;
    BotAvatarClock clock([&] { return now; });
    BotAvatarPointer pointer;
    std::vector<std::unique_ptr<BotAvatarAnimator>> animators;
    for (double size : sizes) {
        auto animator = std::make_unique<BotAvatarAnimator>(clock, pointer);
        BotAvatarProps props;
        props.size = size;
        props.shading = BotAvatarShading::smooth;
        animator->apply(props);
        animators.push_back(std::move(animator));
    }
    for (auto _ : state) {
        now += 1.0 / 60;
        clock.tick();
    }
}
BENCHMARK(BM_SixAnimatorsOneTick);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const double hz = clockHz();
    const qint64 idle = idleTicks();
    QQuickView view;
    installKivoUi(*view.engine());
    const WindowFigures window = sixAvatars(view);

    std::printf("clock_hz: %.1f\n", hz);
    std::printf("clock_ticks_idle: %lld\n", static_cast<long long>(idle));
    std::printf("avatar_window_fps: %.1f\n", window.fps);
    std::printf("interface_busy_share: %.3f\n", window.busyShare);
    return 0;
}
