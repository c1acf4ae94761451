// One whole avatar frame (halo off, face, body volume) in each shading, at the sizes the interface
// shows avatars at, on surfaces of display scale 1 and 2; and what share of a 60 Hz frame the avatars
// the interface can show at one moment cost together. The pose turns slowly, as in real animation,
// so the plastic look keeps its matcap between frames; its forms are baked before anything is timed.
// And what the soft shadow cast by the moving silhouette adds to a frame, as the 3D mascot casts it:
// blurred afresh from every frame.

#include "median_reporter.h"
#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_frame.h"
#include "render/mascot/silhouette_shadow.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr BotAvatarType type = BotAvatarType::clover;
constexpr double frameMs = 1000.0 / 60;

// Every avatar the interface can show at one moment: the desktop mascot, the sidebar card, the tray
// popover and the companion stage.
constexpr double onScreen[] = {74, 76, 78, 105};
constexpr double sizes[] = {74, 105, 150};
constexpr double scales[] = {1, 2};

// The 3D mascot's shadow: the accent at 0.18, a blur of 8 points, under the avatar of the companion
// stage, the largest one the interface shows on the main window.
const QColor shadowColor = QColor::fromRgbF(0.02f, 0.43f, 0.85f, 0.18f);
constexpr double shadowRadius = 8;
constexpr double shadowPoints = 105;
constexpr double shadowScale = 2;
constexpr int shadowRepetitions = 15;
const std::string shadowedName = "shadowed_smooth_105_dpr2";

std::string name(BotAvatarShading shading, double points, double scale) {
    return "frame_" + json::rawValue(shading).toStdString() + "_" + std::to_string(int(points)) + "_dpr" +
           std::to_string(int(scale));
}

void drawFrames(benchmark::State& state, BotAvatarShading shading, double points, double scale, bool castShadow) {
    BotAvatarDrawConfig cfg(type);
    cfg.shading = shading;
    cfg.scale = scale;
    const int side = int(std::ceil(points * BOT_AVATAR_OVERSCAN * scale));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const auto render = std::make_unique<BotAvatarRenderState>();
    BotAvatarPose pose = BotAvatarPose::rest(BotAvatarState::default_);
    pose.pitch = 8 * std::numbers::pi / 180;
    double phase = 0;
    for (auto _ : state) {
        // A slow sway of ±35°, a quarter of a degree per frame at the fastest.
        phase += 0.0072;
        pose.yaw = 35 * std::numbers::pi / 180 * std::sin(phase);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.resetTransform();
        painter.fillRect(image.rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.scale(scale, scale);
        drawBotAvatarFrame(painter, points, pose, cfg, *render);
        if (castShadow) {
            painter.end();
            const SilhouetteShadow shadow = silhouetteShadow(image, shadowColor, shadowRadius * scale);
            benchmark::DoNotOptimize(shadow.image.constBits());
            painter.begin(&image);
        }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);

    // Bake every form the runs will ask for, so no frame waits for one or draws the smooth stand-in.
    std::vector<double> points(std::begin(sizes), std::end(sizes));
    points.insert(points.end(), std::begin(onScreen), std::end(onScreen));
    for (const double p : points) {
        for (const double scale : scales) warmBotAvatarPlastic(type, p * scale, 0.65);
    }
    BotAvatarFormCache::shared().worker().drain();

    std::vector<std::string> names;
    const auto add = [&](BotAvatarShading shading, double p, double scale) {
        const std::string n = name(shading, p, scale);
        if (std::find(names.begin(), names.end(), n) != names.end()) return;
        names.push_back(n);
        // The shadow's figure is a small difference of two times: its plain frame takes more samples.
        const bool shadowBase = shading == BotAvatarShading::smooth && p == shadowPoints && scale == shadowScale;
        benchmark::RegisterBenchmark(n.c_str(), [=](benchmark::State& s) { drawFrames(s, shading, p, scale, false); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(150)
            ->Repetitions(shadowBase ? shadowRepetitions : 5)
            ->DisplayAggregatesOnly(true);
    };
    for (const BotAvatarShading shading : allCases<BotAvatarShading>()) {
        for (const double p : sizes) {
            for (const double scale : scales) add(shading, p, scale);
        }
    }
    for (const BotAvatarShading shading : {BotAvatarShading::smooth, BotAvatarShading::plastic}) {
        for (const double p : onScreen) {
            for (const double scale : scales) add(shading, p, scale);
        }
    }
    names.push_back(shadowedName);
    benchmark::RegisterBenchmark(
        shadowedName.c_str(),
        [](benchmark::State& s) { drawFrames(s, BotAvatarShading::smooth, shadowPoints, shadowScale, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(150)
        ->Repetitions(shadowRepetitions)
        ->DisplayAggregatesOnly(true);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& n : names) {
        if (!reporter.milliseconds.contains(n)) return 1;
    }

    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\n");
    for (const BotAvatarShading shading : allCases<BotAvatarShading>()) {
        for (const double p : sizes) {
            for (const double scale : scales) {
                const std::string n = name(shading, p, scale);
                std::printf("%s_ms: %.3f\n", n.c_str(), reporter.milliseconds[n]);
            }
        }
    }
    const auto share = [&](BotAvatarShading shading, double scale) {
        double sum = 0;
        for (const double p : onScreen) sum += reporter.milliseconds[name(shading, p, scale)];
        return sum / frameMs;
    };
    std::printf("window_share_smooth_dpr2: %.3f\n", share(BotAvatarShading::smooth, 2));
    std::printf("window_share_plastic_dpr2: %.3f\n", share(BotAvatarShading::plastic, 2));
    std::printf("window_share_smooth_dpr1: %.3f\n", share(BotAvatarShading::smooth, 1));
    const double plain = reporter.milliseconds[name(BotAvatarShading::smooth, shadowPoints, shadowScale)];
    std::printf("avatar_shadow_extra_share: %.3f\n", (reporter.milliseconds[shadowedName] - plain) / plain);
    return 0;
}
