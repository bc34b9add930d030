/*
 * Builds the reward popup and tracks how it is left. build lays out the widgets, attaches the
 * component and connects the buttons; setReward then fills in the chips and picks the button to
 * show. Clicking okay and closing the popup each send a tracking record named after the lobby of
 * the current scene.
 */
#include "platform/ads/AwesomeVideoAdsPopup.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/VideoAdHandler.h"
#include "platform/tracking/TrackingUtility.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"

namespace platform {

namespace {
std::string currentLobby() {
    // With the hook empty, lobbyName gets -1 in place of a scene index.
    const auto& scene = PlatformHooks::instance().currentSceneIndex;
    return VideoAdHandler::lobbyName(scene ? scene() : -1);
}
}  // namespace

void AwesomeVideoAdsPopup::build(engine::Node& root) {
    using shell::WidgetBuilder;
    Parts parts;
    WidgetBuilder::text(root, "Title", {0, 120}, {700, 60}, 44, "Awesome!");
    parts.chipAmount = &WidgetBuilder::text(root, "ChipAmount", {0, 20}, {600, 80}, 56);
    engine::Button& okay = WidgetBuilder::button(root, "OkayButton", {0, -130}, {260, 80}, "Okay");
    // Sits at the same position as the okay button, so only one of the two may be active;
    // setReward sees to that.
    engine::Button& another =
        WidgetBuilder::button(root, "VideoAdButton", {0, -130}, {340, 80}, "Watch another");
    parts.okayButton = &okay;
    parts.videoAdButton = &another;
    auto& popup = root.addComponent<AwesomeVideoAdsPopup>(std::move(parts));
    popup.resizePopup(800, 420);
    popup.setHeaderText("Free Chips");
    // The handlers hold a plain reference to the component, so they rely on the buttons not being
    // clicked after it is gone.
    okay.clicked.connect([&popup] { popup.OkayBtn(); });
    another.clicked.connect([&popup] {
        // The popup hides first, and does so even when there is no handler to ask for another ad.
        popup.hidePopup();
        if (VideoAdHandler* handler = VideoAdHandler::instance())
            handler->ShowRewardAd();
    });
}

void AwesomeVideoAdsPopup::setReward(const std::string& chipsText, bool offerAnotherAd) {
    // Each widget is checked on its own, so a missing one does not keep the others from being
    // updated.
    if (engine::Button* okay = parts_.okayButton.get())
        okay->node().setActive(!offerAnotherAd);
    if (engine::Button* another = parts_.videoAdButton.get())
        another->node().setActive(offerAnotherAd);
    if (engine::Text* chips = parts_.chipAmount.get())
        chips->setText(chipsText);
}

void AwesomeVideoAdsPopup::OkayBtn() {
    TrackingUtility::track(
        {currentLobby(), "", "Lobby", "VideoAdOkay", VideoAdHandler::countValue(okayClickedFirstTime)});
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

void AwesomeVideoAdsPopup::popupClosed(CloseType /*closeType*/) {
    const engine::Button* okay = parts_.okayButton.get();
    // The okay button's state tells which offer was on show. A missing button counts as not shown,
    // so the close is then tracked as "AnotherAd".
    const bool okayShown = okay && okay->node().activeSelf();
    TrackingUtility::track({currentLobby(), okayShown ? "Okay" : "AnotherAd", "Lobby", "VideoAdClose",
                            VideoAdHandler::countValue(topCloseClickedFirstTime)});
}

}  // namespace platform
