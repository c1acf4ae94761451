// One step of an avatar's pose simulation, as the frame clock runs it for every visible avatar on
// the interface thread: a long run at 60 steps a second through all three moods, with clicks and a
// moving pointer, so jumps, hops, laughs, nods and cross-fades all take their turns.

#include "median_reporter.h"
#include "render/mascot/bot_avatar_sim.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

using namespace kivo;

constexpr double frame = 1.0 / 60;

void simStep(benchmark::State& state) {
    BotAvatarSim sim(0.5, BotAvatarState::default_);
    constexpr std::array moods{BotAvatarState::default_, BotAvatarState::working, BotAvatarState::sleeping};
    long step = 0;
    for (auto _ : state) {
        // Ten seconds per mood; a click every two and a half; the pointer circles.
        if (step % 600 == 0) sim.setState(moods[size_t(step / 600) % moods.size()]);
        if (step % 150 == 75) sim.poke();
        const double angle = double(step % 360) * (2 * 3.141592653589793 / 360);
        sim.setPointer(std::cos(angle), std::sin(angle), step % 1200 < 600 ? 1.0 : 0.0);
        sim.update(frame);
        benchmark::DoNotOptimize(sim.pose());
        ++step;
    }
}
BENCHMARK(simStep)->Iterations(200'000)->Repetitions(9)->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The reporter keeps each median in the benchmark's own unit, here microseconds.
    const double microseconds = reporter.milliseconds["simStep"];
    if (microseconds <= 0) return 1;
    std::printf("sim_step_us: %.3f\n", microseconds);
    return 0;
}
