#pragma once

// A game table's frames drawn by the window backend into an offscreen 1280 x 720 window with the
// software renderer: whole, as the window draws them (unchanged frames skipped, only what changed
// drawn anew), and the same pieces drawn bare; printed against the 2 ms aim and the 4 ms budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "bench/support/BareSdl.h"
#include "bench/support/RunTimes.h"
#include "engine/Engine.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace benchsupport {

// The 4 ms a frame's drawing may take, and the 2 ms a game's busiest frame aims at.
inline constexpr double kDrawBudgetSeconds = 0.004;
inline constexpr double kGameFrameAimSeconds = 0.002;

enum class Drawing { Whole, IfChanged };

struct BenchWindow {
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::sdl::SceneRenderer> renderer;

    // Empty, with the benchmark skipped, when no window opens.
    static std::unique_ptr<BenchWindow> open(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        auto w = engine::sdl::SdlWindow::open({.width = 1280, .height = 720, .headlessSurface = true});
        if (!w.ok()) {
            state.SkipWithError(w.error().c_str());
            return nullptr;
        }
        auto b = std::make_unique<BenchWindow>();
        b->window = std::move(*w);
        b->renderer = std::make_unique<engine::sdl::SceneRenderer>(*b->window);
        return b;
    }
};

// Each iteration steps the table (timed with the drawing when stepTimed) and draws the frame.
template <class Step>
void drawFrames(benchmark::State& state, const engine::Engine& engine, Step step, Drawing how,
                bool stepTimed = false) {
    auto w = BenchWindow::open(state);
    if (!w)
        return;
    auto draw = [&] {
        if (how == Drawing::Whole)
            w->renderer->render(engine);
        else
            w->renderer->renderIfChanged(engine);
    };
    step();
    draw();
    for (auto _ : state) {
        if (!stepTimed)
            state.PauseTiming();
        step();
        if (!stepTimed)
            state.ResumeTiming();
        draw();
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = static_cast<double>(w->renderer->lastFrame().size());
    // Share of the frames drawn only inside what changed.
    if (how == Drawing::IfChanged && state.iterations() > 0)
        state.counters["partial"] =
            static_cast<double>(w->renderer->damageFrames()) / static_cast<double>(state.iterations() + 1);
}

// The pieces of the frame after `frames` steps, drawn bare.
template <class Step>
void drawBare(benchmark::State& state, const engine::Engine& engine, Step step, int frames) {
    auto w = BenchWindow::open(state);
    if (!w)
        return;
    for (int i = 0; i < frames; ++i)
        step();
    w->renderer->render(engine);
    runBareSdl(state, w->window->renderer(), w->renderer->lastFrame());
}

inline void printGameFrame(const RunTimes& times, const char* what, const std::string& whole,
                           const std::string& ifChanged, const std::string& bare) {
    const double b = times.cpuTime(bare);
    for (const auto& [name, how] :
         {std::pair{whole, "drawn whole"}, std::pair{ifChanged, "as the window draws it"}}) {
        const double t = times.cpuTime(name);
        if (t <= 0)
            continue;
        std::printf("%s, %s: %.3f ms CPU = %.2f of the %.0f ms aim, %.2f of the %.0f ms budget", what, how,
                    t * 1000, t / kGameFrameAimSeconds, kGameFrameAimSeconds * 1000, t / kDrawBudgetSeconds,
                    kDrawBudgetSeconds * 1000);
        if (b > 0)
            std::printf(", %.2f times bare SDL drawing the same pieces (%.3f ms)", t / b, b * 1000);
        std::printf("\n");
    }
}

}  // namespace benchsupport
