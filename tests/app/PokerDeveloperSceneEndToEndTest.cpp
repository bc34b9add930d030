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
std::string visible(const std::string& path) {
    return R"({"action":2,"path":")" + kRoot + path + R"("})";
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
    ClientProcess start() {
        return ClientProcess({"--headless", "--automation", "--data-dir", (data / "data").string(),
                              "--developer-scene", "poker", "--exit-after", "60"},
                             data / "stderr.txt");
    }
    std::string log() const {
        std::ifstream in(data / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDir data;
};

TEST_F(PokerDeveloperSceneEndToEndTest, ADebugBuildStartsInTheDeveloperSceneWhereTheDriverAndCardKeysRun) {
    ClientProcess client = start();
    ASSERT_TRUE(client.started());
#ifdef NDEBUG
    ASSERT_TRUE(waitFor(client, "currentSceneIndex", "1")) << log();
    EXPECT_NE(log().find("developer scenes are in debug builds only"), std::string::npos) << log();
    EXPECT_EQ(client.ask(visible("PokerPlayerProfiles/PokerPlayerView3/State")), "False");
    EXPECT_EQ(client.ask(text("PokerPlayerProfiles/PokerPlayerView3/State")), "");
#else
    ASSERT_TRUE(waitFor(client, "currentSceneIndex", "90")) << log();
    // The driver: every seat in the hand face down at 2 s, then face up with dummy clubs.
    EXPECT_TRUE(
        waitFor(client, visible("PokerPlayerProfiles/PokerPlayerView3/HoleCards/Card0/CardBack"), "True"))
        << log();
    EXPECT_EQ(client.ask(visible("PokerPlayerProfiles/PokerPlayerView3/State")), "False");
    EXPECT_EQ(client.ask(visible("PokerPlayerProfiles/PokerPlayerView1/ChatBubble")), "True");
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView3/HoleCards/Card0"), "10c"))
        << log();
    // The card row: B throws "13s", C then only "12h".
    ASSERT_EQ(client.ask("test:key B"), "ok");
    EXPECT_TRUE(waitFor(client, text("TableCardsThrow/Card0"), "13s")) << log();
    ASSERT_EQ(client.ask("test:key C"), "ok");
    EXPECT_TRUE(waitFor(client, text("TableCardsThrow/Card1"), "12h")) << log();
    EXPECT_EQ(client.ask(visible("TableCardsThrow/Card2")), "False");
#endif
}

// U: five players sit, a board and four pots are laid, the hole cards fly to the seats, and
// the driver reports the dummy winners. The driver's own steps go on meanwhile.
TEST_F(PokerDeveloperSceneEndToEndTest, TheUKeySeatsFivePlayersLaysABoardAndPotsAndDealsThem) {
#ifdef NDEBUG
    GTEST_SKIP() << "the developer scene is in debug builds only";
#else
    ClientProcess client = start();
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(waitFor(client, "currentSceneIndex", "90")) << log();
    ASSERT_EQ(client.ask("test:key U"), "ok");
    EXPECT_TRUE(waitFor(client, text("PokerPlayerProfiles/PokerPlayerView0/Name"), "Player 0")) << log();
    EXPECT_TRUE(waitFor(client, text("PokerTable/CommunityCards/Card0"), "7h")) << log();
    EXPECT_EQ(client.ask(text("PokerTable/CommunityCards/Card4")), "3c");
    EXPECT_TRUE(waitFor(client, visible("PokerTable/PotHolder/Pot3"), "True")) << log();
    EXPECT_TRUE(waitFor(client, visible("PokerTable/ChipFlights/DealtCard9"), "True")) << log();
    for (int i = 0; i < 500 && log().find("DummyHandlePotWinners") == std::string::npos; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(log().find("PokerDummySetup : DummyHandlePotWinners"), std::string::npos) << log();
#endif
}

}  // namespace
