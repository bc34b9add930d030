// One frame of 1,000 running tweens on 1,000 nodes, as a share of the 60 Hz frame budget and
// against the same moves stepped by the bare easing library.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/RunTimes.h"
#include "engine/Engine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60;
constexpr double kBudgetSeconds = 0.0167;

Vec3 goalOf(int i) {
    return {static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10, 0};
}

void BM_EngineFrameWithTweens(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    Node& root = engine.createRoot("Table");
    std::vector<TweenHandle> handles;
    for (int i = 0; i < kTweens; ++i) {
        Node& n = root.addChild("Card" + std::to_string(i));
        handles.push_back(engine.tweens().moveLocal(n, goalOf(i), 1.0f).setLoops(-1, LoopType::Yoyo));
    }
    engine.step(kFrame);  // every tween has joined and read its start
    for (auto _ : state)
        engine.step(kFrame);
    int running = 0;
    for (auto& h : handles)
        running += h.isPlaying() ? 1 : 0;
    if (running != kTweens)
        state.SkipWithError("tweens stopped");
    // Seconds per frame over the budget.
    state.counters["budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrameWithTweens);

// The same moves (out-quad, back and forth every second) stepped by tweeny and written to
// the nodes: what the frame costs without our manager.
void BM_BareLibraryMoves(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    Node& root = engine.createRoot("Table");
    std::vector<Node*> nodes;
    using Move = tweeny::tween<float, float, float>;
    std::vector<Move> moves;
    for (int i = 0; i < kTweens; ++i) {
        nodes.push_back(&root.addChild("Card" + std::to_string(i)));
        const Vec3 g = goalOf(i);
        moves.push_back(
            tweeny::from(0.0f, 0.0f, 0.0f).to(g.x, g.y, g.z).during(1000).via(tweeny::easing::quadraticOut));
    }
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            Move& m = moves[static_cast<std::size_t>(i)];
            if (m.progress() >= 1.0f)
                m.backward();
            if (m.progress() <= 0.0f)
                m.forward();
            const auto& v = m.step(16);
            nodes[static_cast<std::size_t>(i)]->setLocalPosition({v[0], v[1], v[2]});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLibraryMoves);

}  // namespace

void printRatios(const benchsupport::RunTimes& times) {
    const double ours = times.realTime("BM_EngineFrameWithTweens");
    const double bare = times.realTime("BM_BareLibraryMoves");
    if (ours > 0)
        std::printf("engine frame with %d tweens: %.3f %% of the %.1f ms frame budget\n", kTweens,
                    100.0 * ours / kBudgetSeconds, kBudgetSeconds * 1000);
    if (ours > 0 && bare > 0)
        std::printf("engine frame with %d tweens / bare library moves: %.2f\n", kTweens, ours / bare);
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
