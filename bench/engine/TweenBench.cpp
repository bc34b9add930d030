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

// One frame in which a winner's stars are shown again and again, as a long winners list did: each
// time the node's tweens are killed and a sequence of two scales made. The kill's cost must not
// grow with the kills before it, so the frame grows linearly with the list (the BigO line).
void BM_FrameOfKillAndRemake(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    Node& stars = engine.createRoot("Stars");
    const auto times = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < times; ++i) {
            engine.tweens().killTarget(&stars);
            SequenceHandle win = engine.tweens().sequence();
            win.append(engine.tweens().scale(stars, 1, 0.5f)).append(engine.tweens().scale(stars, 1, 1.0f));
            win.setTarget(&stars);
        }
        engine.step(kFrame);
    }
    if (engine.tweens().activeCount() != 1)
        state.SkipWithError("not one live sequence");
    state.SetComplexityN(state.range(0));
    state.counters["per_kill"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * times,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfKillAndRemake)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// The same kills and remakes by hand over tweeny: the node's moves dropped from a plain list, the
// two scales made again as one two-step tween, and the frame stepping what is left.
void BM_BareKillAndRemake(benchmark::State& state) {
    ManualClock clock;
    Engine engine(clock);
    Node& stars = engine.createRoot("Stars");
    using Scale = tweeny::tween<float>;
    struct Move {
        const Node* target;
        Scale scale;
    };
    std::vector<Move> moves;
    const auto times = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < times; ++i) {
            std::erase_if(moves, [&](const Move& m) { return m.target == &stars; });
            moves.push_back({&stars, tweeny::from(1.0f).to(1.0f).during(500).to(1.0f).during(1000)});
        }
        for (Move& m : moves) {
            const float s = m.scale.step(16);
            stars.setLocalScale({s, s, s});
        }
        benchmark::ClobberMemory();
    }
    if (moves.size() != 1)
        state.SkipWithError("not one live move");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BareKillAndRemake)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void printRatios(const benchsupport::RunTimes& times) {
    const double ours = times.realTime("BM_EngineFrameWithTweens");
    const double bare = times.realTime("BM_BareLibraryMoves");
    if (ours > 0)
        std::printf("engine frame with %d tweens: %.3f %% of the %.1f ms frame budget\n", kTweens,
                    100.0 * ours / kBudgetSeconds, kBudgetSeconds * 1000);
    if (ours > 0 && bare > 0)
        std::printf("engine frame with %d tweens / bare library moves: %.2f\n", kTweens, ours / bare);
    // Flat ratios over the list lengths: our kill grows as the bare list's does, linearly.
    for (int n = 256; n <= 16384; n *= 4) {
        const std::string arg = "/" + std::to_string(n);
        const double kills = times.realTime("BM_FrameOfKillAndRemake" + arg);
        const double bareKills = times.realTime("BM_BareKillAndRemake" + arg);
        if (kills > 0 && bareKills > 0)
            std::printf("%5d kills and remakes in one frame: %.3f ms, %.0f ns a kill; / bare library: %.2f\n",
                        n, kills * 1000, kills * 1e9 / n, kills / bareKills);
    }
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
