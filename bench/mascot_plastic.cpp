// The plastic look's costs on the interface thread: lighting the matcap, shading a 128 × 128 texel
// image through it, one steady layer of a 105-point avatar at display scale 2, and what a draw that
// rebuilds everything (matcap, texel image, side fills) costs beyond a steady one. All measured side
// by side in one run; the forms are baked before anything is timed.

#include "median_reporter.h"
#include "render/mascot/bot_avatar_plastic.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr BotAvatarMaterial material{0.35, 1.3, 1.55, 0.5};
const BotColor base(88, 166, 232);
constexpr double overscan = 1.5;
constexpr double rise = 0.1;

// A still avatar `points` wide at display `scale`, turned 35° and tilted 20°, placed in its canvas
// as the frame drawing places it; light from 265°.
PlasticRig rigFor(double points, double scale, double lightDegrees = 265) {
    const double yaw = 35 * std::numbers::pi / 180;
    const double pitch = 20 * std::numbers::pi / 180;
    const double box = points * scale;
    PlasticRig rig;
    rig.cy = std::cos(yaw);
    rig.sy = std::sin(yaw);
    rig.cp = std::cos(pitch);
    rig.sp = std::sin(pitch);
    rig.facing = rig.cy * rig.cp;
    rig.halfDepth = 0.65 * 15;
    rig.cap = 0.95;
    rig.lx = std::sin(lightDegrees * std::numbers::pi / 180);
    rig.ly = -std::cos(lightDegrees * std::numbers::pi / 180);
    rig.dev = box;
    rig.ctm = QTransform::fromScale(box / 100, box / 100) *
              QTransform::fromTranslate(box * overscan / 2, box * overscan / 2 + box * rise);
    rig.still = true;
    return rig;
}

QImage canvas(const PlasticRig& rig) {
    const int side = int(std::ceil(rig.dev * overscan));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

const QString key = QStringLiteral("clover");
const QPainterPath& outline() {
    static const QPainterPath path = shape(BotAvatarType::clover);
    return path;
}

void BM_MatcapBuild(benchmark::State& state) {
    const BotAvatarCapFrame frame = capFrame(rigFor(105, 2));
    const auto matcap = std::make_unique<Matcap>();
    for (auto _ : state) {
        buildMatcap(*matcap, base.linear(), frame, material);
        benchmark::DoNotOptimize(matcap->data());
        benchmark::ClobberMemory();
    }
}

void BM_ShadeTexels128(benchmark::State& state) {
    const BotAvatarFormPointer form = bakeBotAvatarOutline(outline(), 128, 0.65 * 15);
    const auto matcap = std::make_unique<Matcap>();
    buildMatcap(*matcap, base.linear(), capFrame(rigFor(105, 2)), material);
    PlasticState lights;
    updateOcclusion(lights, material.shadow);
    std::vector<uchar> pixels(128 * 128 * 4);
    for (auto _ : state) {
        shadeTexels(*form, *matcap, pixels.data(), lights.aoMul);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

// A layer whose inputs do not change: only the slices, the cap and (from 256 px) the rim are drawn.
void steadyLayer(benchmark::State& state, double points, double scale) {
    const PlasticRig rig = rigFor(points, scale);
    QImage image = canvas(rig);
    QPainter painter(&image);
    const auto plastic = std::make_unique<PlasticState>();
    if (!drawPlasticCap(painter, outline(), key, rig, *plastic, base, material, true)) {
        state.SkipWithError("the layer did not draw");
        return;
    }
    for (auto _ : state) {
        drawPlasticCap(painter, outline(), key, rig, *plastic, base, material, true);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// The light turns between two directions every draw: each draw builds a matcap that shows at once,
// re-shades the texel image from it and remakes the side fills.
void rebuildingLayer(benchmark::State& state, double points, double scale) {
    const PlasticRig rigs[] = {rigFor(points, scale, 265), rigFor(points, scale, 270)};
    QImage image = canvas(rigs[0]);
    QPainter painter(&image);
    const auto plastic = std::make_unique<PlasticState>();
    if (!drawPlasticCap(painter, outline(), key, rigs[0], *plastic, base, material, true)) {
        state.SkipWithError("the layer did not draw");
        return;
    }
    size_t turn = 1;
    for (auto _ : state) {
        const int version = plastic->version;
        drawPlasticCap(painter, outline(), key, rigs[turn], *plastic, base, material, true);
        turn ^= 1;
        if (plastic->version == version) {
            state.SkipWithError("the draw did not rebuild");
            break;
        }
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);

    const auto configure = [](benchmark::internal::Benchmark* b, int iterations) {
        b->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations)
            ->Repetitions(5)
            ->DisplayAggregatesOnly(true);
    };
    configure(benchmark::RegisterBenchmark("matcap_build", BM_MatcapBuild), 400);
    configure(benchmark::RegisterBenchmark("shade_texels_128", BM_ShadeTexels128), 400);
    configure(benchmark::RegisterBenchmark("layer_105_dpr2", [](benchmark::State& s) { steadyLayer(s, 105, 2); }), 400);
    // 150 points at scale 2: the 128 × 128 form and the rim stroke.
    configure(benchmark::RegisterBenchmark("layer_150_dpr2", [](benchmark::State& s) { steadyLayer(s, 150, 2); }), 400);
    configure(benchmark::RegisterBenchmark("rebuild_150_dpr2", [](benchmark::State& s) { rebuildingLayer(s, 150, 2); }),
              400);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const char* name :
         {"matcap_build", "shade_texels_128", "layer_105_dpr2", "layer_150_dpr2", "rebuild_150_dpr2"}) {
        if (!reporter.milliseconds.contains(name)) return 1;
    }
    auto& ms = reporter.milliseconds;
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\nmatcap_build_ms: %.3f\nshade_texels_128_ms: %.3f\n", ms["matcap_build"], ms["shade_texels_128"]);
    std::printf("plastic_layer_105_dpr2_ms: %.3f\n", ms["layer_105_dpr2"]);
    std::printf("plastic_rebuild_extra_ms: %.3f\n", ms["rebuild_150_dpr2"] - ms["layer_150_dpr2"]);
    return 0;
}
