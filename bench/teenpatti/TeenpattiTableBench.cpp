// One frame of a busy teen patti table: five seats with their turn rings running, their three-card
// hands flipping, and ten chips in the air (a bet flying from every seat and a five-chip flight),
// as a share of the 60 Hz frame budget; with the window backend, the drawing of that frame too
// (whole, and as the window draws it), against the 2 ms aim, the 4 ms budget and bare SDL drawing
// the same pieces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/support/BusyTable.h"
#include "bench/support/PackagedArt.h"
#include "bench/support/RunTimes.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/views/TeenpattiHandCards.h"
#include "games/teenpatti/views/TeenpattiPlayerView.h"
#include "games/teenpatti/views/TeenpattiSeatView.h"
#include "shell/controller/ControllerServices.h"
#include "shell/widgets/ChipsFlying.h"
#include "table/TableScene.h"
#include "table/widgets/TurnTimer.h"

#ifdef TEENPATTI_BENCH_WINDOW
#include "bench/support/WindowFrames.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#endif

namespace {

using benchsupport::kBudgetSeconds;
using benchsupport::kFrame;
using States = teenpatti::PlayerView::PlayerStates;
constexpr int kSeats = 5;

// The table with every seat playing; each frame tops the animations up so they never run out.
struct BusyTeenpattiTable {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    benchsupport::PackagedArt art{engine};
    teenpatti::TeenpattiTableViews views;
    shell::ChipsFlying* chips = nullptr;
    int frames = 0;

    BusyTeenpattiTable() {
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = teenpatti::TeenpattiTableBuilder::build(*root.find("layer1"), *root.find("layer2"));
        chips = engine.find("TeenpattiGameController/layer2/ChipsFlying")->getComponent<shell::ChipsFlying>();
        for (int chair = 0; chair < kSeats; ++chair) {
            auto& seat = *views.seats[static_cast<std::size_t>(chair)];
            seat.setState(States::JOINED);
            seat.setChips(5000);
            seat.setState(States::DEALME);
            seat.setState(States::BLIND);
            seat.setOpenCardsData({"1s", "13h", "12d"}, std::nullopt, {});
            seat.setTurn(true, 20);
        }
        views.pot->newValue = 1500;
        engine.step(kFrame);
    }
    teenpatti::TeenpattiSeatView& seatView(int chair) {
        return *static_cast<teenpatti::TeenpattiPlayerView&>(*views.seats[static_cast<std::size_t>(chair)])
                    .seat();
    }
    void keepBusy() {
        // A flip takes 0.4 s and a bet flies 1 s: every 30 frames the hands turn, every 60 the
        // bets and chips start again, and the rings restart before they fill.
        if (frames % 30 == 0)
            for (int chair = 0; chair < kSeats; ++chair) {
                auto* hand = seatView(chair).hand();
                hand->setOpen(!hand->isOpen(), true);
            }
        if (frames % 60 == 0) {
            for (int chair = 0; chair < kSeats; ++chair)
                views.seats[static_cast<std::size_t>(chair)]->playBet(200, "Chaal", true);
            chips->animate(seatView(0).node(), seatView(3).node(), 1.0f);
        }
        if (frames % 600 == 0)
            for (int chair = 0; chair < kSeats; ++chair)
                views.seats[static_cast<std::size_t>(chair)]->setTurn(true, 20);
        ++frames;
    }
    void frame() {
        keepBusy();
        engine.step(kFrame);
    }
    bool allRunning() const {
        for (const auto& seat : views.seats) {
            auto* view = static_cast<teenpatti::TeenpattiPlayerView&>(*seat).seat();
            if (!view || !view->turnTimer()->isAnimating())
                return false;
        }
        return true;
    }
};

void BM_TeenpattiTableStep(benchmark::State& state) {
    BusyTeenpattiTable t;
    for (auto _ : state)
        t.frame();
    if (!t.allRunning())
        state.SkipWithError("rings stopped");
}
BENCHMARK(BM_TeenpattiTableStep);

// The same table standing still.
void BM_StillTeenpattiTableStep(benchmark::State& state) {
    BusyTeenpattiTable t;
    for (const auto& seat : t.views.seats)
        seat->setTurn(false, 0);
    for (auto _ : state)
        t.engine.step(kFrame);
}
BENCHMARK(BM_StillTeenpattiTableStep);

#ifdef TEENPATTI_BENCH_WINDOW
void BM_TeenpattiTableDraw(benchmark::State& state) {
    BusyTeenpattiTable t;
    benchsupport::drawFrames(
        state, t.engine, [&] { t.frame(); }, benchsupport::Drawing::Whole);
}
BENCHMARK(BM_TeenpattiTableDraw)->Unit(benchmark::kMillisecond);

void BM_TeenpattiTableDrawIfChanged(benchmark::State& state) {
    BusyTeenpattiTable t;
    benchsupport::drawFrames(
        state, t.engine, [&] { t.frame(); }, benchsupport::Drawing::IfChanged);
}
BENCHMARK(BM_TeenpattiTableDrawIfChanged)->Unit(benchmark::kMillisecond);

// Hands turning, bets in the air.
void BM_TeenpattiTableBareSdl(benchmark::State& state) {
    BusyTeenpattiTable t;
    benchsupport::drawBare(
        state, t.engine, [&] { t.frame(); }, 10);
}
BENCHMARK(BM_TeenpattiTableBareSdl)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

void printRatios(const benchsupport::RunTimes& times) {
    const double step = times.realTime("BM_TeenpattiTableStep");
    const double still = times.realTime("BM_StillTeenpattiTableStep");
    if (step > 0)
        std::printf(
            "teen patti table step (5 rings, 15 cards flipping, 10 chips): %.3f %% of the %.1f ms frame\n",
            100.0 * step / kBudgetSeconds, kBudgetSeconds * 1000);
    if (step > 0 && still > 0)
        std::printf("busy step / still step: %.2f\n", step / still);
        // The drawing is CPU work on one thread; its CPU time holds on a loaded machine too.
#ifdef TEENPATTI_BENCH_WINDOW
    benchsupport::printGameFrame(times, "teen patti round", "BM_TeenpattiTableDraw",
                                 "BM_TeenpattiTableDrawIfChanged", "BM_TeenpattiTableBareSdl");
#endif
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
