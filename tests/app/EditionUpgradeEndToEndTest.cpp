// The rummy edition's way to the main lobby in the running client: a player the server sent to
// the rummy lobby and marked for the upgrade gets the back-to-main-lobby button in the game
// lobbies, and the main lobby tells the server once that the upgrade was seen.

#include <gtest/gtest.h>

#include <string>

#include "games/rummy/messages/RummyMessage.h"
#include "tests/app/GuestSession.h"

namespace testsupport {
namespace {

namespace CM = CommonMessage;

constexpr const char* kBack = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";

class EditionUpgradeEndToEnd : public GuestSession {};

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

    RummyMessage::QZUpgradeNUJ upgrade;
    upgrade.header = "More games";
    upgrade.gamesList.emplace();
    answer(upgrade);
    // Kept by the rummy lobby.
    bool stored = false;
    for (int i = 0; i < 500 && !stored; ++i) {
        stored = client->ask("@@" + std::to_string(RummyMessage::QZUpgradeNUJ::CLASS_ID)) != "null";
        if (!stored)
            std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(stored) << log();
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

}  // namespace
}  // namespace testsupport
