// The sorting page after one card is postponed: the deck in queue order, the postponed count of the
// chosen group and the four pill counts, recomputed for 10,000 waiting files of all three states,
// with paths that need composing (decomposed accents) and two staged moves.
//
// Prints deck_recompute_10k_ms (median of one whole recomputation).

#include "app/pages/sorting/sorting_rules.h"
#include "core/studio/sorting_queue.h"
#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kivo;

namespace {

// `count` waiting files, as the view model holds them.
std::vector<Classification> filesOf(int count) {
    static const ConfidenceState states[] = {ConfidenceState::ready, ConfidenceState::probably,
                                             ConfidenceState::noIdea};
    std::vector<Classification> files;
    for (int i = 0; i < count; ++i) {
        // Every third name carries a decomposed accent, as some archives hand names over.
        const QString name = (i % 3 == 0 ? QStringLiteral("Be\u0301 ") : QStringLiteral("Ban ")) +
                             QString::number((i * 7919) % count) + QStringLiteral(".png");
        const FilePath url = FilePath::absolute(QStringLiteral("/home/an/Desktop/")).appending(name);
        Classification file;
        file.file = FileRecord{url, url.parent(), FileIdentity{1, std::uint64_t(i) + 1, 1000, Instant{0}}, std::nullopt,
                               std::nullopt};
        file.state = states[i % 3];
        files.push_back(std::move(file));
    }
    return files;
}

void deckRecompute(benchmark::State& state) {
    const std::vector<Classification> files = filesOf(int(state.range(0)));
    SortingRules::Queue queue{files, {files[10].id(), files[20].id()}, QStringLiteral("All"), {}, {}};
    // The top card was just postponed.
    queue.skipped.insert(SortingRules::remaining(queue).front()->file.fingerprint());
    std::size_t deck = 0;
    for (auto _ : state) {
        const SortingRules::Deck made = SortingRules::deck(queue);
        const std::array<int, 4> pills = SortingRules::pillCounts(SortingQueue::pending(queue.files, queue.staged));
        benchmark::DoNotOptimize(made.skippedInGroup);
        benchmark::DoNotOptimize(pills);
        deck = made.remaining.size();
    }
    state.counters["deck"] = double(deck);
}
BENCHMARK(deckRecompute)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double milliseconds = reporter.milliseconds["deckRecompute/10000"];
    if (milliseconds <= 0) return 1;
    std::printf("deck_recompute_10k_ms: %.1f\n", milliseconds);
    return 0;
}
