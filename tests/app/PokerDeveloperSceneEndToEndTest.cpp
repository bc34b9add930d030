// The poker developer scene in the running client: started with --developer-scene poker, a debug
// build shows the poker table's views driven by the dummy driver and its keys, with no server; a
// release build says so and starts as always.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ClientProcess.h"
#include "tests/engine/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ClientProcess;

const std::string kRoot = "PokerDeveloperScene/layer2/";

std::string text(const std::string& path) {
    return R"({"action":1,"path":")" + kRoot + path + R"("})";
}

// Asks until the answer is the one wanted (about 10 s at most).
bool waitFor(ClientProcess& client, const std::string& command, const std::string& want) {
    for (int i = 0; i < 500; ++i) {
        if (client.ask(command) == want)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

class PokerDeveloperSceneEndToEndTest : public ::testing::Test {
  protected:
    std::string log() const {
        std::ifstream in(data / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDir data;
};

TEST_F(PokerDeveloperSceneEndToEndTest, ADebugBuildStartsInTheDeveloperSceneAndItsKeysDriveTheTable) {
    ClientProcess client({"--headless", "--automation", "--data-dir", (data / "data").string(),
                          "--developer-scene", "poker", "--exit-after", "60"},
                         data / "stderr.txt");
    ASSERT_TRUE(client.started());
#ifdef NDEBUG
    ASSERT_TRUE(waitFor(client, "currentSceneIndex", "1")) << log();
    EXPECT_NE(log().find("developer scenes are in debug builds only"), std::string::npos) << log();
    EXPECT_EQ(client.ask(text("PokerPlayerProfiles/PokerPlayerView3/State")), "");
#else
    ASSERT_TRUE(waitFor(client, "currentSceneIndex", "90")) << log();
    // The driver: every seat in the hand face down at 2 s, then face up with dummy clubs.
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView3/State"), "BLIND")) << log();
    EXPECT_EQ(client.ask(R"({"action":2,"path":")" + kRoot +
                         R"(PokerPlayerProfiles/PokerPlayerView1/ChatBubble"})"),
              "True");
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView3/HoleCards/Card0"), "10c"))
        << log();
    // The card row: B throws "13s", C then only "12h".
    ASSERT_EQ(client.ask("test:key B"), "ok");
    EXPECT_TRUE(waitFor(client, text("TableCardsThrow/Card0"), "13s")) << log();
    ASSERT_EQ(client.ask("test:key C"), "ok");
    EXPECT_TRUE(waitFor(client, text("TableCardsThrow/Card1"), "12h")) << log();
    EXPECT_EQ(client.ask(text("TableCardsThrow/Card2")), "");
    // Nothing stops the driver's steps: U waits for the last of them, hearts at 10 s.
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView3/HoleCards/Card0"), "10h"))
        << log();
    // U: five players, a board, four pots, and the deal ending with the player's cards up.
    ASSERT_EQ(client.ask("test:key U"), "ok");
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView0/Name"), "Player 0")) << log();
    EXPECT_TRUE(waitFor(client, text("PokerTable/CommunityCards/Card0"), "7h")) << log();
    EXPECT_TRUE(
        waitFor(client, R"({"action":2,"path":")" + kRoot + R"(PokerTable/PotHolder/Pot3"})", "True"));
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView2/HoleCards/Card0"), "7c")) << log();
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView4/State"), "BLIND")) << log();
    EXPECT_NE(log().find("PokerDummySetup : TriggerWinningAnimations"), std::string::npos) << log();
#endif
}

}  // namespace
