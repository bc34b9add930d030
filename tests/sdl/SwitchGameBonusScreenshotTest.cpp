/*
 * Drives two game-switch popups through their roles and checks them twice: by the values their
 * parts hold, and by how many pixels of a rendered shot carry a known colour. The fixture prepares
 * templates, bundles, roles and the current game before each test, and clears the tracking
 * callback and the roles afterwards. A test fills a role, shows it, fetches the live popup from
 * the prefab instantiator and only then takes the shot.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/roles/WidgetRoles.h"
#include "shell/state/GameData.h"
#include "store/StoreTemplates.h"
#include "store/switchbonus/SwitchGameBonusPopup.h"
#include "store/switchbonus/SwitchGameBonusRole.h"
#include "store/switchbonus/SwitchGameGotBonusPopup.h"
#include "tests/sdl/PopupShot.h"
#include "tests/sdl/ShotPixels.h"
#include "tests/shell/popups/ShellFixture.h"

namespace {

using shotpixels::Rgb;

// The channel differences must sum to less than 10: against {237, 189, 51}, {240, 192, 54} differs
// by 9 and counts, {241, 192, 54} differs by 10 and does not.
int count(const engine::Texture& t, Rgb colour) {
    return shotpixels::countNear(t, colour, 10);
}

class SwitchGameBonusScreenshot : public shell::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // SDL reads this when its video starts, so it is set before any window opens; the 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        store::StoreTemplates::registerAll(assets.templates());
        loadStartupBundles();
        store::SwitchGameBonusRole::install();
        // The credit test depends on this id: its header comes out as the poker one from here, not
        // from the name given to setData.
        shell::GameData::instance().gameId = 3;
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            events.push_back({e.st1, e.st2, e.st3, e.name, e.value});
        };
    }
    void TearDown() override {
        // The callback captures this fixture while the services singleton outlives it, so it must
        // be dropped before the fixture goes.
        shell::ControllerServices::instance().trackAction = {};
        shell::WidgetRoles::reset();
        ShellFixture::TearDown();
    }
    // The role is only an interface, so the concrete popup is looked up by class name after
    // showing. The result is null if none is live or it has another type; callers assert on that
    // before using it.
    store::SwitchGameBonusPopup* show(const shell::SwitchTableDetailCommon& offer) {
        shell::SwitchGameBonusPopup& role = *shell::WidgetRoles::instance().switchGameBonusPopup;
        role.SetData(offer);
        role.showPopup(5);
        return dynamic_cast<store::SwitchGameBonusPopup*>(
            shell::PrefabInstantiator::Instance().liveInstance(store::SwitchGameBonusPopup::CLASSNAME));
    }
    engine::Texture shoot(const char* name) {
        return popupshot::shoot(
            engine, [this] { step(30); }, name);
    }
};

}  // namespace

// A bonus of 12,000,000: the taller frame, the bonus in the short form with its chip, the game
// and its boot with the boot's chip, and the poker colour on the game icon.
TEST_F(SwitchGameBonusScreenshot, ABonusOfferShowsTheBonusGameAndBoot) {
    store::SwitchGameBonusPopup* popup = show({7, "", "Texas Hold'em", 12000000, 3, 31, 500, false});
    ASSERT_NE(popup, nullptr);
    const engine::Texture shot = shoot("switchbonus-bonus.png");
    EXPECT_TRUE(popup->isBonusGiven());
    EXPECT_EQ(popup->popupSize().y, 550);
    // One crore is 10,000,000, so 12,000,000 reads as 1.2Cr.
    EXPECT_EQ(popup->parts().bonusText->text(), "1.2Cr");
    EXPECT_EQ(popup->parts().withBonus.gameTypeText->text(), "Texas Hold'em");
    EXPECT_EQ(popup->parts().withBonus.chipAmountText->text(), "500");
    // The threshold is 2,592 pixels, the area of two 36-pixel squares, compared with the total
    // over the whole shot.
    EXPECT_GT(count(shot, {237, 189, 51}), 2 * 36 * 36) << "the bonus chip and the boot chip";
    EXPECT_GT(count(shot, {26, 140, 89}), 4000) << "the poker icon";
}

// No bonus and no boot: the shorter frame, no chips at all, the game only on the no-boot line.
TEST_F(SwitchGameBonusScreenshot, AnOfferWithoutBonusOrBootShowsOnlyTheGame) {
    store::SwitchGameBonusPopup* popup = show({7, "", "Points Rummy", 0, 2, 31, 0, false});
    ASSERT_NE(popup, nullptr);
    const engine::Texture shot = shoot("switchbonus-plain.png");
    EXPECT_FALSE(popup->isBonusGiven());
    EXPECT_EQ(popup->popupSize().y, 480);
    EXPECT_EQ(popup->parts().withoutBonus.gameTypeText->text(), "");
    EXPECT_EQ(popup->parts().gameTypeWithoutBoot->text(), "Points Rummy");
    EXPECT_LT(count(shot, {237, 189, 51}), 20) << "no chip shown";
}

// The credit at the poker table: the poker header over the chip and the chips added in yellow,
// whatever game the message names; closing it reports the credit.
TEST_F(SwitchGameBonusScreenshot, TheCreditShowsTheCurrentGamesHeaderAndTheChips) {
    shell::SwitchGameGotBonusPopup& role = *shell::WidgetRoles::instance().switchGameGotBonusPopup;
    role.setData(12000000, "ignored");
    role.showPopup(5);
    auto* popup = dynamic_cast<store::SwitchGameGotBonusPopup*>(
        shell::PrefabInstantiator::Instance().liveInstance(store::SwitchGameGotBonusPopup::CLASSNAME));
    ASSERT_NE(popup, nullptr);
    const engine::Texture shot = shoot("switchbonus-credit.png");
    EXPECT_EQ(popup->headerText(), "Poker Bonus");
    EXPECT_EQ(popup->parts().chipAmount->text(), "1.2Cr");
    EXPECT_GT(count(shot, {237, 189, 51}), 4000) << "the chip";
    // The wider tolerance of 40 also takes in shades such as {245, 225, 14}, which differs by 30.
    EXPECT_GT(shotpixels::countNear(shot, {255, 235, 4}, 40), 200) << "the chips added in yellow";
    step(300);  // the automatic close
    EXPECT_FALSE(popup->isShown());
    // Stops the test here when nothing was reported, since back() needs a non-empty container.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "SwitchBonusCollected");
    EXPECT_EQ(events.back().st1, "SwitchPopUp");
}
