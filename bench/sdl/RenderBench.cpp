// CPU cost of one frame of a busy table with the software renderer at 1280 x 720: the tree walk,
// the draw list and the drawing. Printed against the 4 ms and 16.7 ms frame budgets, and against
// bare SDL drawing the same pieces (prepared textures and rectangles, no tree, no caches). Also the
// table widgets animating (rings, counting labels, flying chips, flipping cards), drawn every
// frame, and a still table, which the window backend only walks and compares.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BareSdl.h"
#include "bench/support/BusyTable.h"
#include "bench/support/RunTimes.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "table/views/CardFacePainter.h"

using namespace engine;
using namespace engine::sdl;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

Node& rect(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
    Node& n = parent.addChild(name);
    n.setLocalPosition({pos.x, pos.y, 0});
    n.setSize(size);
    n.addComponent<Image>().setColor(c);
    return n;
}

Node& text(Node& parent, const std::string& name, Vec2 pos, Vec2 size, std::string s, int fontSize) {
    Node& n = parent.addChild(name);
    n.setLocalPosition({pos.x, pos.y, 0});
    n.setSize(size);
    n.addComponent<Text>(std::move(s)).setFontSize(fontSize);
    return n;
}

// The code names both the node and the sprite. The sprite carries a name and a null pointer in
// place of a picture; main installs CardFacePainter before any of these cards is drawn.
Node& card(Node& parent, const std::string& code, Vec2 pos, float angle) {
    Node& n = parent.addChild(code);
    n.setLocalPosition({pos.x, pos.y, 0});
    n.setLocalRotation(angle);
    n.setSize({80, 112});
    n.addComponent<Image>().setSprite(Sprite{"RummyHandCards/" + code, nullptr, {}, {}});
    return n;
}

// ~50 cards (13 fanned in the hand), ~20 texts, ~30 rectangles: a full rummy table.
void buildTable(Engine& engine) {
    Node& root = engine.createRoot("Table");
    root.setAnchors({0, 0}, {1, 1});
    root.setSize({0, 0});
    rect(root, "Felt", {0, 0}, {1240, 680}, {0.1f, 0.35f, 0.2f, 1});
    rect(root, "Header", {0, 335}, {1280, 50}, {0.08f, 0.08f, 0.12f, 1});
    text(root, "Coins", {-500, 335}, {200, 40}, "12,500", 22);
    text(root, "Player", {0, 335}, {300, 40}, "Table 2041", 22);
    text(root, "Round", {500, 335}, {200, 40}, "Round 3", 22);
    for (int i = 0; i < 6; ++i) {
        const float x = -500.0f + 200.0f * static_cast<float>(i);
        Node& seat = rect(root, "Seat" + std::to_string(i), {x, 230}, {150, 90}, {0.15f, 0.15f, 0.2f, 0.85f});
        rect(seat, "Avatar", {-45, 10}, {50, 50}, {0.6f, 0.6f, 0.65f, 1});
        text(seat, "Name", {25, 20}, {90, 30}, "Player " + std::to_string(i + 1), 16);
        text(seat, "Chips", {25, -20}, {90, 30}, std::to_string(1200 * (i + 1)), 18);
        rect(root, "Stack" + std::to_string(i), {x, 160}, {30, 30}, {0.9f, 0.7f, 0.1f, 1});
    }
    const char* codes[] = {"1s", "13h", "12d", "11c", "10s", "9h", "8d",
                           "7c", "6s",  "5h",  "4d",  "3c",  "2s", "j"};
    Node& hand = root.addChild("Hand");
    hand.setLocalPosition({0, -230, 0});
    // The fan: card 0 stands at x = -300 turned by 24, card 6 at 0 and upright, card 12 at 300
    // turned by -24. Cards are 50 apart and 80 wide, so neighbours overlap.
    for (int i = 0; i < 13; ++i)
        card(hand, codes[i % 14], {-300.0f + 50.0f * static_cast<float>(i), 0},
             24.0f - 4.0f * static_cast<float>(i));
    Node& groups = root.addChild("Groups");
    // Two rows of 18, but x keeps growing across the break: the upper row runs from -480 to -21,
    // the lower one from 6 to 465. With 13 in the hand and the single card below, this makes 50.
    for (int i = 0; i < 36; ++i)
        card(groups, codes[(i + 3) % 14], {-480.0f + 27.0f * static_cast<float>(i), i < 18 ? 40.0f : -70.0f},
             0);
    rect(root, "ClosedDeck", {-560, 40}, {80, 112}, {0.2f, 0.3f, 0.7f, 1});
    card(root, "5h", {-560, -70}, 90);
    for (int i = 0; i < 4; ++i) {
        Node& b = rect(root, "Button" + std::to_string(i),
                       {250.0f + 120.0f * static_cast<float>(i % 2), i < 2 ? -280.0f : -330.0f}, {110, 44},
                       {0.85f, 0.45f, 0.1f, 1});
        b.addComponent<Button>();
        text(b, "Label", {0, 0}, {110, 44}, i % 2 ? "DROP" : "DECLARE", 18);
    }
    // MovingOverStill looks this node up by name and takes its Image, so both have to stay.
    Node& timer = rect(root, "Timer", {-500, 160}, {60, 60}, {0.9f, 0.2f, 0.2f, 1});
    auto* ring = timer.getComponent<Image>();
    ring->setType(Image::Type::Filled);
    ring->setFillMethod(Image::FillMethod::Radial360);
    ring->setFillAmount(0.7f);
    Node& track = rect(root, "Track", {0, 300}, {400, 10}, {0.3f, 0.3f, 0.3f, 1});
    auto* bar = rect(track, "Bar", {0, 0}, {400, 10}, {0.2f, 0.8f, 0.3f, 1}).getComponent<Image>();
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    bar->setFillAmount(0.4f);
    Node& note = rect(root, "Notice", {0, 120}, {600, 44}, {0, 0, 0, 0.6f});
    note.addComponent<CanvasGroup>().setAlpha(0.9f);
    text(note, "Line", {0, 0}, {600, 44}, "Pick a card from the closed or open deck", 20);
}

// Member order matters: engine is initialised from clock, and renderer is built on *window, so
// destruction in reverse order takes the renderer down before its window.
struct Fixture {
    ManualClock clock;
    Engine engine{clock};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    Fixture() {
        window =
            std::move(SdlWindow::open({.width = kWidth, .height = kHeight, .headlessSurface = true}).value());
        renderer = std::make_unique<SceneRenderer>(*window);
        buildTable(engine);
        renderer->render(engine);  // warm the caches, as any frame after the first finds them
    }
};

// Built on the first call, which comes from a benchmark body and so after main has installed the
// card painter. The benchmarks share this one window and renderer, and what one drew last is still
// there when the next starts; that is why they draw a frame of their own before relying on it.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_TableFrame(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.renderer->render(f.engine);
        benchmark::ClobberMemory();
    }
    // Counted outside the timed loop, from the last drawn list; each comparison adds 0 or 1. Other
    // kinds, such as Picture, go uncounted, so the three need not add up to the list's length.
    std::size_t cards = 0, texts = 0, fills = 0;
    for (const DrawItem& it : f.renderer->lastFrame()) {
        cards += it.kind == DrawItem::Kind::Painted;
        texts += it.kind == DrawItem::Kind::Text;
        fills += it.kind == DrawItem::Kind::Fill;
    }
    state.counters["cards"] = static_cast<double>(cards);
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["rects"] = static_cast<double>(fills);
}
// main looks the time up by this exact name; after a rename here cpuTime() would return 0 there
// and the lines that depend on it would vanish without an error. The unit matters to the console
// only, since RunTimes converts to seconds.
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// A frame that shows nothing new, as the window backend runs it: the tree walk and the comparison
// with the frame on screen, no drawing.
void BM_StillTableFrame(benchmark::State& state) {
    Fixture& f = fixture();
    // Puts the still table on screen before timing, since another benchmark may have drawn
    // something else. Whether this call had to draw doesn't matter, so its result is dropped.
    f.renderer->renderIfChanged(f.engine);
    for (auto _ : state) {
        // An error also keeps the run out of RunTimes, so main leaves out the still-table line
        // instead of printing a figure for drawn frames.
        if (f.renderer->renderIfChanged(f.engine))
            state.SkipWithError("a still table was drawn again");
        benchmark::ClobberMemory();
    }
    f.renderer->invalidate();
}
BENCHMARK(BM_StillTableFrame)->Unit(benchmark::kMillisecond);

// The busy table laid out as seats, labels and a card grid.
struct Animated {
    benchsupport::BusyTable table;
    Animated() {
        for (std::size_t i = 0; i < table.rings.size(); ++i)
            table.rings[i]->node().setLocalPosition({-500.0f + 250.0f * static_cast<float>(i), 240, 0});
        for (std::size_t i = 0; i < table.labels.size(); ++i) {
            engine::Node& n = table.labels[i]->node();
            n.setLocalPosition({-300.0f + 600.0f * static_cast<float>(i), 330, 0});
            n.setSize({220, 40});
            n.getComponent<Text>()->setFontSize(24);
        }
        table.from->setLocalPosition({0, -300, 0});
        // Rows of 13, with the column from i % 13 and the row from the whole-number i / 13: card 0
        // lands at (-570, 110), card 51 (column 12, row 3) at (570, -265).
        for (std::size_t i = 0; i < table.cards.size(); ++i)
            table.cards[i]->node().setLocalPosition({-570.0f + 95.0f * static_cast<float>(i % 13),
                                                     110.0f - 125.0f * static_cast<float>(i / 13), 0});
    }
    // Restart first, then step: a widget that finished in the previous frame moves again in this
    // one instead of idling for a frame. The step is a fixed 1/60 s, so the motion doesn't depend
    // on how fast the benchmark runs.
    void frame() {
        table.keepBusy();
        table.engine.step(benchsupport::kFrame);
    }
};

// The engine's share of the busy frame, to tell the drawing apart.
void BM_AnimatedTableStep(benchmark::State& state) {
    Animated a;
    // The first keepBusy() starts the flights, counts and flips all at once; running it here keeps
    // that burst out of the timing.
    a.frame();
    for (auto _ : state)
        a.frame();
}
BENCHMARK(BM_AnimatedTableStep)->Unit(benchmark::kMillisecond);

// Stepping is timed together with drawing. main subtracts BM_AnimatedTableStep, which runs the
// same frame() without drawing, to get the drawing share.
void BM_AnimatedTableFrame(benchmark::State& state) {
    Fixture& f = fixture();
    Animated a;
    a.frame();
    f.renderer->render(a.table.engine);
    for (auto _ : state) {
        a.frame();
        if (!f.renderer->renderIfChanged(a.table.engine))
            state.SkipWithError("a busy table showed nothing new");
        benchmark::ClobberMemory();
    }
    // keepBusy() doesn't restart rings, unlike the other widgets, so a ring that ran out would
    // quietly change what the later frames measure. This check rejects such a run.
    int running = 0;
    for (auto* ring : a.table.rings)
        running += ring->isAnimating() ? 1 : 0;
    if (running != benchsupport::kRings)
        state.SkipWithError("rings stopped");
    state.counters["pieces"] = static_cast<double>(f.renderer->lastFrame().size());
}
BENCHMARK(BM_AnimatedTableFrame)->Unit(benchmark::kMillisecond);

// The pieces of one busy frame drawn bare.
void BM_AnimatedBareSdl(benchmark::State& state) {
    Fixture& f = fixture();
    Animated a;
    for (int i = 0; i < 10; ++i)
        a.frame();
    f.renderer->render(a.table.engine);
    benchsupport::runBareSdl(state, f.window->renderer(), f.renderer->lastFrame());
    // The bare calls drew straight into the window's SDL renderer, past SceneRenderer, so the
    // frame it last drew is no longer what the window holds.
    f.renderer->invalidate();
}
BENCHMARK(BM_AnimatedBareSdl)->Unit(benchmark::kMillisecond);

// The rummy table at rest with a chip flying over it and the turn ring running down: what a
// table shows most of the time.
struct MovingOverStill {
    // Has an engine of its own, so moving the chip and the ring leaves the fixture's table
    // untouched for the benchmarks that need it still. chip and ring point into this engine's
    // tree.
    ManualClock clock;
    Engine engine{clock};
    Node* chip = nullptr;
    Image* ring = nullptr;
    int frame = 0;
    MovingOverStill() {
        buildTable(engine);
        Node& root = *engine.find("Table");
        ring = root.find("Timer")->getComponent<Image>();
        chip = &rect(root, "FlyingChip", {0, 0}, {30, 30}, {0.95f, 0.8f, 0.2f, 1});
    }
    // Moves the nodes directly, with no engine step. frame is raised first, so the chip starts at
    // (-399, -99) and gains one unit a frame on both axes; y drops back to -100 every 200 frames,
    // x to -400 every 800. The ring loses 1/600 a frame: 0.75 at frame 150, full again at 600.
    void step() {
        ++frame;
        chip->setLocalPosition(
            {-400.0f + static_cast<float>(frame % 800), -100.0f + static_cast<float>(frame % 200), 0});
        ring->setFillAmount(1.0f - static_cast<float>(frame % 600) / 600.0f);
    }
};

void BM_MovingOverStillTable(benchmark::State& state) {
    Fixture& f = fixture();
    MovingOverStill m;
    f.renderer->render(m.engine);
    for (auto _ : state) {
        m.step();
        if (!f.renderer->renderIfChanged(m.engine))
            state.SkipWithError("a moving chip showed nothing new");
        benchmark::ClobberMemory();
    }
    f.renderer->invalidate();
}
BENCHMARK(BM_MovingOverStillTable)->Unit(benchmark::kMillisecond);

// The same table under an opaque popup, its ring and chip still moving below it.
void BM_MovingUnderOpaquePopup(benchmark::State& state) {
    Fixture& f = fixture();
    MovingOverStill m;
    // Added after the chip, as the root's last child, with alpha 1 and the size of the whole
    // window: a smaller or translucent popup would leave the movement visible.
    Node& popup = rect(*m.engine.find("Table"), "Popup", {0, 0}, {1280, 720}, {0.12f, 0.1f, 0.16f, 1});
    text(popup, "Title", {0, 200}, {600, 60}, "Result", 36);
    f.renderer->render(m.engine);
    for (auto _ : state) {
        m.step();
        // The result is ignored, unlike in the benchmark above: with all movement covered, a frame
        // may rightly have nothing new to show.
        f.renderer->renderIfChanged(m.engine);
        benchmark::ClobberMemory();
    }
    f.renderer->invalidate();
}
BENCHMARK(BM_MovingUnderOpaquePopup)->Unit(benchmark::kMillisecond);

// The same pieces as the table frame draws, prepared once and drawn with plain SDL calls.
void BM_BareSdl(benchmark::State& state) {
    Fixture& f = fixture();
    f.renderer->render(f.engine);  // the pieces of the rummy table, whatever ran before
    benchsupport::runBareSdl(state, f.window->renderer(), f.renderer->lastFrame());
}
BENCHMARK(BM_BareSdl)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the run, because fixture() builds and draws its cards inside the first
    // benchmark that asks for it.
    table::CardFacePainter::install();
    benchmark::Initialize(&argc, argv);
    benchsupport::RunTimes times(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&times);
    // Seconds per iteration, or 0 for a benchmark that a filter left out or that failed; hence the
    // tests for > 0 before each ratio is printed.
    const double frame = times.cpuTime("BM_TableFrame");
    const double bare = times.cpuTime("BM_BareSdl");
    if (frame > 0) {
        const double ms = frame * 1000;
        std::printf("table frame: %.3f ms CPU = %.2f of the 4 ms budget, %.3f of the 16.7 ms frame\n", ms,
                    ms / 4, ms / (1000.0 / 60));
        if (bare > 0)
            std::printf("bare SDL drawing the same pieces: %.3f ms; the frame costs %.2f times that\n",
                        bare * 1000, frame / bare);
    }
    // Seconds per frame times 60 frames gives the busy share of one core: 0.0001 s a frame comes
    // out as 0.6 %.
    const double still = times.cpuTime("BM_StillTableFrame");
    if (still > 0 && frame > 0)
        std::printf(
            "still table: %.3f ms CPU a frame = %.2f %% of a core at 60 Hz (drawn each frame: %.1f %%)\n",
            still * 1000, 100 * still * 60, 100 * frame * 60);
    const double animated = times.cpuTime("BM_AnimatedTableFrame");
    const double step = times.cpuTime("BM_AnimatedTableStep");
    if (animated > 0) {
        const double ms = animated * 1000;
        // Ends without a newline so that the two optional parts below can join the same line. Each
        // flight has five chips, so kFlights * 5 gives 20.
        std::printf(
            "animated table (%d rings, %d labels, %d chips, %d cards): %.3f ms CPU = %.2f of the 4 ms "
            "budget, %.3f of the 16.7 ms frame",
            benchsupport::kRings, benchsupport::kLabels, benchsupport::kFlights * 5, benchsupport::kCards, ms,
            ms / 4, ms / (1000.0 / 60));
        // With 3 ms for the animated frame and 0.5 ms for the step alone, this prints 2.500 ms.
        if (step > 0)
            std::printf("; drawing alone %.3f ms", (animated - step) * 1000);
        if (const double bareAnimated = times.cpuTime("BM_AnimatedBareSdl"); bareAnimated > 0)
            std::printf("; %.2f times bare SDL drawing the same pieces (%.3f ms)", animated / bareAnimated,
                        bareAnimated * 1000);
        std::printf("\n");
    }
    // Frames the still layer and the covered-piece rule serve, against the whole frame drawn.
    for (const auto& [name, what] :
         {std::pair{"BM_MovingOverStillTable", "a chip and the ring moving over the still table"},
          std::pair{"BM_MovingUnderOpaquePopup", "the same under an opaque popup"}}) {
        const double t = times.cpuTime(name);
        if (t > 0 && frame > 0 && bare > 0)
            std::printf(
                "%s: %.3f ms CPU = %.2f of the 4 ms budget, %.2f of the whole table frame, %.2f of "
                "bare SDL drawing the whole table\n",
                what, t * 1000, t * 1000 / 4, t / frame, t / bare);
    }
    benchmark::Shutdown();
    return 0;
}
