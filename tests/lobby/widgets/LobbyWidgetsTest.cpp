/*
 * Drives small lobby widgets through the shared fixture's lobby and checks what they show and what
 * they report back. Settings go in through GameData or the widgets' own methods; results are read
 * from node parents, texts, sprites and the lobby's list of pressed names. GameData is a single
 * shared instance, so a message a widget depends on is stored before that widget is filled.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/LobbyScene.h"
#include "lobby/widgets/Lobby_Button.h"
#include "lobby/widgets/OtherGamesImageChanger.h"
#include "lobby/widgets/PlayButton.h"
#include "lobby/widgets/PlayButtonBottomTag.h"
#include "lobby/widgets/PlayNowButtons.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/ClaimNoLimitBonusResponse.h"
#include "shell/state/GameData.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

namespace CM = CommonMessage;

class LobbyWidgetsTest : public LobbyFixture {};

TEST_F(LobbyWidgetsTest, FeatureSwitchesAreLoggedWithTheLobbysName) {
    shell::GameData::instance().isProductionServer = false;
    CM::ABFeatures features;
    features.exchangeRate = 1.0;
    lobby->onABFeatures(features);
    // Stops the test when the count is wrong, because the next line indexes the first log entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("TestLobby : onABFeatures"), std::string::npos) << logLines[0];
}

TEST_F(LobbyWidgetsTest, ProfileBarGoesBackUnderLayerOneWhereItStands) {
    engine::Node& root = LobbyScene::buildRoot(*engine_, "LobbyScene");
    const auto layers = LobbyScene::layersOf(root);
    auto& scene = root.addComponent<TestLobby>("SceneLobby", layers);
    frame();
    engine::Node* bar = layers.layer1->find("LobbyPlayerProfile");
    ASSERT_NE(bar, nullptr);
    const engine::Vec3 onScreen = bar->position();
    engine::Node& above = engine_->createRoot("PopupLayer");
    // The offset makes the bar's local position under this layer differ from its place on screen,
    // so a reset that carried over local numbers would show up in the x and y checks below.
    above.setLocalPosition({30, -50, 0});
    bar->setParent(&above, true);
    scene.resetPlayerProfilePosition();
    EXPECT_EQ(bar->parent(), layers.layer1.get());
    EXPECT_FLOAT_EQ(bar->position().x, onScreen.x);
    EXPECT_FLOAT_EQ(bar->position().y, onScreen.y);
    scene.resetPlayerProfilePosition();
    EXPECT_EQ(bar->parent(), layers.layer1.get()) << "already home: unchanged";
}

TEST_F(LobbyWidgetsTest, LobbyButtonKeepsItsNameApartFromItsLabel) {
    engine::Node& node = lobby->layers().layer3->addChild("Button");
    auto& text = node.addComponent<engine::Text>("old");
    auto& button = node.addComponent<Lobby_Button>(&text);
    // Name and label differ on purpose: if the two arguments were mixed up, one of the next two
    // checks would fail.
    button.SetName("Rummy:PLAY NOW", "PLAY NOW");
    EXPECT_EQ(button.Name, "Rummy:PLAY NOW");
    EXPECT_EQ(text.text(), "PLAY NOW");
    button.setFontStyle(40, {1, 0.5f, 0, 1});
    EXPECT_EQ(text.fontSize(), 40);
    EXPECT_FLOAT_EQ(text.color().g, 0.5f);

    // No text is passed to this button, so both calls have to get by without a label to write to.
    auto& bare = lobby->layers().layer3->addChild("Bare").addComponent<Lobby_Button>();
    bare.SetName("NO LIMIT", "NO LIMIT");
    bare.setFontStyle(30, {});
    EXPECT_EQ(bare.Name, "NO LIMIT") << "a button without a label still takes its name";
}

TEST_F(LobbyWidgetsTest, OtherGamesPictureFollowsTheSceneItIsShownIn) {
    struct Case {
        int scene;
        const char* sprite;
    };
    // Both roots are marked to survive loadScene, as the loop changes scene five times and goes on
    // using the same picture.
    lobby->node().keepAcrossScenes();
    engine::Node& holder = engine_->createRoot("OtherGames");
    holder.keepAcrossScenes();
    engine::Node& node = holder.addChild("Picture");
    auto& image = node.addComponent<engine::Image>();
    auto& changer = node.addComponent<OtherGamesImageChanger>();
    changer.RummyPokerImage = engine::Sprite{"rummyPoker", nullptr, {}};
    changer.TP_Image = engine::Sprite{"teenPatti", nullptr, {}};
    changer.ThisImage = &image;
    // The order reaches scene 4, leaves it and comes back, so the changer must swap the sprite in
    // both directions.
    for (const Case c : {Case{4, "teenPatti"}, Case{6, "rummyPoker"}, Case{5, "rummyPoker"},
                         Case{4, "teenPatti"}, Case{3, "rummyPoker"}}) {
        SCOPED_TRACE(c.scene);
        // The test needs the scene index and no content, so an empty builder is enough; a scene
        // that is registered already is left alone.
        if (!engine_->hasScene(c.scene))
            engine_->registerScene(c.scene, [](engine::Engine&) {});
        engine_->loadScene(c.scene);
        // Going off and on again after the load gives the picture a new showing in the new scene,
        // and that is when its sprite has to match.
        node.setActive(false);
        node.setActive(true);
        ASSERT_NE(image.sprite(), nullptr);
        EXPECT_EQ(image.sprite()->name, c.sprite);
    }
}

TEST_F(LobbyWidgetsTest, BottomTagActsAsTheLookItsButtonGaveIt) {
    struct Case {
        const char* name;
        bool megaBonus;
        std::vector<std::string> pressed;  // play presses after the tag's tap
        int megaClicks;
    };
    auto& game = shell::GameData::instance();
    CM::ABFeatures features;
    features.nlButtonLook = true;
    // Both messages are stored before setButtons, so they are in place when the buttons hand out
    // their looks.
    game.setSocketMessage(features);
    CM::ClaimNoLimitBonusResponse claim;
    claim.gcount = 2;
    game.setSocketMessage(claim);
    const Case cases[] = {
        {"NO LIMIT", false, {"NO LIMIT"}, 0}, {"PLAY NOW", true, {}, 1}, {"PRIVATE TABLE", false, {}, 0}};
    std::vector<PlayButtonData> records;
    // Records keep the order of the cases, which lets index i pick matching entries from cases and
    // shownButtons.
    for (const Case& c : cases) {
        PlayButtonData d;
        d.buttonName = c.name;
        d.showMegaBonusTag = c.megaBonus;
        records.push_back(d);
    }
    PlayNowButtons& strip = *lobby->playNowButtons();
    strip.setButtons(records);
    ASSERT_EQ(strip.shownButtons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Presses from the case before are dropped, so an empty expectation means that this tap
        // pressed nothing.
        lobby->pressed.clear();
        PlayButtonBottomTag* tag = strip.shownButtons()[i]->parts().bottomTagScript.get();
        ASSERT_NE(tag, nullptr);
        int megaClicks = 0;
        // Counts taps that reach the bonus callback. PLAY NOW is the one case with the bonus tag,
        // so it alone expects a count of 1.
        tag->megaBonusClick = [&megaClicks] { ++megaClicks; };
        tag->OnBtnClicked();
        EXPECT_EQ(lobby->pressed, c.pressed);
        EXPECT_EQ(megaClicks, c.megaClicks);
    }
    // The shown no-limit tag's own control reaches the same tap.
    lobby->pressed.clear();
    engine::Button* control =
        strip.shownButtons()[0]->parts().bottomTagScript->node().getComponent<engine::Button>();
    ASSERT_NE(control, nullptr);
    control->press();
    EXPECT_EQ(lobby->pressed, std::vector<std::string>{"NO LIMIT"});
}

}  // namespace
}  // namespace lobby::testing
