// The studio page's two values that are worked out again on every change: the filtered file list of
// 10,000 inventory records in 50 folders (all folders shown, a three-letter search) and the session
// text with 10,000 selected files.
//
// Also the recent operations over a journal of 50,000 entries with a search that matches none, and
// select all over 10,000 files with the grid's rows brought up to date.
//
// Prints studio_filtered_10k_ms, studio_session_text_10k_ms, studio_recent_ops_50k_ms and
// studio_select_all_10k_ms (medians of one whole evaluation).
#include "app/pages/studio/studio_file_grid_state.h"
#include "app/pages/studio/studio_page_rules.h"
#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kivo;

namespace {

const Instant now = Instant::fromUnixSeconds(1'715'342'400);

std::vector<FileRecord> inventory(int count) {
    std::vector<FileRecord> records;
    const FilePath root = FilePath::absolute(QStringLiteral("/home/an/Projects/Lumen"));
    for (int i = 0; i < count; ++i) {
        const FilePath folder = root.appending(QStringLiteral("Thư mục %1").arg(i % 50));
        const QString name = (i % 4 == 0 ? QStringLiteral("Bìa logo ") : QStringLiteral("Ảnh chụp ")) +
                             QString::number((i * 7919) % count) + QStringLiteral(".png");
        records.push_back(FileRecord{folder.appending(name), root,
                                     FileIdentity{1, std::uint64_t(i) + 1, 4096, now - 60.0 * i}, std::nullopt,
                                     std::nullopt});
    }
    return records;
}

void filtered(benchmark::State& state) {
    const std::vector<FileRecord> records = inventory(int(state.range(0)));
    // The page folds the names when the inventory arrives, not on each keystroke.
    const FileInsights::FoldedNames folded = FileInsights::foldedNames(records);
    std::size_t shown = 0;
    for (auto _ : state) {
        const std::vector<FileRecord> scope = StudioPageRules::scoped(records, std::nullopt);
        const std::vector<FileRecord> list =
            StudioPageRules::filtered(scope, QuickFileFilter::all, TimelinePeriod::all, QStringLiteral("bia"), 0, now,
                                      QTimeZone::systemTimeZone(), &folded);
        shown = list.size();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = double(shown);
}
BENCHMARK(filtered)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

void sessionText(benchmark::State& state) {
    StudioPageRules::Fields fields;
    for (const FileRecord& record : inventory(int(state.range(0)))) fields.selected.insert(record.id());
    fields.previewID = *fields.selected.begin();
    for (auto _ : state) {
        const QString text = StudioPageRules::sessionText(fields);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(sessionText)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

void recentOperations(benchmark::State& state) {
    std::vector<JournalEntry> history;
    for (int i = 0; i < int(state.range(0)); ++i) {
        JournalEntry entry;
        entry.operation.destination =
            FilePath::absolute(QStringLiteral("/home/an/Projects/Lumen/Thư mục %1/Ảnh chụp %2.png").arg(i % 50).arg(i));
        entry.operation.expected = FileIdentity{1, std::uint64_t(i) + 1, 4096, now - 60.0 * i};
        entry.timestamp = now - 60.0 * (state.range(0) - i);
        entry.status = OperationStatus::completed;
        history.push_back(entry);
    }
    // The page folds the names when the journal arrives, not on each keystroke.
    const std::vector<QString> folded = StudioPageRules::foldedDestinations(history);
    for (auto _ : state) {
        const std::vector<JournalEntry> rows = StudioPageRules::recentOperations(
            history, TimelinePeriod::all, 0, QStringLiteral("zzz"), now, QTimeZone::systemTimeZone(), &folded);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(recentOperations)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

void selectAll(benchmark::State& state) {
    const std::vector<FileRecord> records = inventory(int(state.range(0)));
    StudioFileGridState grid;
    grid.setRecords(records);
    for (auto _ : state) {
        state.PauseTiming();
        grid.setMarks({}, std::nullopt);
        state.ResumeTiming();
        std::set<QString> selected = StudioPageRules::withAll({}, grid.records());
        grid.setMarks(std::move(selected), records.front().id());
        benchmark::DoNotOptimize(grid.allSelected());
    }
}
BENCHMARK(selectAll)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    initializeInterleaved(argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double filteredMs = reporter.milliseconds["filtered/10000"];
    const double sessionMs = reporter.milliseconds["sessionText/10000"];
    const double recentMs = reporter.milliseconds["recentOperations/50000"];
    const double selectAllMs = reporter.milliseconds["selectAll/10000"];
    if (filteredMs <= 0 || sessionMs <= 0 || recentMs <= 0 || selectAllMs <= 0) return 1;
    std::printf("studio_filtered_10k_ms: %.1f\n", filteredMs);
    std::printf("studio_session_text_10k_ms: %.1f\n", sessionMs);
    std::printf("studio_recent_ops_50k_ms: %.1f\n", recentMs);
    std::printf("studio_select_all_10k_ms: %.1f\n", selectAllMs);
    return 0;
}
