// CPU cost of drawing a busy table frame with the software renderer at 1280 x 720, against the
// 4 ms and 16.7 ms frame budgets, and against bare SDL drawing the same pieces.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/CardFace.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"

using namespace engine;
using namespace engine::sdl;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// ~50 cards (hand, table, open and closed deck), ~20 texts, ~30 plain rects.
DrawList tableScene(const Letterbox& lb) {
    DrawList list;
    const Affine2 world = lb.toPixels();
    auto fill = [&](Affine2 m, Vec2 min, Vec2 max, Color c) {
        DrawItem it;
        it.toPixels = m;
        it.min = min;
        it.max = max;
        it.color = c;
        list.push_back(it);
    };
    auto text = [&](Affine2 m, Vec2 min, Vec2 max, std::string s, float size) {
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.toPixels = m;
        it.min = min;
        it.max = max;
        it.color = Color::white();
        it.text = std::move(s);
        it.fontSize = size;
        list.push_back(std::move(it));
    };
    fill(world, {-600, -300}, {600, 300}, {0.1f, 0.35f, 0.2f, 1});  // felt
    for (int i = 0; i < 6; ++i) {                                   // seats
        const float x = -500.0f + 200.0f * static_cast<float>(i);
        fill(world, {x - 70, 200}, {x + 70, 290}, {0.15f, 0.15f, 0.2f, 0.85f});
        fill(world, {x - 60, 250}, {x - 20, 285}, {0.6f, 0.6f, 0.65f, 1});
        fill(world, {x - 65, 205}, {x + 65, 215}, {0.9f, 0.7f, 0.1f, 1});
        text(world, {x - 10, 250}, {x + 65, 285}, "Player " + std::to_string(i + 1), 16);
        text(world, {x - 65, 215}, {x + 65, 245}, std::to_string(12500 * (i + 1)), 18);
    }
    for (int i = 0; i < 6; ++i)
        fill(world, {-620.0f + 45.0f * static_cast<float>(i), -350},
             {-580.0f + 45.0f * static_cast<float>(i), -310}, {0.2f, 0.3f, 0.7f, 1});
    const char* codes[] = {"1s", "13h", "12d", "11c", "10s", "9h", "8d",
                           "7c", "6s",  "5h",  "4d",  "3c",  "2s", "j"};
    for (int i = 0; i < 50; ++i) {
        const std::string code = codes[i % 14];
        // Hand cards fanned (rotated), the rest straight.
        const float angle = i < 13 ? -24.0f + 4.0f * static_cast<float>(i) : 0.0f;
        const Vec2 at = i < 13 ? Vec2{-300.0f + 50.0f * static_cast<float>(i), -220}
                               : Vec2{-480.0f + 26.0f * static_cast<float>(i - 13), i < 30 ? 40.0f : -60.0f};
        const Affine2 m = world * Affine2::trs(at, angle, {1, 1});
        DrawItem card;
        card.kind = DrawItem::Kind::Card;
        card.toPixels = m;
        card.min = {-40, -56};
        card.max = {40, 56};
        card.text = code;
        list.push_back(std::move(card));
    }
    for (int i = 0; i < 6; ++i) {  // buttons
        const float x = 250.0f + 110.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? -250.0f : -310.0f;
        fill(world, {x - 50, y - 22}, {x + 50, y + 22}, {0.85f, 0.45f, 0.1f, 1});
        text(world, {x - 50, y - 22}, {x + 50, y + 22}, i % 2 ? "DROP" : "DECLARE", 18);
    }
    text(world, {-300, 120}, {300, 170}, "Pick a card from the closed or open deck", 22);
    text(world, {-200, 160}, {200, 200}, "00:12", 26);
    return list;
}

struct Fixture {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    DrawList list;
    Fixture() {
        window =
            std::move(SdlWindow::open({.width = kWidth, .height = kHeight, .headlessSurface = true}).value());
        renderer = std::make_unique<SceneRenderer>(*window);
        list = tableScene(window->letterbox({1280, 720}));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_TableFrame(benchmark::State& state) {
    Fixture& f = fixture();
    Painter painter(f.window->renderer());
    for (auto _ : state) {
        painter.clear(Color::black());
        f.renderer->draw(f.list);
        f.renderer->endFrame();
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(f.list.size());
    state.counters["of_4ms"] = benchmark::Counter(
        0.004, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["of_16.7ms"] = benchmark::Counter(
        1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
