/*
 * Checks the table's moving and changing widgets: the counting label, the pot, the flying chips,
 * the announcement line, the betting bar and the hand of cards. Each test builds its widget below
 * the root_ node of the shared table fixture, gives it values and lets simulated time pass with
 * frame or run. The expected numbers follow from the widgets' timing and layout, so a changed
 * duration, spacing or threshold shows up here first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/util/ConversionUtility.h"
#include "shell/widgets/ChipsFlying.h"
#include "shell/widgets/LabelTick.h"
#include "table/widgets/BettingBar.h"
#include "table/widgets/HandView.h"
#include "table/widgets/TableAnnouncementView.h"
#include "table/widgets/TablePot.h"
#include "tests/table/widgets/TableFixture.h"

namespace table {
namespace {

using shell::ChipsFlying;

class LabelTickTest : public TableFixture {
  protected:
    void SetUp() override {
        // The base sets up root_, so it has to run before the label is added.
        TableFixture::SetUp();
        auto& n = root_->addChild("Label");
        label_ = &n.addComponent<LabelTick>();
        text_ = &n.addComponent<engine::Text>();
        // The label writes into a separate text component and needs it before the first value is
        // set.
        label_->setText(text_);
    }
    // Every value the label shows until it rests.
    std::vector<std::string> shownUntilRest() {
        std::vector<std::string> out;
        // The limit of 120 frames ends the loop even if the label never rests; the checks on the
        // last value then fail instead of the test hanging.
        for (int i = 0; i < 120 && label_->ticking(); ++i) {
            frame();
            out.push_back(text_->text());
        }
        return out;
    }
    LabelTick* label_ = nullptr;
    engine::Text* text_ = nullptr;
};

TEST_F(LabelTickTest, CountsUpInAThirdOfASecondAndEndsExactly) {
    label_->setInitialValue(0, true);
    label_->setTick(1000, true, false);
    const auto shown = shownUntilRest();
    ASSERT_FALSE(shown.empty());
    // A third of a second is 20 frames of a sixtieth, so each frame adds 1000 / 20 = 50. The count
    // of frames below may be off by one either way for rounding.
    EXPECT_EQ(shown.front(), "50");
    EXPECT_EQ(shown.back(), "1,000");
    EXPECT_GE(shown.size(), 19u);
    EXPECT_LE(shown.size(), 21u);
    EXPECT_EQ(label_->getCurrentChipCount(), 1000);
}

TEST_F(LabelTickTest, CountsDownWithoutPassingTheTarget) {
    label_->setInitialValue(500, true);
    label_->setTick(200, true, false);
    // stoi stops at a comma, which is harmless here because no value from 500 down to 200 has one.
    for (const std::string& s : shownUntilRest())
        EXPECT_GE(std::stoi(s), 200) << s;
    EXPECT_EQ(text_->text(), "200");
    // The widest amounts count without overflowing on the way.
    label_->setThresholdValue(0);
    // The distance between these two ends is larger than an int64_t can hold, so a plain
    // subtraction of start from target would overflow.
    label_->setInitialValue(std::numeric_limits<int64_t>::min(), true);
    label_->setTick(std::numeric_limits<int64_t>::max(), true, false);
    shownUntilRest();
    EXPECT_EQ(label_->getCurrentChipCount(), std::numeric_limits<int64_t>::max());
}

TEST_F(LabelTickTest, AJumpWithoutTickingBecomesTheNextStart) {
    label_->setInitialValue(100, true);
    label_->setTick(500, false, false);
    EXPECT_EQ(text_->text(), "500");
    EXPECT_EQ(label_->getCurrentChipCount(), 500);
    label_->setTick(600, true, false);
    frame();
    // One frame of twenty covers 100 / 20 = 5.
    EXPECT_EQ(text_->text(), "505");  // from 500, not from the old 100
    // A tick prepared for later waits for startTicking; an unchanged value only shows.
    label_->setInitialValue(7, false);
    label_->setTick(9, false, true);
    frame();
    EXPECT_FALSE(label_->ticking());
    label_->startTicking();
    EXPECT_TRUE(label_->ticking());
    // Replaces the value while the label is counting towards 9. Start and target are then both 3,
    // so startTicking has nothing to count.
    label_->setInitialValue(3, true);
    label_->startTicking();
    EXPECT_FALSE(label_->ticking());
    EXPECT_EQ(text_->text(), "3");
}

TEST_F(LabelTickTest, ShortFormStartsAboveTheThreshold) {
    label_->preNumberText = "Pot: ";
    label_->postNumberText = "!";
    label_->setThresholdValue(9999);
    // The threshold itself is still written in full, and the sign plays no part: 9,999 and -9,999
    // stay long, 10,000 and -10,000 become 10K.
    EXPECT_EQ(label_->format(9999), "Pot: 9,999!");
    EXPECT_EQ(label_->format(-9999), "Pot: -9,999!");
    EXPECT_EQ(label_->format(10000), "Pot: 10K!");
    EXPECT_EQ(label_->format(-10000), "Pot: -10K!");
    label_->setThresholdValue(LabelTick::NOTHRESHOLD);
    // Without a threshold even large amounts are written out, with Indian grouping: three digits
    // at the end, then pairs.
    EXPECT_EQ(label_->format(12'345'678'901), "Pot: 12,34,56,78,901!");
    // Whole numbers decide, also where a float cannot tell the amounts from the threshold.
    label_->preNumberText = label_->postNumberText = "";
    label_->setThresholdValue(999'999'999);
    struct Case {
        int64_t value;
        bool shortened;
    };
    // Floats near a thousand million lie 64 apart, so 999,999,999, 1,000,000,000 and 1,000,000,032
    // all become the same float. The smallest int64_t is included because its magnitude has no
    // positive int64_t.
    for (const Case c : {Case{999'999'999, false}, Case{1'000'000'000, true}, Case{1'000'000'032, true},
                         Case{-1'000'000'001, true}, Case{std::numeric_limits<int64_t>::min(), true}}) {
        const std::string shown = label_->format(c.value);
        // Compares with the converter's own short form, so the test settles when an amount is
        // shortened and not how it is spelled.
        EXPECT_EQ(shown == shell::ConversionUtility::getNormalizedNumber(c.value, 2, 4), c.shortened)
            << c.value << " shows " << shown;
    }
}

TEST_F(LabelTickTest, PotIgnoresZeroAndShortensLargeAmounts) {
    TablePot& pot = TablePot::create(*root_, "Pot");
    pot.addBetToPot(0, false);
    EXPECT_FALSE(pot.node().activeSelf());
    pot.addBetToPot(9999, false);
    EXPECT_TRUE(pot.node().activeSelf());
    EXPECT_EQ(pot.label()->text()->text(), "9,999");
    // One trigger after two calls: the zero bet played no animation.
    EXPECT_EQ(pot.potChips()->triggerCount("playpotchips"), 1);
    pot.addBetToPot(10000, false);
    // The argument is the pot's new total and is not added to the old one; 9,999 and 10,000 added
    // up would not read 10K.
    EXPECT_EQ(pot.label()->text()->text(), "10K");
    pot.setPotAmount(77);
    EXPECT_EQ(pot.getPotAmount(), 77);
    // setPotAmount changes the stored amount only, and the label keeps its text until the next
    // bet.
    EXPECT_EQ(pot.label()->text()->text(), "10K");
}

class ChipsFlyingTest : public TableFixture {};

TEST_F(ChipsFlyingTest, ChipsLandInTurnAndTheFlightHidesAfterTheFirstFade) {
    auto& from = root_->addChild("From");
    from.setLocalPosition({-200, 0, 0});
    auto& to = root_->addChild("To");
    to.setLocalPosition({300, 100, 0});
    to.setLocalScale(2);
    ChipsFlying& chips = ChipsFlying::create(*root_, "Flyer");
    chips.setSeatBalance(&to, 900);
    chips.animate(from, to, 1.0f);
    EXPECT_TRUE(chips.flying());
    // The flyer has to be the last child of its parent while it flies.
    EXPECT_EQ(chips.node().siblingIndex(), root_->childCount() - 1);
    const auto& c = chips.chips();
    // The last chip starts out partly transparent, before any time has passed.
    EXPECT_FLOAT_EQ(c[4]->color().a, 0.4f);
    run(0.5f);
    const float x0 = c[0]->node().position().x;
    EXPECT_GT(x0, -200);
    EXPECT_LT(x0, 300);
    EXPECT_LT(c[4]->node().position().x, x0);  // the last chip left 0.28 s later
    // Now at 1.05 s: the first chip's flight of 1 s is over, and it has taken on the target's
    // position and its scale of 2. The last chip, 0.28 s behind, is still under way.
    run(0.55f);
    EXPECT_NEAR(c[0]->node().position().x, 300, 1e-3);
    EXPECT_NEAR(c[0]->node().position().y, 100, 1e-3);
    EXPECT_NEAR(c[0]->node().localScale().x, 2, 1e-3);
    EXPECT_TRUE(chips.flying());
    EXPECT_EQ(chips.seatBalance(), 900);
    run(0.8f);  // 1.85 s: the first chip is still fading
    EXPECT_TRUE(chips.flying());
    EXPECT_LT(c[0]->color().a, 0.3f);
    // At 2.05 s the first chip has faded out, which ends the whole flight and clears the seat and
    // its balance; -1 stands for no balance.
    run(0.2f);
    EXPECT_FALSE(chips.flying());
    EXPECT_EQ(chips.seatBalance(), -1);
    EXPECT_EQ(chips.pendingSeat(), nullptr);
}

class AnnouncementTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        line_ = &TableAnnouncementView::create(*root_, "Announcement");
        line_->init({0, 120});
        line_->setShowingHook([this] { ++hooks_; });
    }
    TableAnnouncementView* line_ = nullptr;
    int hooks_ = 0;
};

TEST_F(AnnouncementTest, AnEmptyTextKeepsTheLastAndTheLineClosesItself) {
    // A duration of 0 means no closing time, so the line is still up ten seconds later.
    line_->show(true, "Waiting for players", 0);
    run(10);
    EXPECT_TRUE(line_->isShowing());
    line_->show(true, "", 5);
    EXPECT_EQ(line_->currentText(), "Waiting for players");
    // The five seconds count from the second show: still up at 4.9 s, gone at 5.1 s.
    run(4.9f);
    EXPECT_TRUE(line_->isShowing());
    run(0.2f);
    EXPECT_FALSE(line_->isShowing());
    // The hook runs on both changes: twice for the two shows and once when the line closes itself.
    EXPECT_EQ(hooks_, 3);
}

class BarAndCardsTest : public TableFixture {};

TEST_F(BarAndCardsTest, PreselectionIsTakenOnlyWhileStillOffered) {
    BettingBar& bar = root_->addChild("Bar").addComponent<BettingBar>();
    std::vector<std::string> chosen;
    bar.actionChosen.connect([&](const std::string& a) { chosen.push_back(a); });
    bar.setPreselectableActions({"fold", "check", "call"});
    EXPECT_FALSE(bar.preselect("raise"));
    EXPECT_TRUE(bar.preselect("check"));
    // The early choice is still offered, so startTurn plays it, returns it and leaves no turn open
    // for the player.
    EXPECT_EQ(bar.startTurn({"fold", "check", "raise"}), "check");
    EXPECT_FALSE(bar.myTurn());
    // Someone raised: a check chosen early is no longer offered, and the bar waits.
    EXPECT_TRUE(bar.preselect("check"));
    EXPECT_EQ(bar.startTurn({"fold", "call", "raise"}), std::nullopt);
    EXPECT_TRUE(bar.myTurn());
    // During the player's own turn nothing can be pre-selected, and choose accepts only what this
    // turn offers, so check is refused as well.
    EXPECT_FALSE(bar.preselect("fold"));
    EXPECT_FALSE(bar.choose("check"));
    EXPECT_TRUE(bar.choose("call"));
    // The early check was announced when its turn began, the call when it was chosen; refused
    // actions announce nothing.
    EXPECT_EQ(chosen, (std::vector<std::string>{"check", "call"}));
    // Choosing again clears; a narrowed list drops a pre-selection it no longer holds.
    EXPECT_TRUE(bar.preselect("fold"));
    // The second call also returns true, although it takes the choice back.
    EXPECT_TRUE(bar.preselect("fold"));
    EXPECT_EQ(bar.preselected(), std::nullopt);
    bar.preselect("call");
    bar.setPreselectableActions({"fold"});
    EXPECT_EQ(bar.preselected(), std::nullopt);
}

TEST_F(BarAndCardsTest, TheHandReusesItsCardViews) {
    HandView& hand = root_->addChild("Hand").addComponent<HandView>();
    // The empty group in the middle must not add a gap of its own. The cards lie at 0, 40 and 40 +
    // 40 + 30 = 110, and centring moves them by 55 to the left.
    hand.setHand(HandGroups({{"1s", "2s"}, {}, {"5h"}}), true);
    frame();
    ASSERT_EQ(hand.shownCount(), 3u);
    // Two cards 40 apart, a group gap of 30, centred.
    EXPECT_FLOAT_EQ(hand.cards()[0]->node().localPosition().x, -55);
    EXPECT_FLOAT_EQ(hand.cards()[1]->node().localPosition().x, -15);
    EXPECT_FLOAT_EQ(hand.cards()[2]->node().localPosition().x, 55);
    EXPECT_TRUE(hand.findCard("5h")->frontShown());
    CardView* first = hand.cards()[0];
    // A smaller hand keeps the surplus views but hides them, so cards() can be longer than the
    // hand and shownCount tells how many are in use. findCard no longer finds a card whose view
    // was put away.
    hand.setHand(HandGroups({{"9d"}}), false);
    EXPECT_EQ(hand.cards()[0], first);
    EXPECT_EQ(hand.shownCount(), 1u);
    EXPECT_FALSE(hand.cards()[1]->node().activeSelf());
    EXPECT_FALSE(first->frontShown());
    EXPECT_EQ(hand.findCard("5h"), nullptr);
}

}  // namespace
}  // namespace table
