#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the report the library's flags ask for and keeps each benchmark's median time per iteration
// (milliseconds) under "name" or "name/arguments", so that the figures a program prints are ratios
// and sizes of this one run. The report is the library's own display reporter, made after
// `benchmark::Initialize`: it colours its lines only on a colour terminal (`--benchmark_color`), so
// the figure lines printed after it start with their names wherever the output goes.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> milliseconds;

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string& arguments = run.run_name.args;
                milliseconds[run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments)] =
                    run.GetAdjustedRealTime();
            }
        }
        shown_->ReportRuns(runs);
    }

    void Finalize() override { shown_->Finalize(); }

private:
    // The library keeps this reporter for the whole program.
    benchmark::BenchmarkReporter* shown_ = benchmark::CreateDefaultDisplayReporter();
};

// Initialises the benchmark library with the program's arguments, the repetitions of the benchmarks
// alternating in random order instead of running in blocks, so that a ratio of two holds when the
// machine's speed drifts.
inline void initializeInterleaved(int argc, char** argv) {
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments{argv[0], interleave.data()};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}
