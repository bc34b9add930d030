#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "messages/common/CommonMessage/AdhocMessageResponse.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameData.h"
#include "store/StoreTemplates.h"
#include "store/invites/InviteSceneViews.h"
#include "store/promotions/PromotionRoles.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

bool near(Rgb c, Rgb want) {
    return std::abs(c[0] - want[0]) + std::abs(c[1] - want[1]) + std::abs(c[2] - want[2]) < 12;
}

constexpr Rgb kGreen{41, 140, 82}, kGrey{115, 120, 133}, kPicture{51, 71, 122}, kSocial{59, 89, 153};

// The last row where the colour shows at all.
int lastRow(const engine::Texture& t, Rgb colour) {
    for (int y = t.height - 1; y >= 0; --y)
        for (int x = 0; x < t.width; ++x)
            if (near(shotpixels::at(t, x, y), colour))
                return y;
    return -1;
}

class NewsAndInvitesScreenshot : public shell::ShellFixture {
  protected:
    void registerTemplates() override { store::StoreTemplates::registerAll(assets.templates()); }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ShellFixture::SetUp();
        loadStartupBundles();
        store::PromotionRoles::installAll();
    }
    void TearDown() override {
        shell::LobbyPopupRoles::install(nullptr);
        ShellFixture::TearDown();
    }
    engine::Texture newsShot(const std::string& button2, const char* name) {
        CommonMessage::AdhocMessageResponse news;
        news.image = "festival";
        news.button1 = "news_install";
        news.button2 = button2;
        news.label1 = "b1_install";
        news.label2 = "b2_later";
        shell::GameData::instance().setSocketMessage(
            std::make_shared<CommonMessage::AdhocMessageResponse>(news));
        shell::LobbyPopupRoles::instance().openAdhocPopup();
        step(60);  // past the opening animation
        auto px = shotpixels::shoot(engine, name);
        EXPECT_TRUE(px.ok());
        return px.ok() ? *px : engine::Texture{};
    }
};

}  // namespace

// The news shows its picture above its two buttons, the first on the left.
TEST_F(NewsAndInvitesScreenshot, TheNewsShowsItsPictureAboveItsTwoButtons) {
    const engine::Texture shot = newsShot("okay", "news-two-buttons");
    const int buttons = lastRow(shot, kGreen) - 10;
    ASSERT_GT(buttons, 0) << "no button";
    const auto green = shotpixels::runs(shot, buttons, [](Rgb c) { return near(c, kGreen); });
    const auto grey = shotpixels::runs(shot, buttons, [](Rgb c) { return near(c, kGrey); });
    ASSERT_EQ(green.size(), 1u);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_LT(green.front().second, 640);
    EXPECT_GT(grey.front().first, 640);
    const int picture = lastRow(shot, kPicture);
    EXPECT_GT(picture, 0) << "no picture";
    EXPECT_LT(picture, buttons) << "the picture is above the buttons";
}

// A news item with one button shows it alone, in the middle.
TEST_F(NewsAndInvitesScreenshot, ANewsItemWithOneButtonCentresIt) {
    const engine::Texture shot = newsShot("na", "news-one-button");
    const int buttons = lastRow(shot, kGreen) - 10;
    ASSERT_GT(buttons, 0) << "no button";
    const auto green = shotpixels::runs(shot, buttons, [](Rgb c) { return near(c, kGreen); });
    ASSERT_EQ(green.size(), 1u);
    EXPECT_NEAR((green.front().first + green.front().second) / 2, 640, 6);
    EXPECT_TRUE(shotpixels::runs(shot, buttons, [](Rgb c) { return near(c, kGrey); }).empty());
}

// A player without a claimed code sees the claim button beside the code; once claimed it goes.
// The copy button stays below it, and the desktop, with no social network, shows no social button.
TEST_F(NewsAndInvitesScreenshot, TheInvitePopupOffersTheCodeClaimOnlyUntilItIsClaimedAndItsCopyAlways) {
    store::InviteSceneViews views;
    shell::InviteViews::InviteFriends data;
    data.referralCode = "77";
    data.body = "Play with me";
    int claimRows[2] = {};
    for (bool claimed : {false, true}) {
        data.referralClaimed = claimed;
        views.showInviteFriends(data);
        step(60);
        auto px = shotpixels::shoot(engine, claimed ? "invite-claimed" : "invite");
        ASSERT_TRUE(px.ok());
        EXPECT_EQ(lastRow(*px, kSocial), -1) << "a social button without a social network";
        // The claim button on the right half, in the code's row.
        int green = 0;
        for (int y = 505; y < 555; ++y)
            for (int x = 700; x < 980; ++x)
                green += near(shotpixels::at(*px, x, y), kGreen);
        claimRows[claimed] = green;
        // The copy button in the row below, claimed or not.
        int copy = 0;
        for (int y = 590; y < 640; ++y)
            for (int x = 700; x < 880; ++x)
                copy += near(shotpixels::at(*px, x, y), kGreen);
        EXPECT_GT(copy, 4000) << "the copy button, claimed " << claimed;
    }
    EXPECT_GT(claimRows[0], 5000) << "the claim button";
    EXPECT_EQ(claimRows[1], 0) << "no claim button once claimed";
}
