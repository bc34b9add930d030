// The teen patti round and the hold'em hand that `make demo` plays, in the running client against
// the demo's own scripted servers: from the guest login and the main lobby's tile to a finished
// game and the next one dealt. The other end-to-end tests send the same records step by step; these
// prove the scripts answer the player's own moves.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "games/poker/messages/PokerMessage/GamePlayMessage.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/support/PokerHandScript.h"
#include "tests/support/TeenPattiRoundScript.h"

namespace {

using namespace std::chrono_literals;
using CommonLibrary::JavaWrapper;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";

// The others take a tenth of a second a step, so that each state of the table can be seen.
constexpr testsupport::ScriptedServer::Options kSteps{100ms};

class DemoGamesEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string press(const std::string& path) { return pressCommand(path); }
    // Asks until the query's answer is `expected` (about 15 s at most).
    static bool waitFor(ClientProcess& client, const std::string& query, const std::string& expected) {
        std::string last;
        for (const auto end = std::chrono::steady_clock::now() + 15s;
             std::chrono::steady_clock::now() < end;) {
            if ((last = client.ask(query)) == expected)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << query << " answers \"" << last << "\", not \"" << expected << "\"";
        return false;
    }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }
    static std::string seatText(int64_t player, const std::string& part) {
        return R"({"action":1,"path":")" + part + R"(","playerid":)" + std::to_string(player) + "}";
    }
    // The guest signs in and taps the main lobby's tile, then the game lobby's PLAY NOW.
    void toTheTable(ClientProcess& client, const std::string& tile, int lobbyScene,
                    const std::string& playNow, int tableScene) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(testsupport::kGuestButton);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
        ASSERT_TRUE(waitForVisible(client, kTiles + tile, true)) << log();
        client.send(press(kTiles + tile));
        ASSERT_TRUE(waitForScene(client, lobbyScene)) << log();
        ASSERT_TRUE(waitForVisible(client, playNow, true)) << log();
        client.send(press(playNow));
        ASSERT_TRUE(waitForScene(client, tableScene)) << log();
    }
};

TEST_F(DemoGamesEndToEndTest, TheTeenPattiRoundPlaysABlindAndAPackToRavisWinAndDealsAgain) {
    testsupport::TeenPattiRoundScript script{server, kSteps};
    auto client = start();
    toTheTable(*client, "TEEN PATTI", 4,
               "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/PLAY NOW", 5);
    const std::string pot = text("TeenpattiGameController/layer2/TablePot/PotText");
    const std::string bar = "TeenpattiGameController/layer2/BottomBarGamePlayButtons/gamePlayButtons/";
    ASSERT_TRUE(waitFor(*client, pot, "300")) << "the three boots" << log();

    // Blind at the boot; Ravi and Meena stay in blind, and the turn comes back.
    ASSERT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Blind")) << log();
    client->send(press(bar + "blindButton"));
    auto blind = script.expect(TeenpattiMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(blind) << log();
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::GamePlayMessage>(blind->message()).betAmount, 100);
    EXPECT_TRUE(waitFor(*client, pot, "600")) << log();

    // The player packs; Meena shows against Ravi, whose jack takes the pot of 1,000.
    ASSERT_TRUE(waitForVisible(*client, bar + "packButton", true)) << log();
    client->send(press(bar + "packButton"));
    auto pack = script.expect(TeenpattiMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(pack) << log();
    EXPECT_EQ(JavaWrapper::read<TeenpattiMessage::GamePlayMessage>(pack->message()).actionType, 3);
    EXPECT_TRUE(waitFor(*client, seatText(55, "Balance"), "2,000")) << log();

    // The next round starts from the same balances.
    EXPECT_TRUE(waitFor(*client, seatText(55, "Balance"), "1,200")) << log();
    EXPECT_TRUE(waitFor(*client, pot, "300")) << log();
    EXPECT_TRUE(waitFor(*client, text(bar + "blindButton/Text"), "Blind")) << log();
}

TEST_F(DemoGamesEndToEndTest, TheHoldemHandRunsToRavisAllInWinAfterTheFoldAndDealsAgain) {
    // At the demo's own pace, so the pot's chips reach the winner before the next hand.
    testsupport::PokerHandScript script{server, testsupport::ScriptedServer::Options{900ms}};
    auto client = start();
    toTheTable(*client, "POKER", 8,
               "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Poker:PLAY NOW", 9);
    const std::string bar = "PokerGameController/layer2/PokerBottomBar/GamePlayButtons/";
    const std::string ravi = "PokerGameController/layer2/PokerPlayerProfiles/PokerPlayerView4/Balance";
    const std::string board = "PokerGameController/layer2/PokerTable/CommunityCards/";

    // The player folds on the first turn; Asha raises, Ravi goes all in and Asha calls.
    ASSERT_TRUE(waitForVisible(*client, bar + "callButton", true)) << log();
    client->send(press(bar + "foldButton"));
    EXPECT_TRUE(waitFor(*client, text(ravi), "0")) << "all in" << log();

    // The board runs out and Ravi's kings take the pot of 240, counted once.
    EXPECT_TRUE(waitFor(*client, text(board + "Card4"), "2d")) << log();
    EXPECT_TRUE(waitFor(*client, text(ravi), "240")) << log();
    // The script has the fold once it has played the hand out.
    auto fold = script.expect(PokerMessage::GamePlayMessage::CLASS_ID, 10s);
    ASSERT_TRUE(fold) << log();
    EXPECT_EQ(JavaWrapper::read<PokerMessage::GamePlayMessage>(fold->message()).actionType, 4);

    // The next hand starts from the same chips: Ravi's big blind out of his 120. Until then his
    // count reads the pot's 240 only, not the pot once more when its chips arrive.
    std::set<std::string> read;
    for (const auto end = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < end && !read.count("100"); std::this_thread::sleep_for(20ms))
        read.insert(client->ask(text(ravi)));
    read.erase("120");  // the new hand's seat list, before the blind
    EXPECT_EQ(read, (std::set<std::string>{"240", "100"})) << log();
    EXPECT_TRUE(waitForVisible(*client, bar + "foldButton", true)) << log();
}

}  // namespace
