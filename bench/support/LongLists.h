#pragma once

// Long lists from the server through a game's table in one frame: the lengths tried, the bare
// JSON parse of the same payload that each frame is set against, and the table of what came out.
#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/support/RunTimes.h"

namespace benchsupport {

inline constexpr int kListLengths[] = {1, 16, 64, 256, 1024, 4096, 16384};
inline constexpr double kListFrameBudget = 0.0167;

inline void listLengths(benchmark::internal::Benchmark* b) {
    for (const int n : kListLengths)
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

// Payloads made once per length: a frame's JSON with the list `n` entries long.
class Payloads {
  public:
    explicit Payloads(std::function<std::string(int n)> make) : make_(std::move(make)) {}
    const std::string& of(int n) {
        auto it = made_.find(n);
        if (it == made_.end())
            it = made_.emplace(n, make_(n)).first;
        return it->second;
    }

  private:
    std::function<std::string(int)> make_;
    std::map<int, std::string> made_;
};

// The bare library on the same input: Boost.JSON parsing the payload, nothing more.
inline void bareParse(benchmark::State& state, const std::string& json) {
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(json));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

// One line a length: the frame, its share of the 60 Hz budget, the ratio to the bare parse and to
// a list of one; and the growth from a quarter of the length, about 4 when the cost is linear.
inline void printListTable(const RunTimes& times, const char* what, const std::string& frame,
                           const std::string& bare) {
    std::printf("\n%s, one frame (parse, handler, engine step):\n", what);
    const double one = times.realTime(frame + "/1");
    double previous = 0;
    int previousN = 0;
    for (const int n : kListLengths) {
        const double t = times.realTime(frame + "/" + std::to_string(n));
        const double b = times.realTime(bare + "/" + std::to_string(n));
        if (t <= 0)
            continue;
        std::printf(
            "  %5d entries: %9.3f ms = %7.3f of the %.1f ms frame; / bare JSON parse %7.2f; "
            "/ a list of one %8.2f",
            n, t * 1e3, t / kListFrameBudget, kListFrameBudget * 1e3, b > 0 ? t / b : 0.0,
            one > 0 ? t / one : 0.0);
        if (previous > 0 && previousN * 4 == n)
            std::printf("; x%.2f from %d", t / previous, previousN);
        std::printf("\n");
        previous = t;
        previousN = n;
    }
}

// One list of a game class: its frames through the table, set against the bare parse of the same
// payload, as the benchmarks "BM_<name>Frame" and "BM_<name>BareParse".
struct ListCase {
    const char* what;
    const char* name;
    Payloads* payloads;
    int32_t classID;
};
// Sends `json` as a frame of `classID` to the seated table and steps the engine, once an iteration.
using FrameRunner = void (*)(benchmark::State& state, const std::string& json, int32_t classID);

// A list benchmark program's main: both benchmarks of every case at every length, then a table a
// case.
inline int runLists(int argc, char** argv, const std::vector<ListCase>& cases, FrameRunner frames) {
    for (const ListCase& c : cases) {
        benchmark::RegisterBenchmark((std::string("BM_") + c.name + "Frame").c_str(),
                                     [c, frames](benchmark::State& s) {
                                         frames(s, c.payloads->of(static_cast<int>(s.range(0))), c.classID);
                                     })
            ->Apply(listLengths);
        benchmark::RegisterBenchmark(
            (std::string("BM_") + c.name + "BareParse").c_str(),
            [c](benchmark::State& s) { bareParse(s, c.payloads->of(static_cast<int>(s.range(0)))); })
            ->Apply(listLengths);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    for (const ListCase& c : cases)
        printListTable(times, c.what, std::string("BM_") + c.name + "Frame",
                       std::string("BM_") + c.name + "BareParse");
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
