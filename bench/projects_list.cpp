// The projects page's list, made again at every keystroke of the search: 2,000 projects with three
// aliases each, searched for two letters, filtered and sorted by name.
//
// Prints projects_shown_2k_ms, the median; one frame (16 ms) is the limit.

#include "app/pages/projects/project_listing.h"
#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace kivo;

namespace {

// The list is built at the first call, which falls inside the first timed iteration; the median
// over 15 repetitions keeps that one from deciding the figure. Later calls get the same list by
// reference.
const std::vector<Project>& projects() {
    static const std::vector<Project> made = [] {
        const QStringList words{QStringLiteral("Thiết kế"), QStringLiteral("Khách hàng"), QStringLiteral("Dự án"),
                                QStringLiteral("Brand"),    QStringLiteral("Tết"),        QStringLiteral("Poster")};
        std::vector<Project> all;
        for (int i = 0; i < 2000; ++i) {
            // 7919 shares no factor with 2000, so the numbers 0 to 1999 each come up once and out
            // of order (0, 1919, 1838 and so on), which leaves the sort by name real work. The
            // largest product, 1999 × 7919, still fits an int.
            const QString name = words[i % words.size()] + QStringLiteral(" %1").arg((i * 7919) % 2000);
            // The third alias begins with the searched letters in every project.
            const QStringList aliases{QStringLiteral("alias %1").arg(i), words[(i + 1) % words.size()],
                                      QStringLiteral("khách %1").arg(i % 37)};
            all.push_back(Project::make(name, FilePath::absolute(QStringLiteral("/home/an/Projects/p%1").arg(i)),
                                        aliases, i % 10 == 0 ? ProjectStatus::archived : ProjectStatus::active));
        }
        return all;
    }();
    return made;
}

void projectsShown(benchmark::State& state) {
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = ProjectListing::shown(projects(), QStringLiteral("kh"), false).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(projectsShown)->Unit(benchmark::kMillisecond)->Repetitions(15)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double shown = reporter.milliseconds["projectsShown"];
    // Without a positive median no figure is printed and the exit status is 1.
    if (shown <= 0) return 1;
    std::printf("projects_shown_2k_ms: %.2f\n", shown);
    return 0;
}
