// One headless frame of a busy table: 5 turn rings running, 2 labels counting, 20 chips flying
// (four flights of five) and 52 cards flipping, as a share of the 60 Hz frame budget and against
// the same engine stepping an empty table.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/support/BusyTable.h"
#include "bench/support/RunTimes.h"

namespace {

using benchsupport::BusyTable;
using benchsupport::kBudgetSeconds;
using benchsupport::kCards;
using benchsupport::kFlights;
using benchsupport::kFrame;
using benchsupport::kLabels;
using benchsupport::kRings;

void BM_BusyTableFrame(benchmark::State& state) {
    BusyTable t;
    t.keepBusy();
    t.engine.step(kFrame);
    for (auto _ : state) {
        t.keepBusy();
        t.engine.step(kFrame);
    }
    int running = 0;
    for (auto* ring : t.rings)
        running += ring->isAnimating() ? 1 : 0;
    if (running != kRings)
        state.SkipWithError("rings stopped");
    state.counters["budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyTableFrame);

// The same number of nodes standing still: what the frame costs without the animations.
void BM_IdleTableFrame(benchmark::State& state) {
    BusyTable t;
    for (auto* ring : t.rings)
        ring->killAnim();
    for (auto _ : state)
        t.engine.step(kFrame);
}
BENCHMARK(BM_IdleTableFrame);

}  // namespace

void printRatios(const benchsupport::RunTimes& times) {
    const double busy = times.realTime("BM_BusyTableFrame");
    const double idle = times.realTime("BM_IdleTableFrame");
    if (busy > 0)
        std::printf(
            "busy table frame (%d rings, %d labels, %d chips, %d cards): %.3f %% of the %.1f ms frame\n",
            kRings, kLabels, kFlights * 5, kCards, 100.0 * busy / kBudgetSeconds, kBudgetSeconds * 1000);
    if (busy > 0 && idle > 0)
        std::printf("busy table frame / idle table frame: %.2f\n", busy / idle);
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
