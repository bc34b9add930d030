// The turn ring at each table `make demo` plays, in the running client's window against the demo's
// own scripted servers: once the player's turn starts, the ring shows all round the player's
// picture, centred on it and over its rim, however little of the turn is gone.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"
#include "tests/support/PokerHandScript.h"
#include "tests/support/RummyHandScript.h"
#include "tests/support/TeenPattiRoundScript.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
// The seat pictures are 117 units square.
constexpr int kPictureHalf = 117 / 2;

struct Table {
    std::string name, tile;
    int lobbyScene;
    std::string playNow;
    int tableScene;
    std::string seat;  // the player's own seat view
    std::function<std::unique_ptr<testsupport::ScriptedServer>(testsupport::FakeGameServer&)> script;
};

// The case's name, not its bytes, in the test's output.
void PrintTo(const Table& t, std::ostream* os) {
    *os << t.name;
}

class TurnRing : public testsupport::GuestSession, public ::testing::WithParamInterface<Table> {};

TEST_P(TurnRing, ShowsAllRoundThePlayersPictureOverItsRim) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    const Table& t = GetParam();
    const auto script = t.script(server);
    auto client = startWindowed();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(testsupport::kGuestButton);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(waitForVisible(*client, kTiles + t.tile, true)) << log();
    client->send(pressCommand(kTiles + t.tile));
    ASSERT_TRUE(waitForScene(*client, t.lobbyScene)) << log();
    ASSERT_TRUE(waitForVisible(*client, t.playNow, true)) << log();
    client->send(pressCommand(t.playNow));
    ASSERT_TRUE(waitForScene(*client, t.tableScene)) << log();
    // A table's first visit may open its help over it.
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    ASSERT_TRUE(waitForVisible(*client, t.seat + "/TurnTimer/ColorFill", true)) << "no turn came" << log();
    const auto at = testsupport::designPosition(*client, t.seat + "/Picture");
    const auto shot = testsupport::screenshot(*client, data.path(), "turn-ring-" + t.name);
    ASSERT_TRUE(at && shot);
    for (const std::string& miss : testsupport::ringMisses(*shot, *at, kPictureHalf))
        ADD_FAILURE() << "no ring along the picture's " << miss;
}

template <class Script>
std::function<std::unique_ptr<testsupport::ScriptedServer>(testsupport::FakeGameServer&)> scripted() {
    return [](testsupport::FakeGameServer& server) {
        return std::make_unique<Script>(server, testsupport::ScriptedServer::Options{100ms});
    };
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TurnRing,
    ::testing::Values(
        Table{"teenpatti", "TEEN PATTI", 4,
              "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW", 5,
              "TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView2",
              scripted<testsupport::TeenPattiRoundScript>()},
        Table{"poker", "POKER", 8,
              "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Poker:PLAY NOW", 9,
              "PokerGameController/layer2/PokerPlayerProfiles/PokerPlayerView2",
              scripted<testsupport::PokerHandScript>()},
        Table{"rummy", "RUMMY", 6,
              "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Rummy:PLAY NOW", 7,
              "RummyGameController/layer2/PlayerProfiles/RummyPlayerView0",
              scripted<testsupport::RummyHandScript>()}),
    [](const ::testing::TestParamInfo<Table>& info) { return info.param.name; });

}  // namespace
