// One frame of a rummy table dealing: the 13 cards of the player's hand flying out of the closed
// deck, turning up and sorting into their groups, four opponents seated, and an opponent's
// discard flying onto the pile, as a share of the 60 Hz frame budget; with the window backend,
// the drawing of that frame at 1280 x 720 too (whole, and as the window draws it), against the
// 2 ms aim, the 4 ms budget and bare SDL drawing the same pieces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/support/BusyTable.h"
#include "bench/support/PackagedArt.h"
#include "bench/support/RunTimes.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/views/RummyDeckCards.h"
#include "games/rummy/views/RummyGroupHolder.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"

#ifdef RUMMY_BENCH_WINDOW
#include "bench/support/WindowFrames.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlWindow.h"
#endif

namespace {

using benchsupport::kBudgetSeconds;
using benchsupport::kFrame;
// A whole deal (the flights, the flip, the wait before the sort, the sort and the bars) is over
// within 5 s; the next one starts then.
constexpr int kDealFrames = 300;
// An opponent discards every third of a second, so a card is always in the air.
constexpr int kDiscardFrames = 20;

const rummy::CardGroups kHand{{"9h", "2s", "kd", "5c", "1s", "3h", "7d", "4s", "jc", "6h", "8s", "2d", "qh"}};

struct DealingRummyTable {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    benchsupport::PackagedArt art{engine};
    rummy::RummyHandCards* hand = nullptr;
    rummy::RummyDeckCards* deck = nullptr;
    rummy::RummyPlayerProfiles* seats = nullptr;
    int frames = 0;
    int deals = 0;

    DealingRummyTable() {
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        rummy::RummyGameData::Instance().makeCardView = [this]() -> engine::Node* {
            engine::Node& holder = engine.createRoot("RummyCardMeasure");
            holder.setActive(false);
            return &table::CardView::create(holder, "RummyCardView").node();
        };
        engine::Node& root = table::TableScene::buildRoot(engine, "RummyGameController");
        engine::Node& layer = *root.find("layer2");
        seats = &rummy::RummyPlayerProfiles::create(layer);
        deck = &rummy::RummyDeckCards::create(layer);
        hand = &rummy::RummyHandCards::create(layer);
        hand->setGroupHolder(rummy::RummyGroupHolder::create(layer));
        for (int chair = 0; chair < rummy::RummyPlayerProfiles::kChairs; ++chair) {
            RummyMessage::Player player;
            player.userID = 100 + chair;
            player.loginID = "Player" + std::to_string(chair);
            seats->setPlayer(chair, player, 5000, false);
        }
        deck->setupDeck("5d", {"7c"}, 90);
        engine.step(kFrame);
    }
    ~DealingRummyTable() { rummy::RummyGameData::Instance().makeCardView = nullptr; }

    void keepBusy() {
        if (frames % kDealFrames == 0) {
            deck->displayCenterClosedDeck(false, nullptr);
            hand->dealCards(kHand, true, [this] { ++deals; });
        }
        if (frames % kDiscardFrames == 0)
            seats->discardACard(1 + (frames / kDiscardFrames) % 4, "qc", nullptr);
        ++frames;
    }
    void frame() {
        keepBusy();
        engine.step(kFrame);
    }
};

void BM_RummyDealStep(benchmark::State& state) {
    DealingRummyTable t;
    for (auto _ : state)
        t.frame();
    // Every deal that had its 5 s ended in the layout of the sorted hand.
    if (t.deals < t.frames / kDealFrames)
        state.SkipWithError("a deal never finished");
}
BENCHMARK(BM_RummyDealStep);

// The same table once everything has landed.
void BM_StillRummyTableStep(benchmark::State& state) {
    DealingRummyTable t;
    t.frame();
    for (int i = 0; i < kDealFrames; ++i)
        t.engine.step(kFrame);
    for (auto _ : state)
        t.engine.step(kFrame);
}
BENCHMARK(BM_StillRummyTableStep);

#ifdef RUMMY_BENCH_WINDOW
void BM_RummyDealDraw(benchmark::State& state) {
    DealingRummyTable t;
    benchsupport::drawFrames(
        state, t.engine, [&] { t.frame(); }, benchsupport::Drawing::Whole);
}
BENCHMARK(BM_RummyDealDraw)->Unit(benchmark::kMillisecond);

void BM_RummyDealDrawIfChanged(benchmark::State& state) {
    DealingRummyTable t;
    benchsupport::drawFrames(
        state, t.engine, [&] { t.frame(); }, benchsupport::Drawing::IfChanged);
}
BENCHMARK(BM_RummyDealDrawIfChanged)->Unit(benchmark::kMillisecond);

// Mid-deal: cards in the air and turning.
void BM_RummyDealBareSdl(benchmark::State& state) {
    DealingRummyTable t;
    benchsupport::drawBare(
        state, t.engine, [&] { t.frame(); }, 40);
}
BENCHMARK(BM_RummyDealBareSdl)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

void printRatios(const benchsupport::RunTimes& times) {
    const double step = times.realTime("BM_RummyDealStep");
    const double still = times.realTime("BM_StillRummyTableStep");
    if (step > 0)
        std::printf(
            "rummy deal step (13 cards dealt, 5 chairs, a discard in the air): %.3f %% of the %.1f ms "
            "frame\n",
            100.0 * step / kBudgetSeconds, kBudgetSeconds * 1000);
    if (step > 0 && still > 0)
        std::printf("dealing step / still step: %.2f\n", step / still);
        // The drawing is CPU work on one thread; its CPU time holds on a loaded machine too.
#ifdef RUMMY_BENCH_WINDOW
    benchsupport::printGameFrame(times, "rummy deal", "BM_RummyDealDraw", "BM_RummyDealDrawIfChanged",
                                 "BM_RummyDealBareSdl");
#endif
}

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
