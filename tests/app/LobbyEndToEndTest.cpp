// The lobbies in the running client: a guest signs in, the main lobby shows the tiles of the
// server's answer, the teen patti tile opens the teen patti lobby with the game's account
// details, and the profile bar's back button returns to the main lobby. cardclient --headless
// --automation against the fake game server, driven through the automation hook.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "messages/common/CommonMessage.h"
#include "tests/app/GuestSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";

class LobbyEndToEndTest : public testsupport::GuestSession {
  protected:
    static std::string visible(const std::string& path) { return R"({"action":2,"path":")" + path + R"("})"; }
    static std::string press(const std::string& path) { return R"({"action":0,"path":")" + path + R"("})"; }
    static std::string text(const std::string& path) { return R"({"action":1,"path":")" + path + R"("})"; }
};

TEST_F(LobbyEndToEndTest, TheTeenPattiTileOpensItsLobbyAndTheBackButtonReturns) {
    auto client = start();
    signInWithTiles(*client, {3, 1, 5});
    // The tiles are named after their games once shown; id 5 has none.
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    EXPECT_EQ(client->ask(visible(std::string(kTiles) + "POKER")), "True");
    EXPECT_EQ(client->ask(visible(std::string(kTiles) + "RUMMY")), "False");
    // The coins of the main-lobby answer, and no way back from the main lobby.
    EXPECT_EQ(client->ask(text("MainLobbyController/layer1/LobbyPlayerProfile/Tokens/TokenCount")), "4,200");
    EXPECT_EQ(client->ask(visible("MainLobbyController/layer1/LobbyPlayerProfile/BackToLobby")), "False");
    // The coin and chip account request goes out once for this player.
    auto notice = server.expectFrame(CM::CommonAccountUxRequest::CLASS_ID, 10s);
    ASSERT_TRUE(notice) << log();
    EXPECT_EQ(testsupport::member(notice->message(), "type"), "0");

    client->send(press(std::string(kTiles) + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    auto details = server.expectFrame(CM::AccountDetail::CLASS_ID, 10s);
    ASSERT_TRUE(details) << log();
    EXPECT_EQ(testsupport::member(details->message(), "acqGame"), "1");

    const std::string back = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    ASSERT_TRUE(waitForVisible(*client, back, true)) << log();
    client->send(press(back));
    auto request = server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_EQ(testsupport::member(request->message(), "gid"), "1");
    answer(mainLobby({1, 2, 3}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_TRUE(waitForVisible(*client, std::string(kTiles) + "RUMMY", true)) << log();
}

// With the no-limit look on, the teen patti lobby's "NO LIMIT" button shows the jackpot
// animation with the last winner's name and amount.
TEST_F(LobbyEndToEndTest, TheNoLimitButtonShowsTheLastJackpotWinner) {
    auto client = start();
    signInWithTiles(*client, {1, 3});
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    client->send(press(std::string(kTiles) + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    CM::ABFeatures features;
    features.nlButtonLook = true;
    answer(features);
    CM::ClaimNoLimitBonusResponse bonus;
    bonus.nolimitBonusEnabled = true;
    bonus.gcount = 2;
    bonus.totalTime.emplace();
    bonus.timeLeft.emplace();
    answer(bonus);
    CM::JackpotWinnerDetails winner;
    winner.name = "Ravi";
    winner.jackpotAmtWon = 99999999;
    winner.isGuest = true;
    winner.avatarImage = "na";
    answer(winner);
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 2};
    answer(items);
    const std::string button =
        "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/NO LIMIT";
    const std::string anim = button + "/JackpotAnim/";
    ASSERT_TRUE(waitForVisible(*client, button + "/JackpotAnim", true)) << log();
    EXPECT_EQ(labelOf(*client, anim + "WinnerName"), "Ravi WON");
    EXPECT_EQ(labelOf(*client, anim + "WinAmount"), "9,99,99,999");
}

#ifdef CARDCLIENT_WINDOW
// A still main lobby costs no drawing: once its tiles are in and the sheen has passed over them,
// the window presents next to nothing, though the sheen's timer runs on.
TEST_F(LobbyEndToEndTest, AStillMainLobbyIsNotPresentedAgain) {
    auto client = startInWindow();
    signInWithTiles(*client, {1, 2, 3});
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "RUMMY", true)) << log();
    std::this_thread::sleep_for(4s);
    const std::string before = client->ask("test:presented");
    std::this_thread::sleep_for(2s);
    const std::string after = client->ask("test:presented");
    ASSERT_NE(before, "no window");
    // Redrawn every frame, two seconds are about 120 frames; a clock's second ticking, two.
    EXPECT_LE(std::stol(after) - std::stol(before), 3) << before << " then " << after;
}
#endif

}  // namespace
