// The studio's smart rename of a whole folder: every chosen file is questionable and the folder has a
// stored numbered rule, so each planned name takes the next running number over the inventory as it
// grows by the names planned before it.
//
// Prints smart_rename_10k_ms (median plan of 10,000 files) and smart_rename_10k_over_1k (that median
// over the one for 1,000 files, measured in the same run; about 10 when the work grows linearly).

#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"
#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace kivo;

namespace {

struct Fixture {
    Project project;
    std::map<QString, FolderNamingRule> rules;
    std::vector<FileRecord> files;
};

const Fixture& fixture(int count) {
    static std::map<int, Fixture> made;
    auto known = made.find(count);
    if (known != made.end()) return known->second;
    Fixture data{Project::make("Acme", FilePath::absolute("/home/an/Projects/Acme")), {}, {}};
    const FilePath folder = data.project.destinationFolder / "Export";
    data.rules[FolderNaming::key(data.project.id, folder)] =
        FolderNamingRule{"Acme", "Post", "Banner", 1, std::nullopt};
    for (int i = 0; i < count; ++i) {
        const FilePath path = folder / QString("IMG_%1.png").arg(i, 5, 10, QChar(u'0'));
        data.files.push_back(FileRecord{path, folder, FileIdentity{1, std::uint64_t(i) + 1, 1000, Instant{0}},
                                        std::nullopt, std::nullopt});
    }
    return made.emplace(count, std::move(data)).first->second;
}

void smartRename(benchmark::State& state) {
    const Fixture& data = fixture(int(state.range(0)));
    std::size_t renames = 0;
    for (auto _ : state) {
        // The chosen files are the inventory's own, as when the whole folder is selected.
        const OperationPlan plan = SortingNameSuggestion::plan(data.files, data.project, data.rules, data.files);
        renames = plan.operations.size();
    }
    state.counters["renames"] = double(renames);
}
BENCHMARK(smartRename)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double small = reporter.milliseconds["smartRename/1000"];
    const double large = reporter.milliseconds["smartRename/10000"];
    if (small <= 0 || large <= 0) return 1;
    std::printf("smart_rename_10k_ms: %.0f\n", large);
    std::printf("smart_rename_10k_over_1k: %.2f\n", large / small);
    return 0;
}
