// The lobby a table sends a booted-out player to: the table's open switch offer comes back in
// the lobby's form.

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "lobby/popups/SwithLobbyPopupScript.h"
#include "shell/popups/PopupLayer.h"
#include "shell/state/NameConstants.h"
#include "shell/util/GamePlayUtils.h"
#include "tests/lobby/widgets/LobbyFixture.h"

namespace lobby::testing {
namespace {

using LobbyBootOutTest = LobbyFixture;

TEST_F(LobbyBootOutTest, OnlyABootOutWithTheTablesOfferOpenBringsTheOfferBackInTheLobby) {
    shell::PopupLayer::create(*engine_);
    frame();
    struct Case {
        bool bootOut, offerOpen, shown;
    };
    // The popup stays once open, so the case that opens it comes last.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.bootOut) + std::to_string(c.offerOpen));
        lobby->onSceneLoad({{shell::NameConstants::PREV_SCENE_INDEX, std::any(int16_t{5})},
                            {shell::NameConstants::BOOT_OUT, std::any(c.bootOut)},
                            {shell::NameConstants::SWITCH_OFFER_OPEN, std::any(c.offerOpen)}});
        frame();
        EXPECT_EQ(lobby->isSwitchLobbyShown(), c.shown);
        engine::Node* popup = shell::PopupLayer::Instance()->layer(2)->find(SwithLobbyPopupScript::kNodeName);
        EXPECT_EQ(popup && popup->activeSelf(), c.shown);
    }
}

// Without the network a tap on an option still starts the switch: the loading overlay shows and
// the popup closes.
TEST_F(LobbyBootOutTest, OfflineAnOptionsTapShowsTheOverlayAndClosesThePopup) {
    shell::PopupLayer& layers = shell::PopupLayer::create(*engine_);
    frame();
    SwithLobbyPopupScript& popup = SwithLobbyPopupScript::on(*layers.layer(2));
    popup.showPopup(0);
    popup.methSwitchPopRes(0, 2, "Target 22", 0, 0);
    frame();
    shell::GamePlayUtils::instance().setNetConnected(false);
    popup.btnClicked(0);
    run(1.0f);
    EXPECT_TRUE(layers.switchGameObj()->activeSelf()) << "the overlay";
    EXPECT_FALSE(popup.node().activeInHierarchy()) << "the popup closed";
    shell::GamePlayUtils::instance().setNetConnected(true);
}

}  // namespace
}  // namespace lobby::testing
