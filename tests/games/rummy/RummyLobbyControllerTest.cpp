// The rummy lobby's choices that need no scene: which play buttons the server's items and the
// feature switches make, and how a new boot list is merged into the stored one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/rummy/lobby/RummyLobbyController.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

namespace CM = CommonMessage;

class RummyLobbyControllerTest : public RummyFixture {};

std::vector<std::string> names(const std::vector<lobby::PlayButtonData>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons)
        out.push_back(b.buttonName);
    return out;
}

// fixedLimit tells the kinds of template apart here: kBetRummyLimit marks bet rummy, and the tests
// use 2 for a plain one.
CM::TemplateDetailResponse stake(int32_t id, int32_t fixedLimit) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.fixedLimit = fixedLimit;
    return t;
}

// emplace() engages the optional even for an empty list, so ids() can call value() on any response
// made here.
CM::NLBootResponse boots(std::vector<CM::TemplateDetailResponse> list, bool betRummy) {
    CM::NLBootResponse r;
    r.gameId = 2;
    r.IsBetRummy = betRummy;
    r.getAllTemplate.emplace(list.begin(), list.end());
    return r;
}

std::vector<int32_t> ids(const CM::NLBootResponse& r) {
    std::vector<int32_t> out;
    for (const auto& t : r.getAllTemplate.value())
        out.push_back(t->templateID);
    return out;
}

TEST_F(RummyLobbyControllerTest, ItemsBecomeButtonsInTheServersOrderAsTheFeatureSwitchesAllow) {
    const std::string playNow = RummyLobbyController::BTN_PLAY_NOW, bet = RummyLobbyController::BTN_BET_RUMMY,
                      help = RummyLobbyController::BTN_HOW_TO_PLAY,
                      deals = RummyLobbyController::BTN_DEALS_RUMMY;
    // features says whether a switch record is stored at all; without one the other two flags are
    // not used, and both games count as off.
    struct Case {
        const char* what;
        bool features, extremeStake, dealsRummy;
        std::vector<int32_t> items;
        std::vector<std::string> buttons;
    };
    // Item 4 makes deals rummy, 2 bet rummy, 3 the help button and 1 play now. The buttons follow
    // the order of the items, so {4, 2, 3, 1} gives deals, bet, help, play now. Help and play now
    // appear even without switches.
    const std::vector<Case> cases = {
        {"no feature switches yet: no bet or deals rummy", false, true, true, {4, 2, 3, 1}, {help, playNow}},
        {"both switched on, in the server's order",
         true,
         true,
         true,
         {4, 2, 3, 1},
         {deals, bet, help, playNow}},
        {"bet rummy off", true, false, true, {1, 2, 4}, {playNow, deals}},
        {"knock-out and unknown ids make none", true, true, true, {5, 1, 9, 0}, {playNow}},
    };
    for (const auto& c : cases) {
        // The game data is shared, so the previous case's switches are cleared before this one
        // stores its own or none.
        shell::GameData::instance().clearAllSocketMessages();
        if (c.features) {
            auto f = std::make_shared<CM::ABFeatures>();
            f->isExtreamStake = c.extremeStake;
            f->dealsRummyEnable = c.dealsRummy;
            shell::GameData::instance().setSocketMessage(f);
        }
        EXPECT_EQ(names(RummyLobbyController::buttonsFor(c.items)), c.buttons) << c.what;
    }
}

TEST_F(RummyLobbyControllerTest, PlayNowCarriesTheStoredBootsAndOnlyRummysMegaBonusTagsItsItem) {
    auto& game = shell::GameData::instance();
    game.setSocketMessage(std::make_shared<CM::NLBootResponse>(boots({stake(41, 2), stake(42, 2)}, false)));
    auto mega = std::make_shared<CM::MegaBonusDetails>();
    // Matches item 1 of game 2, the id boots() also uses; item 3 below therefore stays without a
    // tag.
    mega->lobbyId = 1;
    mega->gid = 2;
    game.setSocketMessage(mega);
    // Kept to be put back at the end, as the flag lives in shared game data.
    const bool wasEnabled = game.isMegaBonusEnabled;
    game.isMegaBonusEnabled = true;
    auto buttons = RummyLobbyController::buttonsFor({1, 3});
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(buttons[0].playStakes.size(), 2u);
    EXPECT_EQ(buttons[0].playStakes[1].templateID, 42);
    EXPECT_TRUE(buttons[0].showMegaBonusTag);
    EXPECT_FALSE(buttons[1].showMegaBonusTag);
    // Changed through the pointer and not stored again: the check relies on the game data holding
    // this same object.
    mega->gid = 1;  // another game's challenge
    EXPECT_FALSE(RummyLobbyController::buttonsFor({1})[0].showMegaBonusTag);
    game.isMegaBonusEnabled = wasEnabled;
}

TEST_F(RummyLobbyControllerTest, TheFirstBootListStaysAndOnlyItsBetRummyTemplatesAreReplaced) {
    constexpr int32_t kBet = RummyLobbyController::kBetRummyLimit;
    struct Case {
        const char* what;
        std::vector<CM::TemplateDetailResponse> stored;  // empty: nothing stored
        CM::NLBootResponse incoming;
        std::vector<int32_t> kept;
    };
    // Stored {1, 7 bet} with an incoming bet list {9} loses 7 and gains 9, giving {1, 9}. Stored
    // {7 bet, 1} with a plain list {5} loses 7 and ignores 5, giving {1}.
    const std::vector<Case> cases = {
        {"nothing stored: the new list", {}, boots({stake(1, 2), stake(2, 2)}, false), {1, 2}},
        {"a second plain list leaves the first", {stake(1, 2)}, boots({stake(5, 2)}, false), {1}},
        {"bet-rummy templates are appended",
         {stake(1, 2)},
         boots({stake(7, kBet), stake(8, kBet)}, true),
         {1, 7, 8}},
        {"older bet-rummy templates go first",
         {stake(1, 2), stake(7, kBet)},
         boots({stake(9, kBet)}, true),
         {1, 9}},
        {"a plain list drops them", {stake(7, kBet), stake(1, 2)}, boots({stake(5, 2)}, false), {1}},
    };
    for (const auto& c : cases) {
        // Stays null for the first case, which is how merged() is told that nothing is stored.
        std::shared_ptr<CM::NLBootResponse> stored;
        if (!c.stored.empty())
            stored = std::make_shared<CM::NLBootResponse>(boots(c.stored, false));
        const auto result = RummyLobbyController::merged(stored, c.incoming);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(ids(*result), c.kept) << c.what;
        // The pointers are compared, not the contents: the merge edits the stored record in place,
        // so other holders of it see the change.
        if (stored) {
            EXPECT_EQ(result, stored) << c.what << ": the stored record is the one kept";
        }
    }
}

}  // namespace
}  // namespace rummy
