// The rummy lobby on the scene machine: a game switch into rummy moves
// on to the table, the boot list of another game changes nothing, and PLAY NOW's table type
// follows the stake switches.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/ShellRummyPort.h"
#include "games/rummy/lobby/RummyLobbyController.h"
#include "lobby/LobbyScene.h"
#include "messages/common/CommonMessage.h"
#include "shell/state/NameConstants.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/shell/controller/ControllerFixture.h"

namespace rummy {
namespace {

namespace CM = CommonMessage;
using LS = shell::LocalStorageUtility;

class RummyLobbySceneTest : public shell::testing::ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine->unregisterScene(6);
        engine->registerScene(6, [](engine::Engine& e) {
            lobby::LobbyScene::build<RummyLobbyController>(e, RummyLobbyController::kRootName);
        });
        RummyGameUtils::Instance().setPort(&port);
    }
    void TearDown() override {
        RummyGameUtils::Instance().setPort(nullptr);
        auto& game = shell::GameData::instance();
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
    void enterLobby() {
        showScene(3);
        sent.clear();
        sentClasses.clear();
        shell::BaseController::SwitchScene(6);
        settle();
    }
    static CM::NLBootResponse boots(int32_t gameId) {
        CM::NLBootResponse r;
        r.gameId = gameId;
        CM::TemplateDetailResponse t;
        t.templateID = 41;
        t.fixedLimit = 2;
        t.maxPlayer = 5;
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
    lobby->handleNLBootRes(boots(1));
    settle();
    EXPECT_EQ(base->currSceneIndex(), 6) << "another game's list is not the one";
    EXPECT_FALSE(shell::GameData::instance().getSocketMessage<CM::NLBootResponse>());
    lobby->handleNLBootRes(boots(2));
    settle();
    EXPECT_EQ(base->currSceneIndex(), 7);
}

TEST_F(RummyLobbySceneTest, PlayNowsTableTypeFollowsTheStakeSwitches) {
    struct Case {
        bool variableBoot, mergeStake;
        int32_t tableType;
    };
    for (const Case c :
         {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        features(c.variableBoot, c.mergeStake);
        enterLobby();
        RummyLobbyController* lobby = RummyLobbyController::Instance();
        ASSERT_NE(lobby, nullptr);
        lobby->playNowButtonClicked(RummyLobbyController::BTN_PLAY_NOW);
        settle();
        EXPECT_EQ(LS::getIntValue(shell::NameConstants::TABLE_TYPE), c.tableType)
            << "variable boots " << c.variableBoot << ", merged stakes " << c.mergeStake;
    }
}

}  // namespace
}  // namespace rummy
