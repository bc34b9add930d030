// One frame in which a poker list arrives, however long it is: the poker router decodes the frame
// and hands it to the table's session controller, up on the scene machine with its real views,
// then the engine steps. The lists are those the table acts on entry by entry: the pot winners,
// the opponents' cards shown with them, and the bets of the round. Each frame is set against
// Boost.JSON parsing the same payload and against a list of one.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/LongLists.h"
#include "bench/support/TableSceneMachine.h"
#include "games/poker/PokerGameController.h"
#include "games/poker/PokerGameData.h"
#include "games/poker/flow/PokerMessageHandler.h"
#include "games/poker/messages/PokerMessage/PlayerBet.h"
#include "games/poker/messages/PokerMessage/PlayerBetList.h"
#include "games/poker/messages/PokerMessage/PlayerCardDetails.h"
#include "games/poker/messages/PokerMessage/PotWinnerList.h"
#include "games/poker/messages/PokerMessage/PotWinners.h"
#include "games/poker/messages/PokerMessage/TableSeat.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "messages/JavaWrapper.h"
#include "shell/state/GameData.h"
#include "table/TableScene.h"

namespace {

namespace PM = PokerMessage;
using benchsupport::Payloads;
using Frame = CommonLibrary::Frame;
using poker::PokerGameController;
constexpr float kFrame = 1.0f / 60;
constexpr int kPokerScene = 9;
constexpr int64_t kTable = 9, kMe = 77, kA = 11, kB = 12;

PM::TableSeat seat(int64_t player, int64_t balance) {
    PM::TableSeat s;
    s.playerID = player;
    s.state = player ? 1 : 0;
    s.seatPlayerBalance = balance;
    s.player.emplace();
    s.player->playerID = player;
    s.player->loginID = "P" + std::to_string(player);
    s.player->imageURL = "NA";
    return s;
}

// The poker table scene entered on the scene machine, three players seated at its real views.
struct SeatedPokerTable {
    // The game's own record starts afresh for each benchmark.
    bool fresh = (poker::PokerGameData::Instance().reset(), true);
    benchsupport::TableSceneMachine machine{
        3, kMe, kPokerScene,
        [](engine::Engine& e) { table::TableScene::build<PokerGameController>(e, "PokerGameController"); }};
    poker::PokerMessageHandler router{
        machine.clock(),
        {[]() -> poker::PokerTableSink* { return PokerGameController::Instance(); }, {}, {}}};

    SeatedPokerTable() {
        shell::GameData::instance().setCurrTableID(kTable);
        PM::TableSeats seats;
        seats.seats.emplace(std::vector<std::optional<PM::TableSeat>>{
            seat(kMe, 100000), seat(kA, 100000), seat(kB, 100000), seat(0, 0), seat(0, 0)});
        send(seats.classID, benchsupport::TableSceneMachine::bytesOf(seats));
        machine.settle();
    }
    bool up() const { return PokerGameController::Instance() != nullptr; }
    void send(int32_t classID, std::vector<uint8_t> bytes) {
        Frame frame(classID, kTable, std::move(bytes));
        router.processGameMessages(frame);
    }
};

void runFrames(benchmark::State& state, const std::string& json, int32_t classID) {
    SeatedPokerTable t;
    if (!t.up()) {
        state.SkipWithError("the poker table did not come up");
        return;
    }
    const std::vector<uint8_t> bytes(json.begin(), json.end());
    for (auto _ : state) {
        t.send(classID, bytes);
        t.machine.engine().step(kFrame);
    }
    state.SetComplexityN(state.range(0));
}

PM::PlayerCardDetails hand(std::vector<std::optional<std::string>> cards) {
    PM::PlayerCardDetails d;
    d.playerHandCard.emplace(std::move(cards));
    return d;
}

// A pot of 1,000 won with four aces.
PM::PotWinners potWinner(int64_t player, int32_t potType) {
    PM::PotWinners w;
    w.playerID = player;
    w.potType = potType;
    w.potAmount = 1000;
    w.totalPotAmount = 1000;
    w.winnerCardType = 3;
    w.winnerCardList = hand({"14s", "14c", "14d", "14h", "8s"});
    return w;
}

// The winners of a showdown: the seated players in turn, each pot its own type.
Payloads winners([](int n) {
    PM::PotWinnerList m;
    m.potWinners.emplace();
    for (int i = 0; i < n; ++i)
        m.potWinners->push_back(potWinner(i % 2 ? kA : kB, i));
    m.opponentCardList.emplace();
    m.opponentCardList->push_back(hand({"9h", "9d"}));
    return CommonLibrary::JavaWrapper::write(m);
});

// One pot won, and the opponents' cards shown with it, one hand an entry.
Payloads opponents([](int n) {
    PM::PotWinnerList m;
    m.potWinners.emplace();
    m.potWinners->push_back(potWinner(kA, 0));
    m.opponentCardList.emplace();
    for (int i = 0; i < n; ++i) {
        PM::PlayerCardDetails d = hand({"9h", "9d"});
        d.playerID = i % 2 ? kB : kMe;
        m.opponentCardList->push_back(d);
    }
    return CommonLibrary::JavaWrapper::write(m);
});

// The bets of the round, one an entry.
Payloads bets([](int n) {
    PM::PlayerBetList m;
    m.betAmts.emplace();
    for (int i = 0; i < n; ++i) {
        PM::PlayerBet b;
        b.playerID = i % 2 ? kA : kB;
        b.betAmts = 100;
        b.betType = 1;
        m.betAmts->push_back(b);
    }
    return CommonLibrary::JavaWrapper::write(m);
});

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runLists(
        argc, argv,
        {{"poker pot winners (PotWinnerList.potWinners)", "PotWinners", &winners,
          PM::PotWinnerList{}.classID},
         {"poker opponent cards (PotWinnerList.opponentCardList)", "OpponentCards", &opponents,
          PM::PotWinnerList{}.classID},
         {"poker bets (PlayerBetList.betAmts)", "BetList", &bets, PM::PlayerBetList{}.classID}},
        runFrames);
}
