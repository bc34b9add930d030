// A whole hand's frames kept while the app was away, replayed into the rummy table: 200 frames
// (table, seats, order of play, the deal, 64 rounds of turn, pick and discard, the winner, the
// results and the score window) through the rummy router, decoded and handed to the table flow
// on recording views, against the 5 ms that the replay may take.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RunTimes.h"
#include "engine/Clock.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/flow/RummyMessageHandler.h"
#include "games/rummy/flow/RummyTable.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "messages/JavaWrapper.h"
#include "shell/state/GameData.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyTableFakes.h"
#include "tests/games/rummy/RummyTableForwarder.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace {

using namespace rummy;
using Frame = CommonLibrary::Frame;
// kTable goes into every frame and is also set as the current table before each replay; kMe is
// both the logged-in player and one of the three seated.
constexpr int64_t kTable = 500, kMe = 4321, kA = 11, kB = 22;
constexpr double kBudgetSeconds = 0.005;

// Packs a message as a frame: its JSON text becomes the payload bytes, beside the class id and the
// table id, so the replay has to decode every message again.
Frame frame(const CommonLibrary::AbstractMessage& message) {
    const std::string json = CommonLibrary::JavaWrapper::write(message);
    return Frame(message.classID, kTable, std::vector<uint8_t>(json.begin(), json.end()));
}

// Builds the frames in playing order: 4 to open the table and deal, 64 rounds of 3, and 4 to
// close, so 4 + 192 + 4 = 200.
std::vector<Frame> aWholeHand() {
    using N = RummyGameData::GamePlayNotifTypes;
    std::vector<Frame> frames;
    RummyMessage::TableInfo info;
    info.tableID = kTable;
    info.tableType = 1;
    info.maxPlayer = 5;
    frames.push_back(frame(info));
    frames.push_back(frame(msg::seats({msg::seat(0, kA), msg::seat(2, kMe), msg::seat(4, kB)})));
    frames.push_back(frame(msg::sequence({kMe, kB, kA})));
    frames.push_back(frame(
        msg::setup({{"1s", "2s", "3s"}, {"7h", "7s", "7d"}, {"9c", "10c", "11c", "12c"}, {"1h", "6d", "13c"}},
                   "5h", kA)));
    const int64_t players[] = {kMe, kB, kA};
    // Turns follow the order sent in the sequence frame. Round 0 is kMe, round 1 kB, round 2 kA,
    // and round 63 is kMe again. Each player discards the 8d just picked, so the hand dealt above
    // keeps its 13 cards through all the rounds.
    for (int round = 0; round < 64; ++round) {
        const int64_t p = players[round % 3];
        frames.push_back(frame(msg::notif(static_cast<int32_t>(N::PLAYER_TURN), p)));
        frames.push_back(frame(msg::notif(static_cast<int32_t>(N::PICK_C), p, "8d")));
        frames.push_back(frame(msg::notif(static_cast<int32_t>(N::DISCARD), p, "8d")));
    }
    RummyMessage::GameWinner winner;
    winner.gplayerID = kB;
    winner.chipsWon = 400;
    frames.push_back(frame(winner));
    RummyMessage::PlayerStateDetails results;
    results.winnerId = kB;
    // The list is optional: this makes it present but empty, which differs from leaving it unset.
    results.playerDetails.emplace();
    frames.push_back(frame(results));
    RummyMessage::ScoreWindow scores;
    scores.playerScoreList.emplace();
    frames.push_back(frame(scores));
    frames.push_back(frame(RummyMessage::GameStatus{}));
    return frames;
}

void BM_ReplayAWholeHand(benchmark::State& state) {
    shell::LocalStorageUtility::attach(nullptr);
    shell::UserData::instance().playerID = kMe;
    shell::LocalStorageUtility::storeLocally("playerTurnCount", int32_t{2});
    const std::vector<Frame> hand = aWholeHand();
    // The printed line and the budget speak of 200 frames, so a changed script must stop here: 63
    // rounds would give 197.
    if (hand.size() != 200) {
        state.SkipWithError("the hand is not 200 frames");
        return;
    }
    engine::ManualClock clock;
    for (auto _ : state) {
        // Every iteration starts from a new table, views and router and from cleared messages,
        // built with the timer stopped, so one replay leaves nothing for the next.
        state.PauseTiming();
        shell::GameData::instance().clearAllSocketMessages();
        shell::GameData::instance().setCurrTableID(kTable);
        // Declared before the table, which uses its views and services, so it is destroyed after
        // it.
        auto fakes = std::make_unique<RummyTableFakes>();
        auto table = std::make_unique<RummyTable>(fakes->views(), fakes->services);
        RummyTableForwarder sink(table.get());
        RummyMessageHandler router(clock, hooksFor(sink));
        // The router gets non-const frames, so each replay works on its own copy and the original
        // hand stays as built.
        std::vector<Frame> frames = hand;
        state.ResumeTiming();
        for (Frame& f : frames)
            router.processGameMessages(f);
        benchmark::DoNotOptimize(fakes->log.calls.size());
    }
}
BENCHMARK(BM_ReplayAWholeHand)->Unit(benchmark::kMicrosecond);

// Times are in seconds: 0.002 prints as 2.000 ms and 0.002 / 0.005 = 0.400 of the budget.
void printRatios(const benchsupport::RunTimes& times) {
    const double t = times.realTime("BM_ReplayAWholeHand");
    std::printf("\nreplaying 200 paused frames into the rummy table: %.3f ms = %.3f of the 5 ms budget\n",
                t * 1e3, t / kBudgetSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runAndPrintRatios(argc, argv, printRatios);
}
