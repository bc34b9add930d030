// The native side's request for the audio consent, handed to the current lobby: the lobby's
// show limits decide, and the consent popup opens over it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Node.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/PlatformTemplates.h"
#include "platform/ads/ZaprInformationPopup.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/lobby/widgets/LobbyFixture.h"
#include "tests/shell/popups/ShellFixture.h"

namespace lobby::testing {
namespace {

class LobbyConsentTest : public shell::ShellFixture {
  protected:
    void registerTemplates() override { platform::PlatformTemplates::registerAll(assets.templates()); }
    void SetUp() override {
        ShellFixture::SetUp();
        loadStartupBundles();
        platform::PlatformHooks::instance().reset();
        shell::LobbyPopupRoles::install(std::make_unique<RecordingRoles>());
        engine::Node& root = engine.createRoot("Lobby");
        lobby = &root.addComponent<TestLobby>(
            "TestLobby", LobbyParentController::Layers{&root.addChild("layer1"), &root.addChild("layer2"),
                                                       &root.addChild("layer3")});
        step();
    }
    void TearDown() override {
        platform::PlatformHooks::instance().reset();
        shell::LobbyPopupRoles::install(nullptr);
        ShellFixture::TearDown();
    }
    TestLobby* lobby = nullptr;
};

TEST_F(LobbyConsentTest, TheNativeRequestOpensTheConsentPopupUntilTheLimit) {
    scene = 6;
    const auto& ask = platform::PlatformHooks::instance().showZaprCustomPopup;
    ASSERT_TRUE(ask) << "the lobby takes the native side's request";
    ask();
    step(30);
    engine::Node* popup = layer->layer1()->find("ZaprPermissionPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue("ZAPR_COUNT"), 1);
    // Shown as often as allowed: the next request within the cool-off shows nothing.
    popup->getComponent<platform::ZaprInformationPopup>()->noClicked();
    step(60);
    ask();
    step(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue("ZAPR_COUNT"), 1);
}

}  // namespace
}  // namespace lobby::testing
