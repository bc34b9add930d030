// The rummy edition's way to the main lobby in the running client: a player the server sent to
// the rummy lobby and marked for the upgrade gets the back-to-main-lobby button in the game
// lobbies, and the main lobby tells the server once that the upgrade was seen.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "games/rummy/messages/RummyMessage/QZUpgradeNUJ.h"
#include "messages/common/CommonMessage/ChangeLobbyMessage.h"
#include "messages/common/CommonMessage/QZUpgradeNUJSeen.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "tests/app/GuestSession.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

constexpr const char* kBack = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";

class EditionUpgradeEndToEnd : public GuestSession {
  protected:
    // Signs in as a guest whom the server sends to the rummy lobby.
    void signInToTheRummyLobby(ClientProcess& client) {
        ASSERT_TRUE(waitForScene(client, 2)) << log();
        client.send(kGuestButton);
        expectUserIdRequest();
        finishLogin([&] {
            CM::ChangeLobbyMessage lobby;
            lobby.gid = 2;
            answer(lobby);
        });
        ASSERT_TRUE(waitForScene(client, 6)) << log();
    }
    // The server marks the player for the upgrade in the rummy lobby; true once it is stored.
    bool offerTheUpgrade(ClientProcess& client) {
        RummyMessage::QZUpgradeNUJ upgrade;
        upgrade.header = "More games";
        upgrade.gamesList.emplace();
        answer(upgrade);
        for (int i = 0; i < 500; ++i) {
            if (client.ask("@@" + std::to_string(RummyMessage::QZUpgradeNUJ::CLASS_ID)) != "null")
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

TEST_F(EditionUpgradeEndToEnd, TheUpgradeOffersTheMainLobbyUntilItIsSeenThere) {
    auto client = start(0, {"--package", "com.brennick.palvane.playstore"});
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(kGuestButton);
    expectUserIdRequest();
    const auto toRummyLobby = [&] {
        CM::ChangeLobbyMessage lobby;
        lobby.gid = 2;
        answer(lobby);
    };
    finishLogin(toRummyLobby);
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    // Without the upgrade the game lobby keeps the player to it.
    EXPECT_EQ(client->ask("test:controller openGame TEEN PATTI"), "ok");
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    EXPECT_TRUE(waitForVisible(*client, kBack, false)) << log();
    // The next login sends the player to the rummy lobby again.
    dropAndReconnect(*client);
    finishLogin(toRummyLobby);
    ASSERT_TRUE(waitForScene(*client, 6)) << log();

    // Kept by the rummy lobby.
    ASSERT_TRUE(offerTheUpgrade(*client)) << log();
    EXPECT_EQ(client->ask("test:controller openGame TEEN PATTI"), "ok");
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    ASSERT_TRUE(waitForVisible(*client, kBack, true)) << log();

    client->send(pressCommand(kBack));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    CM::XJMainLobbyResponse lobby;
    lobby.mainLobbyItemList.emplace();
    answer(lobby);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_TRUE(server.expectFrame(CM::QZUpgradeNUJSeen::CLASS_ID, 10s)) << log();

    // Seen: the game lobby is the edition's as before the upgrade, and the main lobby says no more.
    EXPECT_EQ(client->ask("test:controller playNowButtonClicked TEEN PATTI"), "ok");
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    client->send(pressCommand(kBack));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    answer(lobby);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_FALSE(server.expectFrame(CM::QZUpgradeNUJSeen::CLASS_ID, 1s)) << "seen twice";
}

// A player the server sent to the rummy lobby sees the new look's welcome once, over the lobby,
// where the back key leaves it be; once the upgrade is offered, the next visit shows the hint
// towards the other games, whose home button goes back to the main lobby.
TEST_F(EditionUpgradeEndToEnd, TheRummyLobbyWelcomesTheNewLookOnceAndThenPointsToTheOtherGames) {
    auto client = start(0, {"--package", "com.brennick.palvane.playstore"});
    signInToTheRummyLobby(*client);
    const std::string welcome = "PopupCanvas/Layer3/WelcomeNewQZ";
    ASSERT_TRUE(waitForVisible(*client, welcome, true)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + welcome + R"(/Panel/CloseButton"})"), "False");
    EXPECT_TRUE(waitForLog("n=NewRummyStart")) << log();
    EXPECT_TRUE(waitForLog("n=ShownUpgradedLobby")) << log();
    EXPECT_EQ(client->ask("test:key Escape"), "ok");
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/Layer3/ConfirmationPopup"})"), "False")
        << "the back key asked to leave under the welcome";
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + welcome + R"("})"), "True");

    ASSERT_TRUE(offerTheUpgrade(*client)) << log();
    // Away to teen patti and back: the welcome was seen; the hint shows.
    EXPECT_EQ(client->ask("test:controller openGame TEEN PATTI"), "ok");
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + welcome + R"("})"), "False") << "left behind the lobby";
    EXPECT_EQ(client->ask("test:controller openGame RUMMY"), "ok");
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    const std::string hint = "PopupCanvas/Layer3/QZtoXJNuj";
    ASSERT_TRUE(waitForVisible(*client, hint + "/HomeButton", true)) << log();
    EXPECT_TRUE(waitForVisible(*client, hint + "/QZtoXJNujPopup/PopupPrefab/PopupView/OkButton", true))
        << log();
    EXPECT_EQ(client->ask(R"({"action":2,"path":")" + welcome + R"("})"), "False") << "welcomed twice";
    client->send(pressCommand(hint + "/HomeButton"));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    EXPECT_TRUE(waitForVisible(*client, hint, false)) << log();
}

// The multi-game edition has none of the rummy edition's journey: a player the server sends to
// the rummy lobby gets no welcome to its new look, and nothing of it is tracked.
TEST_F(EditionUpgradeEndToEnd, TheMultiGameEditionShowsNoNewLookWelcome) {
    auto client = start();
    signInToTheRummyLobby(*client);
    // The lobby has loaded and made what it shows on load: its news icon's layer is there.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(client->ask(R"({"action":2,"path":"PopupCanvas/Layer3/WelcomeNewQZ"})"), "False");
    EXPECT_EQ(log().find("n=NewRummyStart"), std::string::npos) << log();
    EXPECT_EQ(log().find("n=ShownUpgradedLobby"), std::string::npos);
}

}  // namespace
}  // namespace testsupport
