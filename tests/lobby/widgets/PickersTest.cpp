/*
 * Exercises the two stake choosers, the no-limit row and the variation grid, together with the
 * text helpers they use for stakes. Templates are made by tdr() and list(), the player's chips go
 * into GameData, and a chooser is then filled in one call. Checks read which buttons show, which
 * are locked and which carry the bonus mark, while choices and refusals are read from the
 * fixture's lobby and tracking events from its recorder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/Button.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/widgets/NoLimit_BootSel.h"
#include "lobby/widgets/StakeButton.h"
#include "lobby/widgets/Variation_bootSel.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/util/ConversionUtility.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

namespace CM = CommonMessage;

// Fills just the fields the choosers are tested on; leaving out fixedLimit makes a no-limit
// template.
CM::TemplateDetailResponse tdr(int32_t id, int32_t ante, int32_t minBuyin, int32_t fixedLimit = 0) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.ante = ante;
    t.minBuyin = minBuyin;
    t.fixedLimit = fixedLimit;
    return t;
}

// Wraps every template in an optional, because the list type allows for entries that are missing.
TemplateStakes::List list(std::initializer_list<CM::TemplateDetailResponse> items) {
    std::vector<std::optional<CM::TemplateDetailResponse>> out(items.begin(), items.end());
    return out;
}

class PickersTest : public LobbyFixture {
  protected:
    // The base set-up comes first because it provides engine_. Each chooser is built onto its row
    // and then looked up there, and the closing frame lets both start before a test fills them.
    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Node& root = engine_->createRoot("Popups");
        engine::Node& row = root.addChild("NoLimitBootGroup");
        NoLimit_BootSel::build(row);
        stakeRow = row.getComponent<NoLimit_BootSel>();
        engine::Node& var = root.addChild("VariationBootGroup");
        Variation_bootSel::build(var);
        variations = var.getComponent<Variation_bootSel>();
        frame();
    }
    // Stores a new account that has nothing but its chips set.
    void setChips(int64_t chips) {
        CM::AccountDetailResponse account;
        account.chipsStck = chips;
        shell::GameData::instance().setSocketMessage(account);
    }
    // Returns positions in the row and not the buttons themselves, so that a test can state the
    // expected placing as numbers.
    std::vector<int> shownStakeButtons() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < stakeRow->parts().stakeButtons.size(); ++i)
            if (stakeRow->parts().stakeButtons[i]->node().activeSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    NoLimit_BootSel* stakeRow = nullptr;
    Variation_bootSel* variations = nullptr;
};

TEST_F(PickersTest, StakeRowPlacesEligibilityAndMegaMarks) {
    setChips(1000);
    shell::GameData::instance().isMegaBonusEnabled = true;
    // Three stakes go to places 0, 3 and 4. With 1,000 chips the minimum buy-ins of 500 and 1,000
    // are met and 5,000 is not. The last argument is the bonus template: 102 and 103 get the mark,
    // 101 does not.
    stakeRow->setNoLimitContent(list({tdr(101, 10, 500), tdr(102, 20, 1000), tdr(103, 50, 5000)}),
                                std::nullopt, "Choose Minimum Stake", 102);
    EXPECT_EQ(shownStakeButtons(), (std::vector<int>{0, 3, 4}));
    const auto& b = stakeRow->parts().stakeButtons;
    EXPECT_TRUE(b[0]->isEnabled());
    EXPECT_TRUE(b[3]->isEnabled()) << "chips at the minimum buy-in";
    EXPECT_FALSE(b[4]->isEnabled());
    EXPECT_FALSE(b[0]->parts().megaStakeAnim->activeSelf());
    EXPECT_TRUE(b[3]->parts().megaStakeAnim->activeSelf());
    EXPECT_TRUE(b[4]->parts().megaStakeAnim->activeSelf());
    // A trailing d marks a stake that is not enabled, here 103.
    EXPECT_EQ(stakeRow->noLimitTemplateValStr(), "101,102,103d,");
    EXPECT_EQ(stakeRow->headerText(), "Choose Minimum Stake");
    EXPECT_EQ(trackedCount("NLBootSelector"), 1);

    // A locked stake still reports the click, with false in place of the enabled flag, so the
    // lobby can react to it.
    b[4]->onStakeClick();
    EXPECT_EQ(lobby->chosen, (std::vector<std::pair<int32_t, bool>>{{103, false}}));
}

TEST_F(PickersTest, StakeRowListBeatsChipsAndNoAccountLocks) {
    setChips(1'000'000);
    // A million chips would cover both buy-ins, yet the list names 102 alone and so 101 stays
    // locked. Two stakes take places 0 and 4.
    stakeRow->setNoLimitContent(list({tdr(101, 10, 500), tdr(102, 20, 1000)}), std::vector<int32_t>{102}, "H",
                                0);
    EXPECT_FALSE(stakeRow->parts().stakeButtons[0]->isEnabled()) << "a non-empty list ignores the chips";
    EXPECT_TRUE(stakeRow->parts().stakeButtons[4]->isEnabled());

    shell::GameData::instance().removeSocketMessage<CM::AccountDetailResponse>();
    // The list is empty, so it decides nothing, and there is no account to compare with. Even a
    // minimum buy-in of 0 must not unlock the stake then.
    stakeRow->setNoLimitContent(list({tdr(101, 10, 0)}), std::vector<int32_t>{}, "H", 0);
    EXPECT_FALSE(stakeRow->parts().stakeButtons[0]->isEnabled()) << "no account: locked, not free";

    stakeRow->setNoLimitContent(std::nullopt, std::nullopt, "H", 0);
    EXPECT_TRUE(shownStakeButtons().empty());
    EXPECT_TRUE(stakeRow->node().activeSelf()) << "an empty row still shows";
}

TEST_F(PickersTest, StakeRowCloseTracking) {
    EXPECT_EQ(NoLimit_BootSel::closeValue(shell::BasePopup::CloseType::BackKey), "3");
    EXPECT_EQ(NoLimit_BootSel::closeValue(shell::BasePopup::CloseType::CloseButton), "1");
    EXPECT_EQ(NoLimit_BootSel::closeValue(shell::BasePopup::CloseType::OutsidePress), "2");
    // A timeout has no value to report, so the result is an empty optional.
    EXPECT_FALSE(NoLimit_BootSel::closeValue(shell::BasePopup::CloseType::Timeout));
    // The same ante is written in three ways: the short form with 4 as second argument, grouped
    // digits per point with 6, and bare digits in the variation grid.
    EXPECT_EQ(StakeButton::anteText(9999, 4), shell::ConversionUtility::getNormalizedNumber(9999, 2, 4));
    EXPECT_EQ(StakeButton::anteText(9998, 6), "9,998/pt");
    EXPECT_EQ(Variation_bootSel::anteText(9999), "9999");
}

// Bet rummy's and poker's choosers say how they were closed; teen patti's does not. Teen patti's
// and poker's report the close itself, with the stakes shown only at teen patti.
TEST_F(PickersTest, StakeRowReportsHowItClosedAtBetRummyAndPokerOnly) {
    struct Case {
        int32_t game;
        bool reportsHow;
        std::optional<std::string> closedStakes;
    };
    // In closedStakes, nullopt means that no NLBootClosed event is expected, while an empty string
    // means the event comes without stakes.
    for (const Case& c : {Case{1, false, "101,"}, Case{2, true, std::nullopt}, Case{3, true, ""}}) {
        SCOPED_TRACE(c.game);
        shell::GameData::instance().gameId = c.game;
        stakeRow->setNoLimitContent(list({tdr(101, 10, 500)}), std::vector<int32_t>{101}, "H", 0);
        // Events of the game before must go, or the close at game 1 would be counted again at game
        // 2.
        tracked.clear();
        frame();
        stakeRow->removingFromCloseButton();
        // Gives the closing a second's worth of frames to finish before the events are counted.
        for (int i = 0; i < 60; ++i)
            frame();
        // Stops on a wrong count, since the search below dereferences its result without checking
        // for the end.
        ASSERT_EQ(trackedCount("BRSelectClose"), c.reportsHow ? 1 : 0);
        if (c.reportsHow) {
            const auto& e = *std::find_if(tracked.begin(), tracked.end(),
                                          [](const auto& t) { return t.name == "BRSelectClose"; });
            EXPECT_EQ(e.st1, "BRSelect");
            EXPECT_EQ(e.value, "1");
        }
        ASSERT_EQ(trackedCount("NLBootClosed"), c.closedStakes ? 1 : 0);
        if (c.closedStakes) {
            const auto& e = *std::find_if(tracked.begin(), tracked.end(),
                                          [](const auto& t) { return t.name == "NLBootClosed"; });
            EXPECT_EQ(e.st3, *c.closedStakes);
        }
    }
}

TEST_F(PickersTest, PokerStakesShowBlindsInDigitsUpTo999AndTheShortFormAbove) {
    // Expected values are built with the shared conversion, so this test fixes where the short
    // form begins and not how it looks.
    const auto shortForm = [](int64_t v) { return shell::ConversionUtility::getNormalizedNumber(v, 2, 4); };
    // The second blind is twice the first and each side is formatted by its own size: 500 stays in
    // digits while 1,000 is shortened.
    EXPECT_EQ(StakeButton::blindsText(500), "500/" + shortForm(1000));
    EXPECT_EQ(StakeButton::blindsText(999), "999/" + shortForm(1998));
    EXPECT_EQ(StakeButton::blindsText(1000), shortForm(1000) + "/" + shortForm(2000));
    EXPECT_EQ(StakeButton::buyInText(2000, 10000), shortForm(2000) + " - " + shortForm(10000));
}

TEST_F(PickersTest, VariationsShowAsManyAsButtonsWithMarksFromBelow) {
    shell::GameData::instance().isMegaBonusEnabled = true;
    CM::NLBootResponse response;
    response.getAllTemplate.emplace();
    // Two templates more than there are buttons, to show that the surplus is left out. The ids
    // count up from 101 and fixedLimit alternates, so 101, 103 and 105 are no-limit.
    for (int i = 0; i < Variation_bootSel::kButtons + 2; ++i)
        response.getAllTemplate->push_back(tdr(101 + i, 100 * (i + 1), 0, i % 2));
    response.eligibleTemplateId = std::vector<int32_t>{101, 103};
    response.megaBonusTemplate = 102;
    variations->NLResponce(response, std::nullopt);
    const auto& p = variations->parts();
    for (int i = 0; i < Variation_bootSel::kButtons; ++i)
        EXPECT_TRUE(p.noLimitBtn[i]->node().activeSelf());
    EXPECT_TRUE(p.megaBonusStakeAnim[0]->activeSelf()) << "101 is at or below 102";
    EXPECT_TRUE(p.megaBonusStakeAnim[5]->activeSelf()) << "the mark stays on";
    EXPECT_TRUE(p.lockImg[1]->node().activeSelf());
    EXPECT_FALSE(p.lockImg[2]->node().activeSelf());
    // Just the two eligible ids come without a d, and the list ends with the sixth button.
    EXPECT_EQ(variations->variationTemplateValStr(), "101,102d,103,104d,105d,106d,");

    std::vector<int32_t> opened;
    variations->onVariationChosen = [&](int32_t tableIndex, const CM::TemplateDetailResponse& t) {
        // Packs both values into one number: template 103 at table index 0 gives 103, at index 1
        // it would give 1103.
        opened.push_back(tableIndex * 1000 + t.templateID);
    };
    p.noLimitBtn[2]->press();
    EXPECT_EQ(opened, std::vector<int32_t>{103}) << "template 103 is no-limit: table index 0";
    // Template 102 is locked, so its press goes to the lobby as not enough chips.
    p.noLimitBtn[1]->press();
    EXPECT_EQ(lobby->notEnough, 1);
}

}  // namespace
}  // namespace lobby::testing
