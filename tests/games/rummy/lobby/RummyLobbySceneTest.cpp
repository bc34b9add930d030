// The rummy lobby on the scene machine: a game switch into rummy moves
// on to the table, the boot list of another game changes nothing, PLAY NOW's table type
// follows the stake switches, and a tournament's player list kept from the table opens the
// player's own end popup.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>

#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/ShellRummyPort.h"
#include "games/rummy/lobby/RummyLobbyController.h"
#include "games/rummy/messages/RummyMessage/TournamentRequest.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerDet.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "games/rummy/views/DealsRummyTournamentLostPopup.h"
#include "games/rummy/views/DealsRummyTournamentResultPopup.h"
#include "lobby/LobbyScene.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/CurrentTableInfo.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/NameConstants.h"
#include "shell/state/UserData.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/controller/ControllerFixture.h"

namespace rummy {
namespace {

namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;

// Each test runs the scene machine with scene 6 rebuilt around RummyLobbyController. The usual
// order is features() to store the switches, any GameData or RummyGameData flags, then
// enterLobby(), because what the lobby does on entry depends on what was stored before it.
class RummyLobbySceneTest : public shell::testing::ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Scene 6 is taken out first and registered again, so that SwitchScene(6) builds the lobby
        // with the rummy controller whatever the base fixture put there.
        engine->unregisterScene(6);
        engine->registerScene(6, [](engine::Engine& e) {
            lobby::LobbyScene::build<RummyLobbyController>(e, RummyLobbyController::kRootName);
        });
        // The singleton gets a raw pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        RummyGameUtils::Instance().setPort(&port);
    }
    void TearDown() override {
        RummyGameUtils::Instance().setPort(nullptr);
        auto& game = shell::GameData::instance();
        // GameData is a singleton that outlives the test. A switch flag left set here would send
        // the next test's lobby straight on to the table.
        game.isSwitchGame = false;
        game.isMegaBonus = false;
        ControllerFixture::TearDown();
    }
    void features(bool variableBoot, bool mergeStake) {
        auto f = std::make_shared<CM::ABFeatures>();
        f->nlVariableBoot = variableBoot;
        f->isMergeStake = mergeStake;
        f->defaultOption = 5;
        shell::GameData::instance().setSocketMessage(f);
    }
    // Starts from scene 3 so that scene 6 is really entered, also when a test calls this several
    // times. The logs are cleared between the two scenes, which leaves only messages sent from the
    // switch into the lobby onwards.
    void enterLobby() {
        showScene(3);
        sent.clear();
        sentClasses.clear();
        shell::BaseController::SwitchScene(6);
        settle();
    }
    // A boot list with a single template. Two lists made here differ only in gameId, so a test
    // that passes 1 and then 2 shows that the id alone decides.
    static CM::NLBootResponse boots(int32_t gameId) {
        CM::NLBootResponse r;
        r.gameId = gameId;
        CM::TemplateDetailResponse t;
        t.templateID = 41;
        t.fixedLimit = 2;
        t.maxPlayer = 5;
        // The template list is optional and has to be created before anything can be pushed into
        // it.
        r.getAllTemplate.emplace();
        r.getAllTemplate->push_back(t);
        return r;
    }

    ShellRummyPort port;
};

TEST_F(RummyLobbySceneTest, ASwitchIntoRummyWithoutMultiStakeBootsGoesStraightToTheTable) {
    features(false, false);
    shell::GameData::instance().isSwitchGame = true;
    enterLobby();
    // enterLobby settled once on the way into scene 6; this second settle leaves room for the move
    // to scene 7 that the lobby starts itself.
    settle();
    EXPECT_EQ(base->currSceneIndex(), 7);
}

TEST_F(RummyLobbySceneTest, ASwitchWaitingForItsBootListMovesOnOnlyWithRummysList) {
    features(true, true);
    shell::GameData::instance().isMegaBonus = true;
    enterLobby();
    ASSERT_EQ(base->currSceneIndex(), 6) << "waits for the boot list it asked for";
    RummyLobbyController* lobby = RummyLobbyController::Instance();
    ASSERT_NE(lobby, nullptr);
    // A list for game 1 must neither move the scene on nor be kept in GameData, where it could
    // later be taken for the awaited one.
    lobby->handleNLBootRes(boots(1));
    settle();
    EXPECT_EQ(base->currSceneIndex(), 6) << "another game's list is not the one";
    EXPECT_FALSE(shell::GameData::instance().getSocketMessage<CM::NLBootResponse>());
    lobby->handleNLBootRes(boots(2));
    settle();
    EXPECT_EQ(base->currSceneIndex(), 7);
}

TEST_F(RummyLobbySceneTest, PlayNowsTableTypeFollowsTheStakeSwitches) {
    // Only both switches together give table type 2; either one alone still gives 1, as with none.
    struct Case {
        bool variableBoot, mergeStake;
        int32_t tableType;
    };
    for (const Case c :
         {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        features(c.variableBoot, c.mergeStake);
        enterLobby();
        // Fetched again in each round and after enterLobby, since the lobby scene has just been
        // entered anew and a pointer from the round before may no longer be valid.
        RummyLobbyController* lobby = RummyLobbyController::Instance();
        ASSERT_NE(lobby, nullptr);
        lobby->playNowButtonClicked(RummyLobbyController::BTN_PLAY_NOW);
        settle();
        EXPECT_EQ(LS::getIntValue(shell::NameConstants::TABLE_TYPE), c.tableType)
            << "variable boots " << c.variableBoot << ", merged stakes " << c.mergeStake;
    }
}

// Back in the lobby from a deals table joined from the list, the list is asked for again,
// addressed to the receiver the stored current-table record names (not to its table).
TEST_F(RummyLobbySceneTest, BackFromADealsTableTheListIsAskedForOfTheCurrentTablesReceiver) {
    features(false, false);
    // The stored table type and the flags below describe a player coming back from a deals table.
    // They must be in place before enterLobby, since the request is expected from the entry
    // itself.
    LS::storeLocally(shell::NameConstants::TABLE_TYPE,
                     static_cast<int32_t>(RummyGameData::RummyGameTableType::DEALS_RUMMY));
    RummyGameData& data = RummyGameData::Instance();
    data.isExitFromGame = true;
    data.isReturningFromGame = true;
    data.isHelpOpenedFromTournament = true;
    auto current = std::make_shared<CM::CurrentTableInfo>();
    // The two ids differ on purpose: a request addressed with the table's 500 would fail the
    // search for 900 below.
    current->receiverID = 900;
    current->tableId = 500;
    shell::GameData::instance().setSocketMessage(current);
    enterLobby();
    // sentClasses and sent are filled in step, so the position of the class id in one is the
    // position of the message text in the other. The assertion comes before the indexing because a
    // missing request would give an index past the end.
    const auto at =
        std::find(sentClasses.begin(), sentClasses.end(), RummyMessage::TournamentRequest::CLASS_ID);
    ASSERT_NE(at, sentClasses.end());
    const std::string& request = sent[static_cast<std::size_t>(at - sentClasses.begin())];
    EXPECT_NE(request.find(R"("receiverID":900)"), std::string::npos) << request;
    // Entering the lobby also uses up this flag, so a later entry does not start from it again.
    EXPECT_FALSE(data.isHelpOpenedFromTournament);
}

// Only the player's own entries (player 77) open an end popup; a prize place opens the result
// popup, any other the lost popup with its place.
TEST_F(RummyLobbySceneTest, AKeptTournamentListOpensOnlyThePlayersOwnEndPopup) {
    // Status 1 marks a prize place, and it is the status that picks the popup, not the rank:
    // player 77 with rank 2 and status 1 gets the result popup, with rank 4 and status 0 the lost
    // popup.
    struct Entry {
        int64_t player;
        int32_t rank, status;
    };
    struct Case {
        std::vector<Entry> entries;
        bool won, lost;
        const char* lostText;
    };
    const Case cases[] = {
        {{{90, 2, 0}, {77, 1, 1}}, true, false, ""},
        {{{90, 1, 1}, {77, 4, 0}}, false, true, "You've finished in 4th place."},
        {{{77, 7, 0}}, false, true, "You've finished in  place."},
        {{{90, 2, 0}, {91, 1, 1}}, false, false, ""},
    };
    // The popup layer and the player id are set up once before the loop and shared by the cases,
    // which is why each case has to close its popups at the end.
    shell::PopupLayer::create(*engine);
    shell::UserData::instance().playerID = 77;
    features(false, false);
    for (const Case& c : cases) {
        auto list = std::make_shared<RummyMessage::TrnPlayerList>();
        list->playerList.emplace();
        for (const Entry& e : c.entries) {
            RummyMessage::TrnPlayerDet d;
            d.trnPlayer = e.player;
            d.rank = e.rank;
            d.status = e.status;
            // Only prize places carry chips, to keep the record consistent with its status.
            d.chipsWon = e.status == 1 ? 5000 : 0;
            list->playerList->push_back(d);
        }
        shell::GameData::instance().setSocketMessage(list);
        enterLobby();
        engine::Node* layer = shell::PopupLayer::Instance()->layer(1);
        ASSERT_NE(layer, nullptr);
        const engine::Node* won = layer->find(DealsRummyTournamentResultPopup::kNodeName);
        const engine::Node* lost = layer->find(DealsRummyTournamentLostPopup::kNodeName);
        // A popup that was never created and one that exists but is inactive both count as closed,
        // hence the null check before activeSelf().
        EXPECT_EQ(won && won->activeSelf(), c.won) << c.entries.size() << " entries, " << c.lostText;
        EXPECT_EQ(lost && lost->activeSelf(), c.lost) << c.lostText;
        if (c.lost) {
            const auto* popup = lost->getComponent<DealsRummyTournamentLostPopup>();
            // In both losing cases the player's own entry is the last one, so back() gives the
            // expected rank, for example 4 from the entries of 90 and 77.
            EXPECT_EQ(popup->rank(), c.entries.back().rank);
            ASSERT_NE(popup->infoText(), nullptr);
            EXPECT_EQ(popup->infoText()->text(), c.lostText);
        }
        // Checked in every case, also the one without player 77: the list is dropped even when it
        // opens no popup.
        EXPECT_FALSE(shell::GameData::instance().getSocketMessage<RummyMessage::TrnPlayerList>())
            << "the list is shown once";
        // The next case starts with both closed.
        for (const engine::Node* n : {won, lost})
            if (auto* popup = n ? n->getComponent<DealsRummyEndPopup>() : nullptr)
                popup->HidePopupWithoutAnim();
    }
}

}  // namespace
}  // namespace rummy
