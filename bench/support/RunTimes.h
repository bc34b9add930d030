#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// Keeps each benchmark's time per iteration, in seconds, so a program can print its ratios once
// the run is over. With --benchmark_repetitions the median stands for the benchmark.
class RunTimes : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (r.error_occurred || !(median || single))
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            real_[name] = r.GetAdjustedRealTime() / unit;
            cpu_[name] = r.GetAdjustedCPUTime() / unit;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration by name ("BM_Frame", "BM_Encode/2"); 0 when it did not run.
    double realTime(const std::string& name) const { return lookup(real_, name); }
    double cpuTime(const std::string& name) const { return lookup(cpu_, name); }

  private:
    static double lookup(const std::map<std::string, double>& m, const std::string& name) {
        const auto it = m.find(name);
        return it == m.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> real_;
    std::map<std::string, double> cpu_;
};

// A benchmark program's main: runs the benchmarks, then prints what `ratios` makes of them.
inline int runAndPrintRatios(int argc, char** argv, void (*ratios)(const RunTimes&)) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    ratios(times);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
