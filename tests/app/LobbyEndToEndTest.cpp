// The lobbies in the running client: a guest signs in, the main lobby shows the tiles of the
// server's answer, the teen patti tile opens the teen patti lobby with the game's account
// details, and the profile bar's back button returns to the main lobby. cardclient --headless
// --automation against the fake game server, driven through the automation hook.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetail.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "messages/common/CommonMessage/CommonAccountUxRequest.h"
#include "messages/common/CommonMessage/JackpotWinnerDetails.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/MobileVerificationOTPConfig.h"
#include "messages/common/CommonMessage/MobileVerificationRequest.h"
#include "messages/common/CommonMessage/MobileVerificationResponse.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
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
    // From the main lobby into the teen patti lobby, the account answered with 5,000 coins.
    void enterTheTeenPattiLobby(ClientProcess& client) {
        const std::string tile = std::string(kTiles) + "TEEN PATTI";
        ASSERT_TRUE(waitForVisible(client, tile, true)) << log();
        client.send(press(tile));
        ASSERT_TRUE(waitForScene(client, 4)) << log();
        ASSERT_TRUE(server.expectFrame(CM::AccountDetail::CLASS_ID, 10s)) << log();
        CM::AccountDetailResponse account;
        account.chipsStck = 5000;
        answer(account);
    }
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

// The lobby's buy button opens the store, and the web collector hears of the store's entry with
// the lobby's place.
TEST_F(LobbyEndToEndTest, TheStoreOpenedFromTheLobbyTracksItsEntry) {
    auto client = start();
    signInWithTiles(*client, {1, 2, 3});
    client->send(press("MainLobbyController/layer1/LobbyPlayerProfile/BuyButton"));
    ASSERT_TRUE(server.expectFrame(CM::PaymentShopRequest::CLASS_ID, 10s)) << log();
    CM::PaymentShopResponse shop;
    shop.shopDetails.emplace();
    CM::PaymentShopDetails pack;
    pack.productId = 5;
    pack.gameId = 0;
    pack.chips = 15000;
    pack.price = 100;
    shop.shopDetails->push_back(pack);
    answer(shop);
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer1/store", true)) << log();
    const auto entered = [this] {
        for (const std::string& target : http.targets())
            if (target.starts_with("/wc/") &&
                target.find("st1=Store&st2=Display&st3=Lobby&n=StoreEntered&v=") != std::string::npos)
                return true;
        return false;
    };
    bool tracked = entered();
    for (int i = 0; i < 500 && !tracked; ++i) {
        std::this_thread::sleep_for(20ms);
        tracked = entered();
    }
    EXPECT_TRUE(tracked) << log();
}

// The coin-to-chip notice of a game lobby comes from the registry's template, without a word
// from the registry or the loader in the log.
TEST_F(LobbyEndToEndTest, TheConversionNoticeComesFromItsTemplateWithoutARegistryError) {
    auto client = start();
    signInWithTiles(*client, {1, 2, 3});
    enterTheTeenPattiLobby(*client);
    ASSERT_TRUE(waitForVisible(*client, "PopupCanvas/Layer1/ConversionAnimPopup", true)) << log();
    EXPECT_EQ(log().find("ERROR : Prefab "), std::string::npos) << log();
    EXPECT_EQ(log().find("has no template"), std::string::npos) << log();
}

// The coin-to-chip animation of a game lobby plays until it is seen to its end: one cut short by
// the way back to the main lobby plays again on the next visit; once it has closed the bar keeps
// its button back to the main lobby, with the tooltip that points to it, and later visits do not
// play it again.
TEST_F(LobbyEndToEndTest, TheConversionAnimationPlaysAgainWhenCutShortAndLeavesTheWayBack) {
    auto client = start();
    signInWithTiles(*client, {1, 2, 3});
    const std::string popup = "PopupCanvas/Layer1/ConversionAnimPopup";
    const auto enterTheLobby = [&] { enterTheTeenPattiLobby(*client); };
    enterTheLobby();
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << log();
    // The server takes the player to the main lobby while the coins are still flying.
    answer(mainLobby({1, 2, 3}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    EXPECT_TRUE(waitForVisible(*client, popup, false));

    enterTheLobby();
    ASSERT_TRUE(waitForVisible(*client, popup, true)) << "the animation cut short plays again" << log();
    client->send(press(popup + "/PopupPrefab/PopupView/CloseButton"));
    ASSERT_TRUE(waitForVisible(*client, popup, false)) << log();
    const std::string back = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    EXPECT_TRUE(waitForVisible(*client, back, true));
    EXPECT_TRUE(waitForVisible(*client, back + "_tooltip", true));

    // Seen to its end, it is stored as seen: the next visit shows it no more.
    answer(mainLobby({1, 2, 3}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    enterTheLobby();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(client->ask(visible(popup)), "False") << "the animation seen to its end plays once";
}

// "VARIATIONS" asks the server for the variation stakes and opens the picker with them, each marked
// by its limit; a stake the player may take opens the teen patti table.
TEST_F(LobbyEndToEndTest, VariationsOpensThePickerOfTheServersStakes) {
    auto client = start();
    signInWithTiles(*client, {1, 3});
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    client->send(press(std::string(kTiles) + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 9};
    answer(items);
    const std::string button =
        "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/VARIATIONS";
    ASSERT_TRUE(waitForVisible(*client, button, true)) << log();
    client->send(press(button));
    auto request = server.expectFrame(CM::NLBootRequest::CLASS_ID, 10s);
    ASSERT_TRUE(request) << log();
    EXPECT_NE(request->message().find("\"variation\":true"), std::string::npos) << request->message();

    answer(variationStakes());
    const std::string picker = "PopupCanvas/Layer1/VariationBootGroup";
    ASSERT_TRUE(waitForVisible(*client, picker, true)) << log();
    const std::string view = picker + "/PopupPrefab/PopupView/";
    EXPECT_EQ(labelOf(*client, view + "NoLimitBtn0/Kind"), "Fixed");
    EXPECT_EQ(labelOf(*client, view + "NoLimitBtn1/Kind"), "No Limit");
    EXPECT_EQ(client->ask(visible(view + "NoLimitBtn1/Lock")), "True");
    EXPECT_EQ(client->ask(visible(view + "NoLimitBtn2")), "False") << "no stake, no button";
    client->send(press(view + "NoLimitBtn0"));
    EXPECT_TRUE(waitForScene(*client, 5)) << log();
}

// A password popup left open asks the server again for its password when the next lobby loads;
// the verified number's bonus then shows in the bonus window over every popup.
TEST_F(LobbyEndToEndTest, AnOpenPasswordPopupAsksAgainAtTheNextLobbyAndTheVerifiedNumbersBonusShows) {
    auto client = start();
    signInWithTiles(*client, {1, 3});
    CM::ABFeatures features;
    features.mobileVerificationEnabled = true;
    answer(features);
    CM::MobileVerificationOTPConfig config;
    config.title = "Verify";
    answer(config);
    const std::string otp = "PopupCanvas/Layer3/OtpPopup";
    ASSERT_TRUE(waitForVisible(*client, otp, true)) << log();

    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    client->send(press(std::string(kTiles) + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    auto again = server.expectFrame(CM::MobileVerificationRequest::CLASS_ID, 10s);
    ASSERT_TRUE(again) << log();
    EXPECT_EQ(testsupport::member(again->message(), "verificationType"), "3");
    // Back on the main lobby by its button, the popup counts as opened from there (place 1).
    const std::string back = "TeenpattiLobbyController/layer1/LobbyPlayerProfile/BackToLobby";
    ASSERT_TRUE(waitForVisible(*client, back, true)) << log();
    client->send(press(back));
    ASSERT_TRUE(server.expectFrame(CM::XJMainLobbyRequest::CLASS_ID, 10s)) << log();
    answer(mainLobby({1, 3}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(server.expectFrame(CM::MobileVerificationRequest::CLASS_ID, 10s)) << log();

    CM::MobileVerificationResponse verified;
    verified.eligibilityStatus = true;
    verified.bonusAmt = 5000;
    answer(verified);
    const std::string bonus = "PopupCanvas/Layer3/BonusPopup";
    ASSERT_TRUE(waitForVisible(*client, bonus, true)) << log();
    EXPECT_TRUE(waitForVisible(*client, otp, false));
    EXPECT_NE(labelOf(*client, bonus + "/PopupPrefab/PopupView/ChipsText").find("5,000"), std::string::npos)
        << labelOf(*client, bonus + "/PopupPrefab/PopupView/ChipsText");
    EXPECT_TRUE(waitForLog("st1=1&st2=5000&st3=")) << log();
}

// A password popup open when the client stopped comes back after a restart with the server's
// answer to the lobby's request, not before it with nothing to show.
TEST_F(LobbyEndToEndTest, AfterARestartThePasswordPopupOpensWithTheServersConfiguration) {
    const std::string otp = "PopupCanvas/Layer3/OtpPopup";
    const std::string view = otp + "/PopupPrefab/PopupView/";
    CM::ABFeatures features;
    features.mobileVerificationEnabled = true;
    {
        auto client = start();
        signInWithTiles(*client, {1, 3});
        answer(features);
        CM::MobileVerificationOTPConfig config;
        config.title = "Verify";
        answer(config);
        ASSERT_TRUE(waitForVisible(*client, otp, true)) << log();
    }
    auto client = start();
    signInWithTiles(*client, {1, 3});
    answer(features);
    auto again = server.expectFrame(CM::MobileVerificationRequest::CLASS_ID, 10s);
    ASSERT_TRUE(again) << log();
    EXPECT_EQ(testsupport::member(again->message(), "verificationType"), "3");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(client->ask(visible(otp)), "False") << "nothing to show before the server answers";
    CM::MobileVerificationOTPConfig config;
    config.title = "Verify your number";
    config.label = "Enter the code we sent";
    config.ctaText = "Verify";
    config.resendText = "Send again";
    answer(config);
    ASSERT_TRUE(waitForVisible(*client, otp, true)) << log();
    EXPECT_EQ(labelOf(*client, view + "TxtTitle"), "Enter the code we sent");
    EXPECT_EQ(labelOf(*client, view + "Header/HeaderText"), "Verify your number");
    EXPECT_EQ(labelOf(*client, view + "ResendButton/Label"), "Send again");
}

// The lobby's arrival events carry the balance it shows (the main lobby's coins there) and whether
// the way back to the main lobby is on screen; the main lobby adds its own returning-player event.
TEST_F(LobbyEndToEndTest, TheLobbyArrivalEventsCarryTheShownBalanceAndTheWayBack) {
    auto client = start();
    signInWithTiles(*client, {1, 3});
    EXPECT_TRUE(waitForLog("&n=EnterLobby&v=4200")) << log();
    // The account answer on the main lobby: the returning-player event from the dispatcher, and
    // the main lobby's own.
    CM::AccountDetailResponse account;
    account.dayReturnCount = 3;
    answer(account);
    const auto reEngaged = [&] {
        const std::string all = log();
        int n = 0;
        for (auto at = all.find("event af_re_engage"); at != std::string::npos;
             at = all.find("event af_re_engage", at + 1))
            ++n;
        return n;
    };
    for (int i = 0; i < 250 && reEngaged() < 2; ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(reEngaged(), 2) << log();
    EXPECT_TRUE(waitForLog("st2=False&st3=Main_Lobby&n=OtherGamesVisible")) << log();
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    client->send(press(std::string(kTiles) + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    EXPECT_TRUE(waitForLog("st2=True&st3=TP_Lobby&n=OtherGamesVisible")) << log();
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
    auto client = startWindowed();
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

// Every lobby starts with the target deal's button in its corner, hidden while no deal runs.
TEST_F(LobbyEndToEndTest, EachLobbyStartsWithTheTargetDealPlacedAndItsButtonHiddenWithoutADeal) {
    auto client = start();
    signInWithTiles(*client, {3, 1, 5});
    ASSERT_TRUE(waitForVisible(*client, std::string(kTiles) + "TEEN PATTI", true)) << log();
    for (const std::string lobby : {"MainLobbyController", "TeenpattiLobbyController"}) {
        if (lobby == "TeenpattiLobbyController") {
            client->send(press(std::string(kTiles) + "TEEN PATTI"));
            ASSERT_TRUE(waitForScene(*client, 4)) << log();
        }
        const std::string deal = lobby + "/layer1/TargetedDealFeature";
        EXPECT_TRUE(waitForVisible(*client, deal, true)) << lobby << log();
        EXPECT_EQ(client->ask(visible(deal + "/DealButton")), "False") << lobby;
    }
}

}  // namespace
