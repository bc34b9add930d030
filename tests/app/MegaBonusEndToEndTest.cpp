// The mega bonus in the running client: a new challenge that arrives with the login opens its
// information popup on the main lobby once, with the challenge's texts, and not again when the
// lobby loads a second time. cardclient --headless --automation against the fake game server.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "messages/common/CommonMessage.h"
#include "tests/app/GuestSession.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

constexpr const char* kPopup = "PopupCanvas/Layer1/MegaBonusPopup";
const std::string kView = std::string(kPopup) + "/PopupPrefab/PopupView/";

std::string text(const std::string& path) {
    return R"({"action":1,"path":")" + path + R"("})";
}
std::string visible(const std::string& path) {
    return R"({"action":2,"path":")" + path + R"("})";
}
std::string press(const std::string& path) {
    return R"({"action":0,"path":")" + path + R"("})";
}

class MegaBonusEndToEnd : public GuestSession {
  protected:
    void signInWithChallenge(ClientProcess& client, bool isNew) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        answer(userId());
        ASSERT_TRUE(server.expectFrame(CM::HandShake::CLASS_ID, 10s)) << log();
        answer(CM::HandShakeResponse{});
        ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
        CM::MegaBonusDetails details;
        details.gid = 2;
        details.bootAmount = 0;
        details.targetedGCount = 5;
        details.currentGCount = 1;
        details.timeLeft = 3 * 3600000;
        details.bonusAmount = 25000;
        details.gameType = "Points Rummy";
        details.isNew = isNew;
        details.animationTimer = 3600000;
        answer(details);
        CM::XJMainLobbyResponse lobby;
        lobby.mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
        lobby.lastbonustime = 86400000;
        lobby.megaBonusEnabled = true;
        answer(lobby);
        ASSERT_TRUE(waitForScene(client, 3)) << log();
    }
};

TEST_F(MegaBonusEndToEnd, ANewChallengeOpensItsPopupOnTheMainLobbyOnce) {
    auto client = start();
    signInWithChallenge(*client, true);
    ASSERT_TRUE(waitForVisible(*client, kPopup, true)) << log();
    EXPECT_EQ(client->ask(text(kView + "Header/HeaderText")), "Rummy Mega Bonus");
    EXPECT_EQ(client->ask(visible(kView + "NewTag")), "True");
    EXPECT_EQ(client->ask(text(kView + "BonusAmount")), "25,000");
    EXPECT_EQ(client->ask(text(kView + "BonusText/NoOfGames")), "Complete 4 games");
    EXPECT_EQ(client->ask(visible(kView + "BonusText/ChipFrame")), "False") << "any boot counts";
    EXPECT_EQ(client->ask(visible(kView + "ExpiredText")), "False");
    EXPECT_EQ(client->ask(text(kView + "Button/Label")), "Play Now");
    const std::string left = client->ask(text(kView + "TimeLeft"));
    EXPECT_EQ(left.substr(0, 3), "02:") << left;

    // Closed, it stays closed when the main lobby loads again: the key says it was shown.
    client->send(press(kView + "CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, kPopup, false)) << log();
    const std::string tile = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/TEEN PATTI";
    ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
    client->send(press(tile));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    const std::string back = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    ASSERT_TRUE(waitForVisible(*client, back, true)) << log();
    client->send(press(back));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    CM::XJMainLobbyResponse lobby;
    lobby.mainLobbyItemList = std::vector<int32_t>{1, 2, 3};
    lobby.lastbonustime = 86400000;
    lobby.megaBonusEnabled = true;
    answer(lobby);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_EQ(client->ask(visible(kPopup)), "False");
}

// The server's reminder times become the desktop bridge's local notifications (logged): the start
// reminder once however often the message comes, the others cancelled while their time is 0.
TEST_F(MegaBonusEndToEnd, TheServersReminderTimesReachTheNativeBridge) {
    auto client = start();
    signInWithChallenge(*client, false);
    CM::MegaBonusNotifDetails times;
    times.bonusStarttime = 60000;
    answer(times);
    answer(times);
    const std::string scheduled =
        "local notification 1 in 60000 ms : Win 25,000 Rummy Chips! : Play 5 Rummy games and win a MEGA "
        "BONUS "
        "of 25,000 Rummy Chips! (C_ReminderNoPlayMB)";
    const auto count = [this](const std::string& line) {
        const std::string all = log();
        int n = 0;
        for (std::size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1))
            ++n;
        return n;
    };
    // Both messages are in once the collect reminder's second cancel is logged.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (count("local notification 2 cancelled") < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(count("local notification 2 cancelled"), 2) << log();
    EXPECT_EQ(count("local notification 0 cancelled"), 2) << log();
    EXPECT_EQ(count(scheduled), 1) << log();
}

}  // namespace
}  // namespace testsupport
