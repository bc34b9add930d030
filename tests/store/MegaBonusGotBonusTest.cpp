#include "store/megabonus/MegaBonusGotBonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/HeadlessAudio.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/media/AudioPlayer.h"
#include "shell/state/GameData.h"
#include "shell/widgets/ChipsFlying.h"
#include "store/StoreTemplates.h"
#include "tests/shell/popups/ShellFixture.h"

namespace store {
namespace {

// The scene's controller as the popup asks it: a lobby or not, and where its balance shows.
class SceneController : public shell::ParentController {
  public:
    SceneController(bool lobby, engine::Node* chip)
        : ParentController("SceneController"), lobby_(lobby), chip_(chip) {}
    bool isLobbyController() const override { return lobby_; }
    engine::Node* balanceChip() override { return chip_; }

  private:
    bool lobby_;
    engine::Node* chip_;
};

class MegaBonusGotBonusTest : public shell::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StoreTemplates::registerAll(assets.templates());
        loadStartupBundles();
        for (const char* clip :
             {shell::AudioPlayer::MEGA_BONUS_CHALLENGE_COMPLETED, shell::AudioPlayer::CHIPS_COLLECTION})
            audio.addClip({clip, std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1})});
        engine.find("Boot")->addComponent<shell::AudioPlayer>().setAudio(&audio);
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back({e.st1, e.st2, e.st3, e.name, e.value});
        };
    }
    void TearDown() override {
        shell::ControllerServices::instance().trackAction = {};
        ShellFixture::TearDown();
    }
    // The scene with its controller and, away from the main lobby, a balance chip at the top left.
    void enter(int sceneIndex, bool lobby) {
        scene = sceneIndex;
        engine::Node& root = engine.createRoot("Scene");
        balance = &root.addChild("BalanceChip");
        balance->setLocalPosition({-500, 300, 0});
        root.addComponent<SceneController>(lobby, balance);
        step();
    }
    MegaBonusGotBonus* popup() const {
        return dynamic_cast<MegaBonusGotBonus*>(
            shell::PrefabInstantiator::Instance().liveInstance(MegaBonusGotBonus::CLASSNAME));
    }
    shell::ChipsFlying* flyer() const {
        engine::Node* n = engine.find("PopupCanvas/Layer2/MegaBonusChipsFlying");
        return n ? n->getComponent<shell::ChipsFlying>() : nullptr;
    }
    std::vector<std::string> played() const { return backend.played(0); }

    engine::HeadlessAudio backend{clock};
    engine::Audio audio{backend};
    engine::Node* balance = nullptr;
};

// Per scene: where the popup stands, how long it stays, whether chips fly to the balance with
// their landing sound (the main lobby shows no balance to fly to), and the place its events
// report: "2" at the three tables of the challenge games, "1" anywhere else but the main lobby.
TEST_F(MegaBonusGotBonusTest, EachSceneGetsItsPlaceTimeAndChipFlight) {
    struct Case {
        const char* name;
        int scene;
        bool lobby;
        float y, seconds;
        bool flies;
        const char* place;
    };
    const Case cases[] = {{"main lobby", 3, true, -80, 10, false, "0"},
                          {"rummy lobby", 6, true, -80, 10, true, "1"},
                          {"teen patti table", 5, false, 0, 5, true, "2"},
                          {"twenty-nine lobby", 10, true, -80, 10, true, "1"},
                          {"twenty-nine table", 11, false, 0, 5, true, "1"}};
    CommonMessage::MegaBonusDetails challenge;
    challenge.gid = 3;
    challenge.targetedGCount = 5;
    challenge.currentGCount = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.scene, c.lobby);
        backend.clear();
        events.clear();
        shell::GameData::instance().setSocketMessage(challenge);
        MegaBonusGotBonus::showFor(3, 12000000);
        MegaBonusGotBonus* shown = popup();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "GMBSawPopup");
        EXPECT_EQ(events.back().value, c.place);
        shell::GameData::instance().removeSocketMessage<CommonMessage::MegaBonusDetails>();
        step();
        EXPECT_TRUE(shown->isShown());
        EXPECT_FLOAT_EQ(shown->node().localPosition().y, c.y);
        EXPECT_EQ(shown->parts().chipAmount->text(), "1.2Cr");
        EXPECT_EQ(played(), std::vector<std::string>{shell::AudioPlayer::MEGA_BONUS_CHALLENGE_COMPLETED});
        step(36);  // 0.6 s: the flight has started
        EXPECT_EQ(flyer() && flyer()->flying(), c.flies);
        step(42);  // 0.7 s more: the landing is heard
        EXPECT_EQ(played().size(), c.flies ? 2u : 1u);
        step(static_cast<int>((c.seconds - 1.3f) * 60) - 6);
        EXPECT_TRUE(shown->isShown()) << "not before its time";
        step(60);
        EXPECT_FALSE(shown->isShown());
        engine.find("Scene")->destroy();
        step();
    }
}

// The popup's events go out while a challenge is stored; the claim removes it as the popup opens.
TEST_F(MegaBonusGotBonusTest, ItsEventsNeedAStoredChallenge) {
    enter(6, true);
    MegaBonusGotBonus::showFor(2, 25000);
    EXPECT_TRUE(events.empty());
    CommonMessage::MegaBonusDetails d;
    d.gid = 2;
    d.targetedGCount = 5;
    d.currentGCount = 5;
    d.bonusAmount = 25000;
    d.gameType = "Pool";
    shell::GameData::instance().setSocketMessage(d);
    popup()->OnOkClicked();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].st1, "CollectBonusPopup");
    EXPECT_EQ(events[0].st2, "2_Pool_0_5_25000");
    EXPECT_EQ(events[0].st3, "0_0");
    EXPECT_EQ(events[0].name, "GMBTappedPopupOkay");
    EXPECT_EQ(events[0].value, "1");
    EXPECT_EQ(popup()->headerText(), "Rummy Mega Bonus");
}

}  // namespace
}  // namespace store
