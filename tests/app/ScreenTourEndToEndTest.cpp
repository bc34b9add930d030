// A tour of the screens a guest meets, through the running client's own scene machine in a
// window (offscreen): the sign-in scene, the main lobby and the popups its buttons open, each
// kept as a PNG in CARDCLIENT_KEEP_SCREENSHOTS (scripts/screenshots sets it) for a look by eye
// before a change lands. Each shot must show its screen: the popup's own view is up and the
// picture is no single colour.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "messages/common/CommonMessage/ClaimDetailResponse.h"
#include "messages/common/CommonMessage/HandShake.h"
#include "messages/common/CommonMessage/HandShakeResponse.h"
#include "messages/common/CommonMessage/InviteFriendBonusPopup.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/PaymentShopDetails.h"
#include "messages/common/CommonMessage/PaymentShopRequest.h"
#include "messages/common/CommonMessage/PaymentShopResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyRequest.h"
#include "tests/app/GuestSession.h"
#include "tests/app/WindowShot.h"

namespace {

using testsupport::ClientProcess;

bool oneColour(const engine::Texture& t) {
    for (std::size_t i = 4; i + 3 < t.rgba.size(); i += 4)
        if (t.rgba[i] != t.rgba[0] || t.rgba[i + 1] != t.rgba[1] || t.rgba[i + 2] != t.rgba[2])
            return false;
    return true;
}

class ScreenTour : public testsupport::GuestSession {
  protected:
    std::optional<engine::Texture> keep(ClientProcess& client, const std::string& name) {
        auto shot = testsupport::screenshot(client, data.path(), "tour-" + name);
        EXPECT_TRUE(shot) << name;
        if (shot) {
            EXPECT_FALSE(oneColour(*shot)) << name << " shows nothing";
        }
        return shot;
    }
};

TEST_F(ScreenTour, TheSignInSceneTheMainLobbyAndItsPopups) {
    if (!testsupport::kHasWindow)
        GTEST_SKIP() << "this build has no window backend";
    auto client = startWindowed();
    ASSERT_TRUE(waitForScene(*client, 2)) << log();
    ASSERT_TRUE(waitForVisible(*client, "SigninScene/UI/GuestLoginBtn", true)) << log();
    keep(*client, "signin");
    client->send(testsupport::kGuestButton);
    expectUserIdRequest();
    answer(userId());
    ASSERT_TRUE(server.expectFrame(CommonMessage::HandShake::CLASS_ID, std::chrono::seconds(10))) << log();
    answer(CommonMessage::HandShakeResponse{});
    ASSERT_TRUE(server.expectFrame(CommonMessage::XJMainLobbyRequest::CLASS_ID, std::chrono::seconds(10)))
        << log();
    answer(mainLobby({1, 2, 3}));
    ASSERT_TRUE(waitForScene(*client, 3)) << log();
    ASSERT_TRUE(waitForVisible(
        *client, "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/POKER", true))
        << log();
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    // The strip fades in once the lobby has loaded.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    keep(*client, "main-lobby");

    struct Popup {
        std::string name, call, shown;
        std::function<void()> serve;                            // what the server answers first, if anything
        std::function<void(const engine::Texture&)> look = {};  // what the shot must show
        std::string close = "PopupPrefab/PopupView/CloseButton";  // its close button, under `shown`
    };
    // The close button's face (its red square and white cross) whole in the window, nothing of the
    // frame's header over it; and a press where it is seen closes the popup.
    const auto closes = [&](const engine::Texture& shot, const Popup& p) {
        const std::string path = p.shown + "/" + p.close;
        const auto at = testsupport::designPosition(*client, path);
        ASSERT_TRUE(at) << p.name << ": no close button at " << path;
        constexpr int kSide = 60;
        const int left = 640 + (*at)[0] - kSide / 2, top = 360 - (*at)[1] - kSide / 2;
        ASSERT_TRUE(left >= 0 && top >= 0 && left + kSide <= shot.width && top + kSide <= shot.height)
            << p.name << ": the close button is cut by the window's edge";
        int face = 0, all = 0;
        for (int y = top + 2; y < top + kSide - 2; ++y)
            for (int x = left + 2; x < left + kSide - 2; ++x, ++all) {
                const auto c = testsupport::pixel(shot, x, y);
                const bool red =
                    std::abs(c[0] - 191) < 24 && std::abs(c[1] - 51) < 24 && std::abs(c[2] - 51) < 24;
                const bool cross = c[0] > 150 && std::abs(c[0] - c[1]) < 60 && std::abs(c[0] - c[2]) < 60;
                face += red || cross;
            }
        EXPECT_GT(double(face) / all, 0.9) << p.name << ": the close button is covered";
        EXPECT_EQ(client->ask("test:drag " + path + " 0 0"), "ok") << p.name;
        EXPECT_TRUE(waitForVisible(*client, p.shown, false)) << p.name << ": a press on its close button";
    };
    const auto shop = [&] {
        ASSERT_TRUE(server.expectFrame(CommonMessage::PaymentShopRequest::CLASS_ID, std::chrono::seconds(10)))
            << log();
        CommonMessage::PaymentShopResponse answered;
        answered.shopDetails.emplace();
        for (int32_t product : {5, 6}) {
            CommonMessage::PaymentShopDetails pack;
            pack.productId = product;
            pack.gameId = 2;
            pack.chips = product * 3000;
            pack.price = static_cast<float>(product * 20);
            answered.shopDetails->push_back(pack);
        }
        answer(answered);
    };
    const auto shows = [&](const engine::Texture& shot, const std::string& path, const std::string& picture,
                           std::array<int, 2> size) {
        testsupport::expectPictureAt(*client, shot, path, picture, size);
    };
    // What the lobby's buttons open, then what the server's messages open on it (the daily bonus,
    // a friend's joining bonus, a deal), their chips and hammers drawn as such, not plain squares.
    const std::vector<Popup> popups = {
        {"settings",
         "test:controller showSettingsPopup",
         "PopupCanvas/Layer1/SettingsPopup",
         {},
         {},
         "PopupPrefab/PopupView/SettingsCloseButton"},
        {"about", "test:controller showAboutUsPopup", "PopupCanvas/Layer1/AboutUsPopup", {}},
        {"store", "test:controller showStorePopup", "PopupCanvas/Layer1/store", shop},
        {"not-enough-chips",
         "test:controller showNotEnoughChips 5000",
         "PopupCanvas/Layer2/notEnoughChipsPrefab",
         {}},
        {"rate-us",
         pressCommand("MainLobbyController/layer1/LobbyHeader/RateUsButton"),
         "PopupCanvas/Layer1/RatingPopup",
         {},
         [&](const engine::Texture& shot) {
             // Five stars to tap, drawn as stars.
             for (int i = 1; i <= 5; ++i)
                 shows(shot,
                       "PopupCanvas/Layer1/RatingPopup/PopupPrefab/PopupView/Stars/Star" + std::to_string(i),
                       "RateStarEmpty", {70, 70});
         }},
        {"daily-bonus", "", "PopupCanvas/Layer1/BonusPopup",
         [&] {
             CommonMessage::ClaimDetailResponse claimed;
             claimed.chipsStck = 5000;
             claimed.forceToken = 3;
             answer(claimed);
         },
         [&](const engine::Texture& shot) {
             shows(shot, "PopupCanvas/Layer1/BonusPopup/PopupPrefab/PopupView/Hammer", "HammerIcon",
                   {60, 60});
         }},
        {"friend-bonus", "", "PopupCanvas/Layer3/BonusPopUpIF",
         [&] {
             CommonMessage::InviteFriendBonusPopup bonus;
             bonus.receiverNames.emplace();
             bonus.bonusAmt = 2000;
             answer(bonus);
         },
         [&](const engine::Texture& shot) {
             shows(shot, "PopupCanvas/Layer3/BonusPopUpIF/PopupPrefab/PopupView/Chip", "CoinIcon", {70, 70});
         }},
        {"target-deal", "", "PopupCanvas/Layer2/targetdealpopup", [&] { answer(targetDeal(1'000'000)); },
         [&](const engine::Texture& shot) {
             const std::string view = "PopupCanvas/Layer2/targetdealpopup/PopupPrefab/PopupView/";
             shows(shot, view + "Chip", "CoinIcon", {70, 70});
             // Its banner strips, ours until the deal's own artwork arrives.
             shows(shot, view + "Header", "DealHeaderStrip", {640, 90});
             shows(shot, view + "TopLine", "DealTopLine", {600, 50});
         }},
    };
    for (const Popup& p : popups) {
        if (p.call.starts_with("test:"))
            EXPECT_EQ(client->ask(p.call), "ok") << p.name;
        else if (!p.call.empty())
            client->send(p.call);
        if (p.serve)
            p.serve();
        EXPECT_TRUE(waitForVisible(*client, p.shown, true)) << p.name << "\n" << log();
        // The opening animation's end.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        const auto shot = keep(*client, p.name);
        if (shot && p.look)
            p.look(*shot);
        if (shot)
            closes(*shot, p);
        client->send(R"({"action":6,"path":"removeAllPopups"})");
        EXPECT_TRUE(waitForVisible(*client, p.shown, false)) << p.name;
    }
    const std::string tiles = "MainLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/";
    // The deal's button on the lobby carries the lobby's coin, clear of the play tiles and the
    // buttons along the bottom.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::string deal = "MainLobbyController/layer1/TargetedDealFeature/DealButton";
    if (const auto lobby = keep(*client, "main-lobby-deal"))
        shows(*lobby, deal + "/Chip", "CoinIcon", {30, 30});
    const auto dealAt = testsupport::designPosition(*client, deal);
    ASSERT_TRUE(dealAt);
    for (const auto& [other, size] : std::vector<std::pair<std::string, std::array<int, 2>>>{
             {tiles + "TEEN PATTI", {300, 380}},
             {tiles + "RUMMY", {300, 380}},
             {tiles + "POKER", {300, 380}},
             {"MainLobbyController/layer1/BonusItem", {180, 90}},
             {"MainLobbyController/layer1/BuyNowGrp/BuyNowButton", {250, 76}}}) {
        const auto at = testsupport::designPosition(*client, other);
        ASSERT_TRUE(at) << other;
        const bool apart = std::abs((*at)[0] - (*dealAt)[0]) >= (size[0] + 160) / 2 ||
                           std::abs((*at)[1] - (*dealAt)[1]) >= (size[1] + 90) / 2;
        EXPECT_TRUE(apart) << "the deal button at " << (*dealAt)[0] << "," << (*dealAt)[1] << " covers "
                           << other;
    }

    // The teen patti lobby and its variations picker, with a stake the player may take and a
    // locked one, which shows its padlock.
    client->send(pressCommand(tiles + "TEEN PATTI"));
    ASSERT_TRUE(waitForScene(*client, 4)) << log();
    CommonMessage::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 9};
    answer(items);
    const std::string variations =
        "TeenpattiLobbyController/layer2/PlayNowButtons/Fade/ScrollRect/Content/VARIATIONS";
    ASSERT_TRUE(waitForVisible(*client, variations, true)) << log();
    client->send(R"({"action":6,"path":"removeAllPopups"})");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    keep(*client, "teenpatti-lobby");
    client->send(pressCommand(variations));
    ASSERT_TRUE(server.expectFrame(CommonMessage::NLBootRequest::CLASS_ID, std::chrono::seconds(10)))
        << log();
    answer(variationStakes());
    const std::string lock = "PopupCanvas/Layer1/VariationBootGroup/PopupPrefab/PopupView/NoLimitBtn1/Lock";
    ASSERT_TRUE(waitForVisible(*client, lock, true)) << log();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const auto picker = keep(*client, "variations");
    const auto at = testsupport::designPosition(*client, lock);
    ASSERT_TRUE(picker && at);
    EXPECT_GT(testsupport::colourMatch(*picker, testsupport::packagedPicture("LockIcon"), *at, {36, 36}), 0.8)
        << "the locked stake shows no padlock";
}

}  // namespace
