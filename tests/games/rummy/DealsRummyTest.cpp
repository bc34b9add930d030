/*
 * Runs the deals-rummy views and their countdown bar on a manual clock and reads the results back
 * from the node tree by path. The fixture stores the table type, builds both views under one
 * "Table" root, and each test then alternates a call on a view with a number of stepped frames.
 * Checks made straight after a call show what that call does by itself; checks after a step show
 * what the animation or countdown has done since.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/views/DealsRummy.h"
#include "games/rummy/views/DealsRummyBottomBar.h"
#include "shell/state/GameData.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

class DealsViews : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        shell::LocalStorageUtility::storeLocally(
            shell::NameConstants::TABLE_TYPE,
            static_cast<int32_t>(RummyGameData::RummyGameTableType::DEALS_RUMMY));
        engine::Node& root = engine.createRoot("Table");
        deals = &DealsRummy::create(root);
        bar = &DealsRummyBottomBar::create(root);
    }
    // Counts frames of 1/60 s, not seconds: 60 is one second, and the 4 * 60 used below is four,
    // long enough for a grow to finish.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.step(1.0f / 60);
    }
    std::string text(const std::string& path) const {
        const engine::Node* n = engine.find("Table/" + path);
        return n ? n->getComponent<engine::Text>()->text() : "";
    }
    // Unlike text(), which gives "" for a missing node, this dereferences the lookup, so the path
    // must exist.
    const engine::Node& node(const std::string& path) const { return *engine.find("Table/" + path); }
    static RummyMessage::DealInfo deal(int32_t current, int32_t total, int64_t stake, bool recon) {
        RummyMessage::DealInfo info;
        info.currentDeal = current;
        info.totalDeals = total;
        info.chipsPerPoint = stake;
        info.recon = recon;
        return info;
    }

    // The engine is built on this clock, so the clock is declared first and, members being
    // destroyed in reverse order, outlives it.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    DealsRummy* deals = nullptr;
    DealsRummyBottomBar* bar = nullptr;
};

TEST(DealsRummyStake, UpToAThousandPerPointInDigitsAboveInTheShortForm) {
    EXPECT_EQ(DealsRummy::stakeText(20), "20/pt");
    EXPECT_EQ(DealsRummy::stakeText(1000), "1,000/pt");
    EXPECT_NE(DealsRummy::stakeText(1001), "1,001/pt");
    // Only the K is checked, not the rounding: 1000 is the last stake written in digits and 1001
    // the first in the short form.
    EXPECT_NE(DealsRummy::stakeText(1001).find('K'), std::string::npos);
}

TEST_F(DealsViews, TheFirstDealGrowsOutOfTheMiddleAndARejoinPutsTheViewsInPlace) {
    const float place = static_cast<float>(shell::GameData::LEFT_END) + 80;
    deals->setData(deal(1, 3, 50, false), true);
    step();
    EXPECT_EQ(text("DealsRummy/dealsView/txtDealNum"), "Deal 1/3");
    EXPECT_EQ(text("DealsRummy/stakeView/txtStakeValue"), "50/pt");
    // One frame in, the view is still at the middle with no size; four seconds later it rests at
    // LEFT_END + 80.
    EXPECT_FLOAT_EQ(node("DealsRummy/stakeView").localPosition().x, 0);
    EXPECT_FLOAT_EQ(node("DealsRummy/stakeView").localScale().x, 0);
    step(4 * 60);
    EXPECT_FLOAT_EQ(node("DealsRummy/stakeView").localPosition().x, place);
    EXPECT_FLOAT_EQ(node("DealsRummy/dealsView").localScale().x, 1);

    // A later deal moves only the deal view; a rejoin (recon) moves nothing.
    deals->setData(deal(2, 3, 50, false), true);
    step();
    EXPECT_FLOAT_EQ(node("DealsRummy/dealsView").localPosition().x, 0);
    EXPECT_FLOAT_EQ(node("DealsRummy/stakeView").localPosition().x, place);
    // The rejoin comes one frame into deal 2's grow and is checked without a step, so setData
    // itself must stop the grow and place the view.
    deals->setData(deal(3, 3, 50, true), false);
    EXPECT_EQ(text("DealsRummy/dealsView/txtDealNum"), "Deal 3/3");
    EXPECT_FLOAT_EQ(node("DealsRummy/dealsView").localPosition().x, place);
    EXPECT_FLOAT_EQ(node("DealsRummy/dealsView").localScale().x, 1);
    step(4 * 60);
    EXPECT_FLOAT_EQ(node("DealsRummy/dealsView").localPosition().x, place)
        << "the cut-short grow stays stopped";

    deals->hideDealsView();
    EXPECT_FALSE(node("DealsRummy/dealsView").activeSelf());
    EXPECT_TRUE(node("DealsRummy/stakeView").activeSelf());
}

TEST_F(DealsViews, TheCountdownDropsWholeSecondsAndCountsTheTimeAway) {
    bar->setData(true, 2000, 30000);
    EXPECT_TRUE(node("DealsRummyBottomBar").activeSelf());
    // 30000 ms reads as 30 before any frame; one frame later about 29.98 s are left, and the
    // fraction is dropped.
    EXPECT_EQ(text("DealsRummyBottomBar/chipsText"), "2,000 game starts in 30 seconds");
    step();
    EXPECT_EQ(text("DealsRummyBottomBar/chipsText"), "2,000 game starts in 29 seconds");

    bar->startTimer(25);
    // startTimer takes seconds, onAppResume milliseconds. 20,400 ms counts as 20 s, so 25 - 20 =
    // 5, and the next frame brings it to about 4.98, shown as 4.
    bar->onAppResume(20'400);
    step();
    EXPECT_EQ(text("DealsRummyBottomBar/chipsText"), "2,000 game starts in 4 seconds")
        << "20 whole seconds away";
    step(3 * 60);
    EXPECT_EQ(text("DealsRummyBottomBar/chipsText"), "2,000 game starts in 1 seconds");
    EXPECT_TRUE(node("DealsRummyBottomBar").activeSelf());
    // About 1.98 s were left, shown as 1; another second leaves 0.98, which ends the count.
    step(60);
    EXPECT_FALSE(node("DealsRummyBottomBar").activeSelf()) << "hidden once less than a second is left";
    EXPECT_FALSE(bar->isCounting());

    bar->setData(true, 2000, 10000);
    bar->setData(false, 0, 0);
    EXPECT_FALSE(node("DealsRummyBottomBar").activeSelf());
}

}  // namespace
}  // namespace rummy
