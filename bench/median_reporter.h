#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console report and keeps each benchmark's median time per iteration
// (milliseconds) under "name" or "name/arguments", so that the figures a program prints are
// ratios and sizes of this one run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string& arguments = run.run_name.args;
                milliseconds[run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments)] =
                    run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
