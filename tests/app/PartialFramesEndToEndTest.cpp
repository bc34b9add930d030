// Frames drawn only where they changed, in the running client's window (offscreen, on the
// software renderer that keeps the window's pixels): while a popup scales in over a lobby and once
// it rests, the window as presented shows what the same frame drawn whole shows, pixel for pixel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
using testsupport::ClientProcess;

constexpr const char* kStrip = "/layer2/PlayNowButtons/Fade/ScrollRect/Content/";

class PartialFrames : public testsupport::GuestSession {
  protected:
    // Frames drawn only inside what changed, so far.
    static unsigned long damageFrames(ClientProcess& client) {
        unsigned long frames = 0, kept = 0;
        const std::string answer = client.ask("test:drawing");
        EXPECT_EQ(std::sscanf(answer.c_str(), "%lu %lu", &frames, &kept), 2) << answer;
        return frames;
    }
    // From the moment the popup shows, through its scale-in and a while at rest: every sampled
    // frame as presented against itself drawn whole. A sample draws the next frame whole, so
    // they are spaced to leave partial frames between them.
    void expectNoRemnants(ClientProcess& client, const std::string& name, const std::string& shown) {
        ASSERT_TRUE(waitForVisible(client, shown, true)) << name << "\n" << log();
        int worst = 0;
        for (int sample = 0; sample < 20; ++sample) {
            std::this_thread::sleep_for(50ms);
            const std::string answer = client.ask("test:remnants");
            int differing = -1;
            ASSERT_EQ(std::sscanf(answer.c_str(), "%d", &differing), 1) << name << ": " << answer;
            worst = std::max(worst, differing);
        }
        EXPECT_EQ(worst, 0) << name << ": pixels of the window unlike its frame drawn whole";
        testsupport::screenshot(client, data.path(), "partial-" + name);
    }
};

TEST_F(PartialFrames, PopupsScalingInOverTheLobbiesLeaveNoRemnants) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    signInWithTiles(*client, {1, 2, 3});
    const std::string tiles = std::string("MainLobbyController") + kStrip;
    ASSERT_TRUE(waitForVisible(*client, tiles + "TEEN PATTI", true)) << log();
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    std::this_thread::sleep_for(800ms);
    const unsigned long partial = damageFrames(*client);

    struct Popup {
        std::string name, call, shown;
    };
    // The settings and about popups, the back key's exit question (a confirmation, as the rummy
    // table's finish question) and the not-enough-chips notice.
    const std::vector<Popup> popups = {
        {"settings", "test:controller showSettingsPopup", "PopupCanvas/Layer1/SettingsPopup"},
        {"about", "test:controller showAboutUsPopup", "PopupCanvas/Layer1/AboutUsPopup"},
        {"exit-question", "test:key Escape", "PopupCanvas/Layer3/ConfirmationPopup"},
        {"not-enough-chips", "test:controller showNotEnoughChips 5000",
         "PopupCanvas/Layer2/notEnoughChipsPrefab"},
    };
    for (const Popup& p : popups) {
        EXPECT_EQ(client->ask(p.call), "ok") << p.name;
        expectNoRemnants(*client, p.name, p.shown);
        client->send(R"({"action":6,"path":"removeAllPopups"})");
        EXPECT_TRUE(waitForVisible(*client, p.shown, false)) << p.name;
        std::this_thread::sleep_for(400ms);
        EXPECT_EQ(client->ask("test:remnants"), "0") << p.name << " closed";
    }

    // A game lobby's first visit: the coin-to-chip conversion notice, then the variations' stake
    // picker.
    client->send(pressCommand(tiles + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 9};
    answer(items);
    answerFirstLobbyVisit();
    const std::string notice = "PopupCanvas/Layer1/ConversionAnimPopup";
    expectNoRemnants(*client, "conversion-notice", notice);
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    ASSERT_TRUE(waitForVisible(*client, notice, false)) << log();
    const std::string variations = "TeenpattiLobbyController" + std::string(kStrip) + "VARIATIONS";
    ASSERT_TRUE(waitForVisible(*client, variations, true)) << log();
    std::this_thread::sleep_for(800ms);
    client->send(pressCommand(variations));
    ASSERT_TRUE(server.expectFrame(CM::NLBootRequest::CLASS_ID, std::chrono::seconds(10))) << log();
    answer(variationStakes());
    expectNoRemnants(*client, "stake-picker", "PopupCanvas/Layer1/VariationBootGroup");
    EXPECT_GT(damageFrames(*client), partial) << "no frame was drawn only where it changed";
}

}  // namespace
