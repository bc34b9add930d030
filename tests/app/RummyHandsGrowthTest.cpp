// Hand after hand at the rummy table in the running client: what the client keeps does not grow
// with the number of hands played.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "engine/HeadlessAudio.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/LeaveTable.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "tests/app/ClientProcess.h"
#include "tests/app/GuestSession.h"
#include "tests/support/RummyHandScript.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace RM = RummyMessage;
using testsupport::ClientProcess;

constexpr const char* kTiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr const char* kPlayNow =
    "RummyLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/Rummy:PLAY NOW";
constexpr const char* kDrop = "RummyGameController/layer2/GamePlayButtons/DropView/DropButton";
constexpr const char* kResult = "PopupCanvas/Layer1/RummyScoreWindow";

class RummyHandsGrowthTest : public testsupport::GuestSession {
  protected:
    // One points hand: PLAY NOW, a drop, the result, and back to the rummy lobby.
    void playAHand(ClientProcess& client) {
        ASSERT_TRUE(waitForVisible(client, kPlayNow, true)) << log();
        client.send(pressCommand(kPlayNow));
        ASSERT_TRUE(script.expect(CM::FindMeAGame::CLASS_ID, 10s)) << log();
        ASSERT_TRUE(waitForScene(client, 7)) << log();
        ASSERT_TRUE(waitForVisible(client, kDrop, true)) << log();
        client.send(pressCommand(kDrop));
        ASSERT_TRUE(script.expect(RM::Drop::CLASS_ID, 10s)) << log();
        ASSERT_TRUE(waitForVisible(client, kResult, true)) << log();
        client.send(pressCommand("RummyGameController/layer1/GameHeader/BackMenuButton"));
        ASSERT_TRUE(waitForVisible(client, "PopupCanvas/Layer2/BackMenu", true)) << log();
        client.send(pressCommand("PopupCanvas/Layer2/BackMenu/PopupPrefab/PopupView/ExitToLobby"));
        ASSERT_TRUE(script.expect(RM::LeaveTable::CLASS_ID, 10s)) << log();
        ASSERT_TRUE(waitForScene(client, 6)) << log();
    }

    testsupport::RummyHandScript script{server, {}};
};

// Thirty hands play about 780 sounds, more than the automation keeps: its record of them holds
// the latest and no more (the one record that grew with every hand).
TEST_F(RummyHandsGrowthTest, ThirtyHandsLeaveTheAudioRecordAtItsCap) {
    auto client = start();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    client->send(testsupport::kGuestButton);
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    const std::string tile = std::string(kTiles) + "RUMMY";
    ASSERT_TRUE(waitForVisible(*client, tile, true)) << log();
    client->send(pressCommand(tile));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
    for (int i = 0; i < 30; ++i) {
        playAHand(*client);
        if (HasFatalFailure())
            return;
    }
    const std::string audio = client->ask("test:audio");
    std::size_t entries = 0;
    for (std::size_t at = audio.find("\"play "); at != std::string::npos; at = audio.find("\"play ", at + 1))
        ++entries;
    for (std::size_t at = audio.find("\"stop "); at != std::string::npos; at = audio.find("\"stop ", at + 1))
        ++entries;
    EXPECT_EQ(entries, engine::HeadlessAudio::kKept);
}

}  // namespace
