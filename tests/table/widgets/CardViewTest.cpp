/*
 * Drives a CardView through its flips, deck tilt, joker marks, busy mark and touches, and reads
 * the result from the view and its nodes. Time moves only when a test calls frame() or run(), so
 * the checks between two runs look at exact moments of an animation. Each test starts from a
 * closed ten of hearts whose view has already started. The game's rules sit in
 * CardRules::current(), which is shared, so they are reset both before and after each test.
 */
#include "table/widgets/CardView.h"

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Node.h"
#include "table/model/CardRules.h"
#include "tests/table/widgets/TableFixture.h"

namespace table {
namespace {

class CardViewTest : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The rules outlive a test, so a joker test or card height set elsewhere must not reach
        // this one. The height is set before the card is created.
        CardRules::current() = {};
        CardRules::current().cardHeight = 100;  // a flip lifts by 20
        card_ = &CardView::create(*root_, "Card");
        card_->changeCard(CardData("10h", false, false), CardCategory::HANDCARD, false);
        frame();  // the view starts
    }
    void TearDown() override {
        CardRules::current() = {};
        TableFixture::TearDown();
    }

    std::string faceSprite() const {
        // The picture sits on a child node named "CardView" below the card front, not on the front
        // itself. A missing sprite reads as an empty name.
        auto* image = card_->cardFront()->find("CardView")->getComponent<engine::Image>();
        return image->sprite() ? image->sprite()->name : "";
    }

    CardView* card_ = nullptr;
    int done_ = 0;
};

TEST_F(CardViewTest, OpeningFlipRisesTurnsEdgeOnThenLandsAndCallsBack) {
    ASSERT_FALSE(card_->frontShown());
    card_->flipCard(
        true, 0.5f, 3, true, "FLIP", [this] { ++done_; }, true, CardCategory::HANDCARD);
    run(0.45f);
    // Still waiting out the delay: the back shows, flat, unlifted, no sound yet.
    EXPECT_FALSE(card_->frontShown());
    EXPECT_FLOAT_EQ(card_->euler().y, 0);
    EXPECT_TRUE(backend_.played(0).empty());
    // The clock is now at 0.75 s, which is the 0.5 s delay plus 0.25 s of turning. The sound
    // belongs to the start of the turn, not to the call of flipCard.
    run(0.3f);  // 0.25 s into the first half
    EXPECT_EQ(backend_.played(0), std::vector<std::string>{"FLIP"});
    EXPECT_FALSE(card_->frontShown());
    EXPECT_GT(card_->euler().y, 0);
    EXPECT_LT(card_->euler().y, 45);  // in-exponential: slow at first
    EXPECT_GT(card_->cardBack()->localPosition().y, 0);
    run(0.2f);  // past the half: the face shows, the card comes down
    EXPECT_TRUE(card_->frontShown());
    // The second half comes from the negative side back towards zero, so the angle changes sign at
    // the moment the face replaces the back.
    EXPECT_LT(card_->euler().y, 0);
    EXPECT_GT(card_->cardFront()->localPosition().y, 0);
    EXPECT_LE(card_->cardFront()->localPosition().y, 20);
    EXPECT_EQ(done_, 0);
    // This brings the clock to 1.35 s, or 0.85 s after the delay. By then the card is down again
    // and its record is open.
    run(0.4f);  // the callback fires 0.4 s into the second half
    EXPECT_EQ(done_, 1);
    EXPECT_FLOAT_EQ(card_->cardFront()->localPosition().y, 0);
    EXPECT_TRUE(card_->cardData()->isOpenCard());
    // The angles are checked only after another second, since the callback does not wait for them
    // to settle. The same second shows that the callback does not fire twice.
    run(1.0f);
    EXPECT_NEAR(card_->euler().y, 0, 1e-3);
    EXPECT_NEAR(card_->euler().z, 0, 1e-3);
    EXPECT_EQ(card_->zIndex(), 3);
    EXPECT_EQ(done_, 1);
}

TEST_F(CardViewTest, ASecondFlipInsideTheFirstStopsItAndOnlyTheSecondCompletes) {
    int first = 0, second = 0;
    card_->flipCard(
        true, 0, 0, false, "", [&] { ++first; }, true, CardCategory::HANDCARD);
    // At 0.6 s the face is up but the first callback is still to come, so the second flip has
    // something to stop.
    run(0.6f);  // the first is in its second half, face up
    ASSERT_TRUE(card_->frontShown());
    card_->flipCard(
        false, 0, 0, false, "", [&] { ++second; }, true, CardCategory::HANDCARD);
    // The second starts from the face at once, and nothing of the first runs on.
    EXPECT_TRUE(card_->frontShown());
    EXPECT_FLOAT_EQ(card_->cardFront()->localPosition().y, 0);
    // Three seconds are more than both flips need, so a count of zero means that the first
    // callback was dropped and not merely late.
    run(3.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(card_->frontShown());
    EXPECT_FALSE(card_->cardData()->isOpenCard());
    EXPECT_NEAR(card_->euler().y, 0, 1e-3);
    EXPECT_NEAR(card_->cardBack()->localPosition().y, 0, 1e-3);
}

TEST_F(CardViewTest, FlipWithoutAnimationWaitsItsDelayThenChangesInOneStep) {
    card_->flipCard(
        true, 0.5f, 0, false, "", [this] { ++done_; }, false, CardCategory::DECKCARD);
    // The wait is split around the 0.5 s delay: nothing has changed at 0.45 s, and everything has
    // changed at 0.55 s.
    run(0.45f);
    EXPECT_FALSE(card_->frontShown());
    EXPECT_FLOAT_EQ(card_->cardScale(), 1);
    run(0.1f);
    EXPECT_TRUE(card_->frontShown());
    EXPECT_EQ(done_, 1);
    // The deck category brings its own scale of 0.8 and a tilt of 30 degrees. The cosine of 30
    // degrees is 0.8660254, so the node's height scale becomes about 0.693.
    EXPECT_FLOAT_EQ(card_->cardScale(), 0.8f);
    EXPECT_FLOAT_EQ(card_->euler().x, 30);
    // The tilt shows as a shorter card.
    EXPECT_NEAR(card_->node().localScale().y, 0.8f * 0.8660254f, 1e-4);
}

TEST_F(CardViewTest, JokerMarksFollowTheGamesJokerTestAndBadCodesDrawBlank) {
    // The game supplies this test as a function, so which cards count as jokers can change without
    // the view knowing the rule. Here the printed joker and the fives pass.
    CardRules::current().isJokerCard = [](std::string_view code) {
        return code == "j" || code.front() == '5';
    };
    card_->changeCard(CardData("5h", false, true), CardCategory::HANDCARD, false);
    card_->updateJokerView();
    EXPECT_TRUE(card_->jokerMarkShown());
    EXPECT_TRUE(card_->face().jokerMark);
    EXPECT_EQ(faceSprite(), "RummyHandCards/5h");
    // The printed joker shows its own face; the mark keeps what it had.
    card_->changeCard(CardData("j", true, true), CardCategory::HANDCARD, false);
    // No updateJokerView() call comes before this check, so the mark is still the one left by the
    // five of hearts.
    EXPECT_TRUE(card_->jokerMarkShown());
    EXPECT_TRUE(card_->face().printedJoker);
    card_->changeCard(CardData("6h", false, true), CardCategory::HANDCARD, false);
    // changeCard() alone does not clear the mark, as the joker step above shows; this call asks
    // the rule again, and a six fails it.
    card_->updateJokerView();
    EXPECT_FALSE(card_->jokerMarkShown());
    // These fail in different ways: no text at all, a number above 13, a number below 1, no
    // number, and an unknown suit letter.
    for (const char* bad : {"", "14s", "0d", "xh", "5z"}) {
        SCOPED_TRACE(bad);
        card_->changeCard(CardData(bad, false, true), CardCategory::HANDCARD, false);
        EXPECT_TRUE(card_->face().blank);
        EXPECT_EQ(faceSprite(), "RummyHandCards/blank");
    }
    // A closed card's face state says so; forceCloseCard closes an open record.
    card_->changeCard(CardData("7c", false, true), CardCategory::HANDCARD, true);
    // The record was passed in as open; the last argument of changeCard() wins over it.
    EXPECT_FALSE(card_->face().open);
    EXPECT_FALSE(card_->frontShown());
}

TEST_F(CardViewTest, BusyMarkShowsOnlyWhenStillWantedAfterTwoSeconds) {
    card_->showLoadingCircle(true);
    run(1.5f);
    // The request is withdrawn at 1.5 s, and the next run passes the two-second mark at 2.5 s. The
    // mark must stay hidden, so the wait has to check whether it is still wanted.
    card_->showLoadingCircle(false);
    run(1.0f);
    EXPECT_FALSE(card_->loadingCircleShown());
    card_->showLoadingCircle(true);
    // A new request counts its own two seconds from zero: nothing at 1.9 s, the mark at 2.1 s.
    run(1.9f);
    EXPECT_FALSE(card_->loadingCircleShown());
    run(0.2f);
    EXPECT_TRUE(card_->loadingCircleShown());
}

TEST_F(CardViewTest, DeckPickEndsFlatAtTheOtherSeatsScale) {
    card_->setCategoricView(CardCategory::DECKCARD);
    card_->deckPerspectiveAnim(true, true, false);
    // At 0.1 s the card is still partly tilted, and by 0.3 s it lies flat at scale 0.7.
    run(0.1f);
    EXPECT_GT(card_->euler().x, 0);
    run(0.2f);
    EXPECT_FLOAT_EQ(card_->euler().x, 0);
    EXPECT_FLOAT_EQ(card_->cardScale(), 0.7f);
    // No frame runs after this call, so the tilt of 30 degrees and the scale of 0.8 must be set at
    // once.
    card_->deckPerspectiveAnim(false, false, true);
    EXPECT_FLOAT_EQ(card_->euler().x, 30);
    EXPECT_FLOAT_EQ(card_->cardScale(), 0.8f);
}

TEST_F(CardViewTest, GreyOverlayAndTouchesReachTheListener) {
    card_->ActDeactGreyoutImag(false);
    EXPECT_FALSE(card_->greyedOut());
    card_->ActDeactGreyoutImag(true);
    EXPECT_TRUE(card_->greyedOut());
    auto* grey = card_->node().find("GreyoutImage")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(grey->color().a, 0.7f);

    struct Listener : CardTouchListeners {
        std::vector<std::string> calls;
        void onMouseDown(CardView& c) override { calls.push_back("down " + c.getCardData()); }
        void onMouseDrag() override { calls.push_back("drag"); }
        void onMouseUp(CardView& c) override { calls.push_back("up " + c.getCardData()); }
    } listener;
    card_->mouseDown();  // no listener yet: nothing
    card_->addListener(&listener);
    // The flag lets the touches through without a real pointer, and it is false again once down,
    // drag and up are over. A further touch would need it set anew.
    card_->touchAllowedForAutomation = true;
    card_->mouseDown();
    card_->mouseDrag();
    card_->mouseUp();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"down 10h", "drag", "up 10h"}));
    EXPECT_FALSE(card_->touchAllowedForAutomation);
}

}  // namespace
}  // namespace table
