// Baking the plastic forms: every outline and parts layer rasterised and baked at each of the three
// resolutions, as a still avatar does on the interface thread, and the warm-up an animating avatar
// calls when its look is applied, which only queues (the worker held, the cache empty). All measured
// side by side in one run.

#include "median_reporter.h"
#include "render/mascot/bot_avatar_form_cache.h"
#include "render/mascot/bot_avatar_shapes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kivo;

constexpr int tiers[] = {64, 96, 128};
constexpr double frameMs = 1000.0 / 60;

struct Row {
    std::string name;
    QPainterPath path;
};

std::vector<Row> rows() {
    std::vector<Row> list;
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        list.push_back({json::rawValue(type).toStdString(), shape(type)});
        if (const auto path = parts(type)) list.push_back({json::rawValue(type).toStdString() + ":parts", *path});
    }
    return list;
}

void bake(benchmark::State& state, const QPainterPath& path, int N) {
    for (auto _ : state) {
        const BotAvatarFormPointer form = bakeBotAvatarOutline(path, N, 0.65 * 15);
        benchmark::DoNotOptimize(form->ao.data());
    }
}

// Only the call is timed: a fresh cache (and worker thread) per iteration, so every call finds both
// of the droid's keys missing and queues two bakes, as the first apply of a look does.
void BM_WarmUp(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<BotAvatarFormCache> cache(std::in_place);
        const auto gate = cache->worker().hold();
        const auto start = std::chrono::steady_clock::now();
        cache->warm(BotAvatarType::droid, 192, 0.65);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        cache->worker().stop(); // the queued bakes are dropped unbaked
    }
}

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);

    // Parsed once up front, as they are long before any avatar warms its forms.
    const std::vector<Row> list = rows();
    for (const int N : tiers) {
        for (const Row& row : list) {
            benchmark::RegisterBenchmark(("bake/" + std::to_string(N) + "/" + row.name).c_str(),
                                         [path = row.path, N](benchmark::State& state) { bake(state, path, N); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(8)
                ->Repetitions(5)
                ->DisplayAggregatesOnly(true);
        }
    }
    // In microseconds: the reporter keeps each run's own unit.
    benchmark::RegisterBenchmark("warm_up", BM_WarmUp)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(500)
        ->Repetitions(5)
        ->DisplayAggregatesOnly(true);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double slowest[3] = {};
    for (int t = 0; t < 3; ++t) {
        for (const Row& row : list) {
            const std::string key = "bake/" + std::to_string(tiers[t]) + "/" + row.name;
            if (!reporter.milliseconds.contains(key)) return 1;
            slowest[t] = std::max(slowest[t], reporter.milliseconds[key]);
        }
    }
    if (!reporter.milliseconds.contains("warm_up") || slowest[0] <= 0) return 1;
    // The console report ends in a colour reset without a line break: the figures start on their own line.
    std::printf("\nbake_64_ms: %.2f\nbake_96_ms: %.2f\nbake_128_ms: %.2f\n", slowest[0], slowest[1], slowest[2]);
    std::printf("bake_128_frames: %.2f\nbake_128_over_64: %.2f\n", slowest[2] / frameMs, slowest[2] / slowest[0]);
    std::printf("warm_up_call_us: %.2f\n", reporter.milliseconds["warm_up"]);
    return 0;
}
