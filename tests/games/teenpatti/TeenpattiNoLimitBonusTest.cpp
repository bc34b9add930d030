#include "games/teenpatti/views/NoLimitBonusBtn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "tests/games/teenpatti/StandInTable.h"

namespace teenpatti {
namespace {

namespace CM = CommonMessage;

// The bonus button on the stand-in table, stepped on the manual clock.
class TeenpattiNoLimitBonusTest : public ::testing::Test, protected StandInTable {
  protected:
    void SetUp() override {
        auto& services = shell::ControllerServices::instance();
        services.reset();
        services.writeLog = [](const std::string&) {};
        services.trackAction = [this](const CommonLibrary::TrackingEvent& e) { tracked.push_back(e); };
        shell::GameData::instance().clearAllSocketMessages();
        info = std::make_shared<TeenpattiMessage::TableInfo>();
        info->chaalLimit = 0;
        info->potLimit = 100000;
        info->ante = 12500;
        shell::GameData::instance().setSocketMessage(info);
        buildTable();
        views.noLimitBonus->showCountLeft = [this](int32_t count) { countsLeft.push_back(count); };
        views.noLimitBonus->showBonus = [this](const std::string& message, int64_t chips) {
            bonuses.push_back(message + " / " + std::to_string(chips));
        };
        views.noLimitBonus->onClaim = [this] { ++claims; };
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().clearAllSocketMessages();
    }
    static CM::ClaimNoLimitBonusResponse answer(int32_t gcount, int64_t chips, bool popup, bool ready) {
        CM::ClaimNoLimitBonusResponse r;
        r.nolimitBonusEnabled = true;
        r.gcount = gcount;
        r.chips = chips;
        r.showpopup = popup;
        r.bonusEnable = ready;
        return r;
    }
    engine::Node* part(const std::string& path) { return engine.find("TeenpattiGameController/" + path); }
    bool shown(const std::string& path) { return shownAt("TeenpattiGameController/" + path); }
    std::string text(const std::string& path) { return part(path)->getComponent<engine::Text>()->text(); }

    std::shared_ptr<TeenpattiMessage::TableInfo> info;
    std::vector<CommonLibrary::TrackingEvent> tracked;
    std::vector<int32_t> countsLeft;
    std::vector<std::string> bonuses;
    int claims = 0;
};

// At a table without a chaal limit the button shows the games left; the server's popup opens
// once for the stored answer however often it is passed on, and a granted bonus opens the
// congratulation with its chips instead. A press asks for the bonus.
TEST_F(TeenpattiNoLimitBonusTest, TheBonusButtonCountsGamesAndEachAnswerOpensItsPopupOnce) {
    CM::ClaimNoLimitBonusResponse waiting = answer(3, 0, true, false);
    views.noLimitBonus->onMessage(true, waiting);
    ASSERT_TRUE(shown("layer1/NoLimitBonus/BonusButton"));
    EXPECT_EQ(text("layer1/NoLimitBonus/BonusButton/Count"), "3");
    EXPECT_FALSE(shown("layer1/NoLimitBonus/Glow"));
    views.noLimitBonus->onMessage(false, waiting);
    EXPECT_EQ(countsLeft, std::vector<int32_t>{3}) << "a later table record does not open it again";

    CM::ClaimNoLimitBonusResponse granted = answer(3, 5000, true, true);
    views.noLimitBonus->onMessage(true, granted);
    EXPECT_EQ(bonuses, std::vector<std::string>{"Next bonus is available after 3 games / 5000"});
    EXPECT_TRUE(shown("layer1/NoLimitBonus/Glow"));
    part("layer1/NoLimitBonus/BonusButton")->getComponent<engine::Button>()->clicked.emit();
    EXPECT_EQ(claims, 1);
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.back().name, "ClickedBonus");
    EXPECT_EQ(tracked.back().st3, "3");
}

// The glow pulses without end, and the end of a round, which stops the table's animations,
// leaves it pulsing.
TEST_F(TeenpattiNoLimitBonusTest, TheGlowKeepsPulsingAcrossTheEndOfARound) {
    CM::ClaimNoLimitBonusResponse ready = answer(0, 0, false, true);
    views.noLimitBonus->onMessage(true, ready);
    engine::Image* glow = part("layer1/NoLimitBonus/Glow")->getComponent<engine::Image>();
    run(0.25f);
    const float before = glow->color().a;
    EXPECT_LT(before, 0.9f);
    engine.tweens().killGroup(PlayerView::kTweenGroup);
    run(0.5f);
    EXPECT_NE(glow->color().a, before) << "still pulsing";
    run(30);
    EXPECT_TRUE(shown("layer1/NoLimitBonus/Glow"));
}

// With both limits set the button stays hidden and no popup opens, whatever the answer says;
// the tracking record still goes out.
TEST_F(TeenpattiNoLimitBonusTest, ALimitTableShowsNoBonusButStillTracks) {
    info->chaalLimit = 2000;
    CM::ClaimNoLimitBonusResponse offer = answer(2, 100, true, true);
    views.noLimitBonus->onMessage(true, offer);
    EXPECT_FALSE(shown("layer1/NoLimitBonus/BonusButton"));
    EXPECT_TRUE(countsLeft.empty());
    EXPECT_TRUE(bonuses.empty());
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "NoLimitBonus");
    EXPECT_EQ(tracked[0].st1, "SourceChips");
}

}  // namespace
}  // namespace teenpatti
