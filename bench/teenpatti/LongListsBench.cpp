// One frame in which a teen patti list arrives, however long it is: the teen patti router decodes
// the frame and posts it to the table controller, up on the scene machine with its real views, and
// the engine's step runs it. The lists are those the table acts on entry by entry: a pot's winners
// and the opponents' cards shown with them. Each frame is set against Boost.JSON parsing the same
// payload and against a list of one.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/LongLists.h"
#include "bench/support/TableSceneMachine.h"
#include "games/teenpatti/flow/TeenpattiGameController.h"
#include "games/teenpatti/flow/TeenpattiMessageHandler.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "messages/JavaWrapper.h"
#include "shell/state/TeenPattiGameData.h"
#include "table/TableScene.h"

namespace {

namespace TM = TeenpattiMessage;
using benchsupport::Payloads;
using Frame = CommonLibrary::Frame;
using teenpatti::TeenpattiGameController;
constexpr float kFrame = 1.0f / 60;
constexpr int kTeenpattiScene = 5;
constexpr int64_t kTable = 900, kMe = 77, kA = 5, kB = 6;

TM::TableSeat seat(int64_t player) {
    TM::TableSeat s;
    s.playerID = player;
    s.state = 1;
    s.seatPlayerBalance = 100000;
    s.player.emplace();
    s.player->userID = player;
    s.player->loginID = "P" + std::to_string(player);
    return s;
}

// The teen patti table scene entered on the scene machine, three players seated at its real views.
struct SeatedTeenpattiTable {
    // The game's own record starts afresh for each benchmark.
    bool fresh = (shell::TeenPattiGameData::instance().reset(), true);
    benchsupport::TableSceneMachine machine{1, kMe, kTeenpattiScene, [](engine::Engine& e) {
                                                table::TableScene::build<TeenpattiGameController>(
                                                    e, TeenpattiGameController::kClassName);
                                            }};
    // The table's work waits for the engine's next step, as in the client.
    teenpatti::TeenpattiMessageHandler router{
        machine.clock(), [this](std::function<void()> work) { machine.engine().post(std::move(work)); }};

    SeatedTeenpattiTable() {
        TM::TableInfo info;
        info.tableID = kTable;
        info.templateId = 4;
        info.ante = 100;
        info.chaalLimit = 1000;
        info.potLimit = 8000;
        send(info.classID, benchsupport::TableSceneMachine::bytesOf(info));
        TM::TableSeats seats;
        seats.seats.emplace(std::vector<std::optional<TM::TableSeat>>{seat(kMe), seat(kA), seat(kB)});
        send(seats.classID, benchsupport::TableSceneMachine::bytesOf(seats));
        machine.settle();
    }
    bool up() const { return TeenpattiGameController::Instance() != nullptr; }
    void send(int32_t classID, std::vector<uint8_t> bytes) {
        Frame frame(classID, kTable, std::move(bytes));
        router.processGameMessages(frame);
    }
};

void runFrames(benchmark::State& state, const std::string& json, int32_t classID) {
    SeatedTeenpattiTable t;
    if (!t.up()) {
        state.SkipWithError("the teen patti table did not come up");
        return;
    }
    const std::vector<uint8_t> bytes(json.begin(), json.end());
    for (auto _ : state) {
        t.send(classID, bytes);
        t.machine.engine().step(kFrame);
    }
    state.SetComplexityN(state.range(0));
}

TM::PlayerCardDetails hand(int64_t player, std::vector<std::optional<std::string>> cards) {
    TM::PlayerCardDetails d;
    d.playerID = player;
    d.playerHandCard.emplace(std::move(cards));
    d.jokersInModifiedCards.emplace();
    return d;
}

// A pot of 300 with its winners and the opponents' cards, `winners` and `opponents` entries long.
std::string pot(int winners, int opponents) {
    TM::PotWinners m;
    m.potAmount = 300;
    m.totalPotAmount = 300;
    m.winnerCardType = 2;
    m.winnerCardList.emplace();
    for (int i = 0; i < winners; ++i)
        m.winnerCardList->push_back(hand(i % 2 ? kA : kMe, {"1s", "1h", "1d"}));
    m.opponentCardList.emplace();
    for (int i = 0; i < opponents; ++i)
        m.opponentCardList->push_back(hand(i % 2 ? kB : kA, {"2s", "3h", "9d"}));
    return CommonLibrary::JavaWrapper::write(m);
}

Payloads winners([](int n) { return pot(n, 1); });
Payloads opponents([](int n) { return pot(1, n); });

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runLists(argc, argv,
                                  {{"teen patti pot winners (PotWinners.winnerCardList)", "PotWinners",
                                    &winners, TM::PotWinners{}.classID},
                                   {"teen patti opponent cards (PotWinners.opponentCardList)",
                                    "OpponentCards", &opponents, TM::PotWinners{}.classID}},
                                  runFrames);
}
