// The poker lobby in the running client: the main lobby's poker tile opens it, the server's items
// become its two play buttons, play-now opens the poker table on the server's stake and high
// stakes opens the stake chooser first; a switch offer sent to the lobby shows in its lobby form.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AutoRefill.h"
#include "messages/common/CommonMessage/FindMeAGame.h"
#include "messages/common/CommonMessage/MobileVerificationPopup.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "tests/app/PokerSession.h"

namespace {

using namespace std::chrono_literals;
namespace CM = CommonMessage;
namespace PM = PokerMessage;
using testsupport::ClientProcess;

// Every test here starts the client and calls openThePokerLobby, which signs in, taps the poker
// tile and answers with the chips and lobby items. From there the client is driven by JSON
// commands naming objects by path, while the scripted server waits for frames and sends replies
// with answer. Checks therefore come from two sides: what the client sent, and what it shows. Both
// path prefixes end in a slash, so a button's name is appended directly.
constexpr const char* kButtons = "PokerLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
constexpr const char* kChooser = "PopupCanvas/Layer1/NoLimitBootGroup/PopupPrefab/PopupView/StakeRow/";

// Builds one entry for the chooser's template list. The largest buy-in is five times the least, so
// stake(51, 100, 2000) allows 2000 to 10000. The variation list is emplaced so that it is present
// but empty rather than absent.
CM::TemplateDetailResponse stake(int32_t id, int32_t smallBlind, int32_t minBuyin) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.fixedLimit = 10;
    t.smallBlind = smallBlind;
    t.minBuyin = minBuyin;
    t.maxBuyin = minBuyin * 5;
    t.variationList.emplace();
    return t;
}

class PokerLobbyEndToEndTest : public testsupport::PokerSession {
  protected:
    // Waits up to 10 s for the seat request, then for scene 9, the poker table. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value; without a frame the
    // caller gets a default message instead of reading an empty optional.
    CM::FindMeAGame expectSeatRequest(ClientProcess& client) {
        auto seat = server.expectFrame(CM::FindMeAGame::CLASS_ID, 10s);
        EXPECT_TRUE(seat) << log();
        EXPECT_TRUE(waitForScene(client, 9)) << log();
        return seat ? CommonLibrary::JavaWrapper::read<CM::FindMeAGame>(seat->message()) : CM::FindMeAGame{};
    }
};

TEST_F(PokerLobbyEndToEndTest, PlayNowFromThePokerTileOpensThePokerTableOnTheServersStake) {
    auto client = start();
    openThePokerLobby(*client);
    client->send(press(std::string(kButtons) + "Poker:PLAY NOW"));
    const auto request = expectSeatRequest(*client);
    EXPECT_EQ(request.gameId, 3);
    EXPECT_EQ(request.templateID, 0) << "the server picks the play-now stake";
    EXPECT_FALSE(request.fixedLimit);
    // The default chip count that openThePokerLobby puts in its account reply.
    EXPECT_EQ(request.chipsBal, 5000);
}

TEST_F(PokerLobbyEndToEndTest, HighStakesOpensTheChooserWhoseOpenStakeSeatsThePlayerAndClosedOneRefuses) {
    auto client = start();
    openThePokerLobby(*client);
    client->send(press(std::string(kButtons) + "Poker:HIGH STAKES"));
    auto boot = server.expectFrame(CM::NLBootRequest::CLASS_ID, 10s);
    ASSERT_TRUE(boot) << log();
    const auto bootRequest = CommonLibrary::JavaWrapper::read<CM::NLBootRequest>(boot->message());
    EXPECT_EQ(bootRequest.gameId, 3);
    EXPECT_FALSE(bootRequest.variation);
    // Scene 8 is the poker lobby, so asking for the stakes has not moved the player.
    EXPECT_EQ(client->ask("currentSceneIndex"), "8") << "no table before a stake is chosen";

    CM::NLBootResponse boots;
    boots.gameId = 3;
    // The optional lists are emplaced so that they reach the client as empty lists; only
    // getAllTemplate gets entries.
    boots.eligibleTemplateId.emplace();
    boots.ImageList.emplace();
    boots.sdStreakDet.emplace();
    boots.getAllTemplate.emplace();
    // The player holds 5000 chips, enough for the first stake's buy-in of 2000 but not for the
    // second's 20000. This gives one open and one closed button.
    boots.getAllTemplate->push_back(stake(51, 100, 2000));
    boots.getAllTemplate->push_back(stake(52, 1000, 20000));
    answer(boots);
    ASSERT_TRUE(waitForVisible(*client, std::string(kChooser) + "StakeButton0/UnlockedState", true)) << log();
    // The template carries only the small blind, 100; the label's second figure is twice that.
    EXPECT_EQ(client->ask(text(std::string(kChooser) + "StakeButton0/ChipAmount")), "100/200")
        << "the blinds";
    EXPECT_EQ(client->ask(visible(std::string(kChooser) + "StakeButton0/BuyInText")), "True");
    // The row keeps the first stake first and the rest at its end.
    EXPECT_EQ(client->ask(visible(std::string(kChooser) + "StakeButton4/LockedState")), "True");
    // With two stakes, the buttons used are 0 and 4, and the one next to the first stays hidden.
    EXPECT_EQ(client->ask(visible(std::string(kChooser) + "StakeButton1")), "False");

    // Pressing the closed stake must bring up the chips notice and leave the client in the lobby.
    // The chooser has to remain usable, as the next step presses its open stake.
    client->send(press(std::string(kChooser) + "StakeButton4"));
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer2/notEnoughChipsPrefab", true)) << log();
    EXPECT_EQ(client->ask("currentSceneIndex"), "8");

    client->send(press(std::string(kChooser) + "StakeButton0"));
    const auto request = expectSeatRequest(*client);
    EXPECT_EQ(request.templateID, 51);
    EXPECT_TRUE(request.fixedLimit) << "the high-stakes table";
}

// Auto-refill is on for a first poker table; the table says so as it starts and again when the
// settings popup turns it off.
TEST_F(PokerLobbyEndToEndTest, ThePokerTableSendsTheAutoRefillSettingAtStartAndWhenSettingsChangeIt) {
    auto client = start();
    openThePokerLobby(*client);
    client->send(press(std::string(kButtons) + "Poker:PLAY NOW"));
    auto first = server.expectFrame(CM::AutoRefill::CLASS_ID, 10s);
    ASSERT_TRUE(first) << log();
    const auto on = CommonLibrary::JavaWrapper::read<CM::AutoRefill>(first->message());
    EXPECT_TRUE(on.autoRefill);
    EXPECT_FALSE(on.isRebuy);
    ASSERT_TRUE(waitForScene(*client, 9)) << log();
    // The button must be seen first, or the check at the end that it has gone would prove nothing.
    ASSERT_TRUE(waitForVisible(*client, kHeader + "AutoRefillMask/AutoRefillButton", true)) << log();

    EXPECT_EQ(client->ask("test:controller showSettingsPopup"), "ok");
    // The on-button is the one showing while auto-refill is on, and pressing it switches the
    // setting off.
    const std::string off =
        "PopupCanvas/Layer1/SettingsPopup/PopupPrefab/PopupView/Auto RefillRow/AutoRefillOnButton";
    ASSERT_TRUE(waitForVisible(*client, off, true)) << log();
    client->send(press(off));
    auto second = server.expectFrame(CM::AutoRefill::CLASS_ID, 10s);
    ASSERT_TRUE(second) << log();
    EXPECT_FALSE(CommonLibrary::JavaWrapper::read<CM::AutoRefill>(second->message()).autoRefill);
    // The change in the settings ends the header's introduction of the switch too.
    EXPECT_TRUE(waitForVisible(*client, kHeader + "AutoRefillMask/AutoRefillButton", false)) << log();
}

TEST_F(PokerLobbyEndToEndTest, ASwitchOfferSentToThePokerLobbyOpensTheLobbysPopup) {
    auto client = start();
    openThePokerLobby(*client);
    // Returns once the client has stored the switches, or after about 10 s, so that the offer does
    // not overtake the feature it depends on.
    switchesOn(*client);
    answer(rummyOffer());
    const std::string popup = "PopupCanvas/Layer2/SwitchLobbyGrp";
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    // The offer holds a single option, so its button has index 0. It targets game 2, and scene 6
    // is the rummy lobby.
    client->send(press(popup + "/PopupPrefab/PopupView/SwitchLobbyBtn0"));
    ASSERT_TRUE(waitForScene(*client, 6)) << log();
}

// The number popups opened in the poker lobby say so in their tracking.
TEST_F(PokerLobbyEndToEndTest, TheMobileNumberPopupInThePokerLobbyReportsThePokerLobbyAsItsPlace) {
    auto client = start();
    openThePokerLobby(*client);
    CM::ABFeatures features;
    features.mobileVerificationEnabled = true;
    answer(features);
    // Asks for the stored switches every 20 ms, up to 500 times, because the popup message should
    // arrive after they are in place.
    for (int i = 0; i < 500 && client->ask("@@" + std::to_string(CM::ABFeatures::CLASS_ID)) == "null"; ++i)
        std::this_thread::sleep_for(20ms);
    CM::MobileVerificationPopup popup;
    popup.title = "Add your number";
    popup.image = "number";
    popup.actionType = 1;
    popup.bonusAmt = 500;
    answer(popup);
    // Both parts must occur in the same request. The trailing ampersand closes the value, so
    // st1=40 would not match.
    EXPECT_TRUE(waitForTracking({"n=MobilePopupSeen", "st1=4&"})) << log();
}

// The stake chooser closed with its close button reports how it was closed, then that it closed.
TEST_F(PokerLobbyEndToEndTest, TheStakeChooserClosedWithItsButtonReportsHowItClosed) {
    auto client = start();
    openThePokerLobby(*client);
    client->send(press(std::string(kButtons) + "Poker:HIGH STAKES"));
    ASSERT_TRUE(server.expectFrame(CM::NLBootRequest::CLASS_ID, 10s)) << log();
    CM::NLBootResponse boots;
    boots.gameId = 3;
    boots.eligibleTemplateId.emplace();
    boots.ImageList.emplace();
    boots.sdStreakDet.emplace();
    boots.getAllTemplate.emplace();
    // One affordable stake is enough here, since the chooser only has to open before it is closed.
    boots.getAllTemplate->push_back(stake(51, 100, 2000));
    answer(boots);
    ASSERT_TRUE(waitForVisible(*client, std::string(kChooser) + "StakeButton0", true)) << log();
    client->send(press("PopupCanvas/Layer1/NoLimitBootGroup/PopupPrefab/PopupView/CloseButton"));
    EXPECT_TRUE(waitForTracking({"n=BRSelectClose", "st1=BRSelect", "v=1"})) << log();
    // The value equals the 5000 chips the player entered the lobby with.
    EXPECT_TRUE(waitForTracking({"n=NLBootClosed", "v=5000"})) << log();
}

}  // namespace
