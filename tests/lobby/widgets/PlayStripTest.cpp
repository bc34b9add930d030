/*
 * Tests the strip of play buttons: how it reuses and spreads its buttons, and how the stake arrows
 * on one button move through the antes. A test fills the strip with setButtons() and then adds
 * stakes to a button by its name, in that order, since the name has to match a button already
 * there. The last ante and the number of players live in local storage, which connects the strip,
 * the buttons and the arrows.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "lobby/widgets/PlayButton.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/lobby/model/StakeSamples.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

class PlayStripTest : public LobbyFixture {
  protected:
    PlayNowButtons& strip() { return *lobby->playNowButtons(); }
    // Makes records with a name and defaults for the rest, in the order given.
    static std::vector<PlayButtonData> named(std::initializer_list<const char*> names) {
        std::vector<PlayButtonData> out;
        for (const char* n : names) {
            PlayButtonData d;
            d.buttonName = n;
            out.push_back(d);
        }
        return out;
    }
    void setChips(int64_t chips) {
        CommonMessage::AccountDetailResponse account;
        account.chipsStck = chips;
        shell::GameData::instance().setSocketMessage(account);
    }
    std::vector<StakeTemplate> stakes = sampleStakes();
};

TEST_F(PlayStripTest, RebuildsReuseThePoolAndSpreadOrScroll) {
    strip().setButtons(named({"A", "B", "C", "D"}));
    EXPECT_EQ(strip().shownButtons().size(), 4u);
    EXPECT_FLOAT_EQ(strip().parts().horizontalLayout->spacing(), 90);
    EXPECT_TRUE(strip().parts().scrollRect->horizontal());

    // Four buttons exist by now and two are needed, so the strip hides two and makes none.
    strip().setButtons(named({"Rummy:PLAY NOW", "B"}));
    EXPECT_EQ(strip().getButtons().size(), 4u) << "no new button while hidden ones are free";
    ASSERT_EQ(strip().shownButtons().size(), 2u);
    const float w = strip().shownButtons()[0]->width();
    // Two buttons leave three equal gaps across 1280: at a width of 400 each would be (1280 - 800)
    // / 3 = 160.
    EXPECT_FLOAT_EQ(strip().parts().horizontalLayout->spacing(), (1280 - 2 * w) / 3);
    EXPECT_FALSE(strip().parts().scrollRect->horizontal());
    // Outside the lobby scenes the label is the part after the colon.
    EXPECT_EQ(strip().shownButtons()[0]->parts().playNowText->text(), "PLAY NOW");
    EXPECT_EQ(PlayButton::labelFor("Rummy:PLAY NOW", 6), "");

    strip().shownButtons()[1]->onButtonClick();
    EXPECT_EQ(lobby->pressed, std::vector<std::string>{"B"});
    // The node gets its name some time after the button is set, so the check has to let frames
    // pass first.
    run(0.6f);
    EXPECT_EQ(strip().shownButtons()[1]->node().name(), "B") << "named after its button for automation";
}

TEST_F(PlayStripTest, ArrowsWalkStoredAntesAndGlowOnlyTowardsAffordableStakes) {
    // Stored before the stakes are added; with five players the two-player stake of 30 must not be
    // offered.
    shell::LocalStorageUtility::storeLocally(PlayButton::kNumberOfPlayers, 5);
    strip().setButtons(named({"Rummy:PLAY NOW"}));
    PlayButton& b = *strip().shownButtons()[0];

    // One chip short of what the next stake needs: the right arrow can be pressed but must not
    // glow.
    setChips(4999);
    strip().addMultipleStakes("Rummy:PLAY NOW", stakes, 20);
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue("Rummy:PLAY NOWlastPlayedAnte"), 20);
    EXPECT_TRUE(b.parts().rightArrow->interactable());
    EXPECT_TRUE(b.parts().leftArrow->interactable());
    EXPECT_FALSE(b.glowing(true)) << "5,000 needed for the next stake";

    setChips(5000);
    strip().addMultipleStakes("Rummy:PLAY NOW", stakes, 20);
    EXPECT_TRUE(b.glowing(true));

    // From 20 the next ante is 50, which is also the last, so the right arrow is disabled as well.
    b.rightArrowClicked();
    EXPECT_EQ(b.lastAnte(), 50) << "the two-player 30 is skipped";
    EXPECT_FALSE(b.parts().rightArrow->interactable());
    EXPECT_FALSE(b.glowing(true)) << "no stake above: the glow stops";
    EXPECT_FALSE(b.startGlow(true)) << "and cannot start without a next stake";
    // Two presses go from 50 to 20 and then to 10, passing over 30 again on the way down.
    b.leftArrowClicked();
    b.leftArrowClicked();
    EXPECT_EQ(b.lastAnte(), 10);
    EXPECT_FALSE(b.glowing(true)) << "arrow presses never start a glow";
    EXPECT_EQ(trackedCount("TableIncrease"), 1);
    EXPECT_EQ(trackedCount("TableDecrease"), 2);
}

TEST_F(PlayStripTest, ZeroStakeStoresAnAnteTheArrowsReach) {
    shell::LocalStorageUtility::storeLocally(PlayButton::kNumberOfPlayers, 2);
    strip().setButtons(named({"Rummy:PLAY NOW"}));
    PlayButton& b = *strip().shownButtons()[0];
    // A stake of 0 names no ante, so one is chosen from those that fit two players: 30, which is
    // also stored.
    strip().addMultipleStakes("Rummy:PLAY NOW", stakes, 0);
    EXPECT_EQ(b.lastAnte(), 30);
    EXPECT_EQ(b.parts().stakeValue->text(), "30");

    strip().addMultipleStakes("Rummy:PLAY NOW", {}, 0);
    EXPECT_FALSE(b.parts().stakeBar->activeSelf()) << "an empty list hides the stake bar";
}

}  // namespace
}  // namespace lobby::testing
