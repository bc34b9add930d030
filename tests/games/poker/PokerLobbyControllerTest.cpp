// The poker lobby's choices that need no scene: the play buttons for the server's items, the
// stake a table index and template id stand for, and the open and closed stakes of a refusal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/poker/PokerGameData.h"
#include "games/poker/lobby/PokerLobbyController.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/state/GameData.h"

namespace poker {
namespace {

namespace CM = CommonMessage;

// Both state holders are process-wide singletons, so whatever one test stores would still be there
// for the next. The fixture clears them before a test and, through TearDown, after it too, so that
// later suites in the same program start empty.
class PokerLobbyControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::GameData::instance().clearAllSocketMessages();
        // The flag is a plain field beside the stored messages and is put back by hand, because
        // the mega bonus test turns it on.
        shell::GameData::instance().isMegaBonusEnabled = false;
        PokerGameData::Instance().reset();
    }
    void TearDown() override { SetUp(); }
};

CM::TemplateDetailResponse stake(int32_t id, int32_t minBuyin, int32_t fixedLimit = 0, bool premium = false) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.minBuyin = minBuyin;
    t.fixedLimit = fixedLimit;
    t.permium = premium;
    return t;
}

// Files the list under gameId 3, the same number the mega bonus test uses as the gid that matches
// poker.
void storeBoots(std::vector<CM::TemplateDetailResponse> list) {
    CM::NLBootResponse r;
    r.gameId = 3;
    r.getAllTemplate.emplace(list.begin(), list.end());
    shell::GameData::instance().setSocketMessage(r);
}

TEST_F(PokerLobbyControllerTest,
       ItemsBecomeTheTwoPokerButtonsInTheServersOrderAndOnlyPokersMegaBonusTagsOne) {
    // Item 7 has no poker button and is skipped, so three items give two buttons: 2 becomes HIGH
    // STAKES and 1 PLAY NOW, in the order given.
    auto buttons = PokerLobbyController::buttonsFor({2, 7, 1});
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].buttonName, "Poker:HIGH STAKES");
    EXPECT_EQ(buttons[1].buttonName, "Poker:PLAY NOW");
    EXPECT_FALSE(buttons[0].showMegaBonusTag);

    auto& game = shell::GameData::instance();
    game.isMegaBonusEnabled = true;
    CM::MegaBonusDetails mega;
    mega.lobbyId = 2;
    mega.gid = 3;
    game.setSocketMessage(mega);
    buttons = PokerLobbyController::buttonsFor({1, 2});
    EXPECT_FALSE(buttons[0].showMegaBonusTag);
    EXPECT_TRUE(buttons[1].showMegaBonusTag);
    // The feature stays on and lobbyId is still 2, so the gid alone takes the tag away.
    mega.gid = 1;
    game.setSocketMessage(mega);
    EXPECT_FALSE(PokerLobbyController::buttonsFor({2})[0].showMegaBonusTag) << "teen patti's challenge";
}

TEST_F(PokerLobbyControllerTest, TheStakeComesFromTheBootListForHighStakesAndTheTemplateListOtherwise) {
    EXPECT_FALSE(PokerLobbyController::getTemplateDetail(0, false, false, 0)) << "nothing stored";
    // High stakes with no boot list stored also gives an empty result.
    EXPECT_FALSE(PokerLobbyController::getTemplateDetail(1, false, true, 51));

    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    // Template 5 comes first but is premium, and both 6 and 7 qualify, so a wanted 6 proves the
    // premium filter and the first match together.
    all.getAllTemplate->push_back(stake(5, 100, 0, true));
    all.getAllTemplate->push_back(stake(6, 200, 0, false));
    all.getAllTemplate->push_back(stake(7, 300, 0, false));
    shell::GameData::instance().setSocketMessage(all);
    storeBoots({stake(51, 2000), stake(52, 20000)});

    struct Case {
        int32_t tableType;
        bool highStakes;
        int32_t templateId;
        int32_t wanted;  // 0: none
    } cases[] = {
        {0, false, 0, 6},   // the first non-premium template of the play-now limit
        {0, false, 52, 6},  // the id does not count off high stakes
        {1, false, 0, 0},   // no template of that limit
        {1, true, 52, 52},  // the chosen stake
        {1, true, 6, 0},    // the template list does not count for high stakes
    };
    for (const auto& c : cases) {
        const auto t =
            PokerLobbyController::getTemplateDetail(c.tableType, false, c.highStakes, c.templateId);
        // Zero can stand for an empty result because no stake here has the id 0.
        EXPECT_EQ(t ? t->templateID : 0, c.wanted)
            << c.tableType << " " << c.highStakes << " " << c.templateId;
    }
}

TEST_F(PokerLobbyControllerTest, ARefusedStakeListsOnlyStakesBelowTheChipsAsOpen) {
    storeBoots({stake(51, 2000), stake(52, 5000), stake(53, 9000)});
    // With 5000 chips, 2000 is below and open, while 5000 and 9000 are not below and closed.
    EXPECT_EQ(PokerLobbyController::stakeSplit(5000), "open:51:close:52:53:")
        << "a stake equal to the chips counts as closed here";
    EXPECT_EQ(PokerLobbyController::stakeSplit(0), "open:close:51:52:53:");
    shell::GameData::instance().clearAllSocketMessages();
    // Without a boot list both labels are still written, with no ids after them.
    EXPECT_EQ(PokerLobbyController::stakeSplit(5000), "open:close:");
}

}  // namespace
}  // namespace poker
