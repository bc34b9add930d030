// One frame of a poker table at the showdown: five seats with their hole cards turned up and the
// winner's lifted, five community cards rising and dimming, four pots counting to new amounts,
// chips flying from the pot to every seat, three winners splitting it with their stars, rays
// and sparks, and a turn ring running. The engine's step is printed as a share of the 16.7 ms
// frame, and the step with the window backend's drawing (whole, and as the window draws it)
// against the 2 ms aim, the 4 ms budget and bare SDL drawing the same pieces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/PackagedArt.h"
#include "bench/support/RunTimes.h"
#include "bench/support/WindowFrames.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "games/poker/messages/PokerMessage/DealCards.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/views/PokerPotHolder.h"
#include "games/poker/views/PokerSeatView.h"
#include "games/poker/views/PokerTableBoard.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/widgets/WinSparkles.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudget = 1.0 / 60;
using States = poker::PokerPlayerView::PlayerStates;

struct Showdown {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    benchsupport::PackagedArt art{engine};
    poker::PokerGameController::Views views;
    poker::PokerTableBoard* board = nullptr;
    PokerMessage::PotWinners winner;
    int64_t frames = 0;
    std::size_t sparks = 0;

    Showdown() {
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        engine::Node& root = table::TableScene::buildRoot(engine, "PokerGameController");
        views = poker::PokerTableBoard::build(*root.find("layer2"), {[](int32_t, int64_t) {}, [](bool) {}});
        board = dynamic_cast<poker::PokerTableBoard*>(views.table);
        const std::vector<std::vector<std::string>> hands{
            {"14s", "14c"}, {"9h", "9d"}, {"13h", "12h"}, {"2c", "7d"}, {"11s", "10s"}};
        for (std::size_t c = 0; c < 5; ++c) {
            auto& seat = *dynamic_cast<poker::PokerSeatView*>(views.seats[c]);
            seat.playerID = static_cast<int64_t>(10 + c);
            seat.setPlayerName("Player" + std::to_string(c));
            seat.setChip(250000);
            seat.setState(States::BLIND);
            seat.setOpenCardsDataVrell(hands[c], false);
        }
        PokerMessage::DealCards river;
        river.dealType = 1000;
        river.communityCard.emplace(std::vector<std::optional<std::string>>{"14d", "14h", "5c", "8s", "3d"});
        board->showCommunityCards(river);
        winner.potType = 0;
        winner.winnerCardList.emplace();
        winner.winnerCardList->playerHandCard.emplace(
            std::vector<std::optional<std::string>>{"14s", "14c", "14d", "14h", "8s"});
        dynamic_cast<poker::PokerSeatView*>(views.seats[3])->setTurn(true, 1e6f);
        step();
    }
    // Every second the next pot is paid: the winning cards rise again and the pots count anew.
    void step() {
        if (frames % 60 == 0) {
            const int64_t round = frames / 60;
            board->potHolder()->handlePotUpdate(
                {120000 + round * 7, 40000 + round * 5, 15000 + round * 3, 9000 + round}, true);
            board->performWinAnimation(winner, [] {});
            views.seats[0]->HighLightFinalCards({"14s", "14c"}, false);
            // The winners' stars, rays and sparks, and the banner the highlight starts, run
            // meanwhile.
            for (std::size_t c : {0, 2, 4})
                views.seats[c]->ShowWinning_Stars_Vrell(3000 + round, {});
            for (poker::PokerPlayerView* seat : views.seats)
                board->flyPotToSeat(0, *seat, 3000 + round);
        }
        ++frames;
        engine.step(kFrame);
        for (std::size_t c : {0, 2, 4})
            sparks += dynamic_cast<poker::PokerSeatView*>(views.seats[c])
                          ->sparkles()
                          ->effect()
                          ->system()
                          .particles()
                          .size();
    }
    double sparksPerFrame() const {
        return frames ? static_cast<double>(sparks) / static_cast<double>(frames) : 0;
    }
};

void BM_ShowdownEngineFrame(benchmark::State& state) {
    Showdown s;
    for (auto _ : state)
        s.step();
    state.counters["pots"] = s.board->potHolder()->getNoOfPots();
    state.counters["sparks"] = s.sparksPerFrame();
}
BENCHMARK(BM_ShowdownEngineFrame);

void BM_ShowdownWindowFrame(benchmark::State& state) {
    Showdown s;
    benchsupport::drawFrames(
        state, s.engine, [&] { s.step(); }, benchsupport::Drawing::Whole, true);
    state.counters["sparks"] = s.sparksPerFrame();
}
BENCHMARK(BM_ShowdownWindowFrame)->Unit(benchmark::kMillisecond);

void BM_ShowdownDrawIfChanged(benchmark::State& state) {
    Showdown s;
    benchsupport::drawFrames(
        state, s.engine, [&] { s.step(); }, benchsupport::Drawing::IfChanged, true);
}
BENCHMARK(BM_ShowdownDrawIfChanged)->Unit(benchmark::kMillisecond);

// The pot paid, its chips in the air and the winners' sparks out.
void BM_ShowdownBareSdl(benchmark::State& state) {
    Showdown s;
    benchsupport::drawBare(
        state, s.engine, [&] { s.step(); }, 20);
}
BENCHMARK(BM_ShowdownBareSdl)->Unit(benchmark::kMillisecond);

void printRatios(const benchsupport::RunTimes& times) {
    const double step = times.realTime("BM_ShowdownEngineFrame");
    if (step > 0)
        std::printf("poker showdown engine frame: %.3f %% of the %.1f ms frame\n",
                    100.0 * step / kFrameBudget, kFrameBudget * 1000);
    benchsupport::printGameFrame(times, "poker showdown", "BM_ShowdownWindowFrame",
                                 "BM_ShowdownDrawIfChanged", "BM_ShowdownBareSdl");
}

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
