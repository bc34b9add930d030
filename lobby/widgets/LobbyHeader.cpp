/*
 * Builds the row of five buttons at the top right of a lobby and answers their taps. build makes
 * the buttons, adds the component that keeps them and connects each one to its handler; start then
 * places the row at the screen's corner. Each handler plays the click sound, and those for
 * settings, info and rate-us go on to the current LobbyParentController, if there is one.
 */
#include "lobby/widgets/LobbyHeader.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/LobbyParentController.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"

namespace lobby {

namespace {
using shell::WidgetBuilder;
// Without the icons the buttons carry words, small enough that none breaks inside the button.
constexpr int kFallbackLabelSize = 20;
// Settings, info, rate-us, inbox, menu: the info button, hidden in the lobbies, takes the slot
// at the far left, so its absence leaves no gap between the others.
constexpr float kSlotX[] = {-84, -168, 0, 84, 168};
// A button that is gone gives null, so users of the three button getters must check the result.
engine::Node* nodeOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b ? &b->node() : nullptr;
}
}  // namespace

void LobbyHeader::build(engine::Node& root) {
    root.setSize(kSize);
    Parts p;
    // These three lists, kSlotX and the handlers below share one order; a button moved in one must
    // be moved in all of them.
    const char* names[] = {"SettingsButton", "InfoButton", "RateUsButton", "InboxButton", "MenuButton"};
    const char* labels[] = {"Set", "i", "Rate", "Inbox", "Menu"};
    const char* icons[] = {"SettingsIcon", "InfoIcon", "RateUsIcon", "InboxIcon", "MenuIcon"};
    engine::Button* made[5] = {};
    for (int i = 0; i < 5; ++i) {
        made[i] = &WidgetBuilder::button(root, names[i], {kSlotX[i], 0}, {76, 76}, labels[i],
                                         WidgetBuilder::kSecondaryButtonColor);
        engine::Text* label = WidgetBuilder::buttonLabel(*made[i]);
        auto* face = made[i]->node().getComponent<engine::Image>();
        // The word goes only once the icon is really shown. Without an image or a picture it
        // stays, in the smaller size.
        if (face && shell::Art::show(*face, icons[i]) && label)
            label->setText("");
        else if (label)
            label->setFontSize(kFallbackLabelSize);
    }
    p.settingsButton = made[0];
    p.infoButton = made[1];
    p.rateUsButton = made[2];
    p.inboxButton = made[3];
    p.menuButton = made[4];
    // The handlers hold the component by reference, so it has to live as long as the buttons built
    // under the same root.
    auto& header = root.addComponent<LobbyHeader>(p);
    made[0]->clicked.connect([&header] { header.onSettingsBtnClick(); });
    made[1]->clicked.connect([&header] { header.onInfoBtnClick(); });
    made[2]->clicked.connect([&header] { header.onRateUsBtnClick(); });
    made[3]->clicked.connect([&header] { header.onInboxBtnClick(); });
    made[4]->clicked.connect([&header] { header.onBackMenuBtnClick(); });
}

void LobbyHeader::start() {
    const engine::Vec2 size = node().sizeDelta();
    // Half the size in from each end: at 420 x 90 the position is 210 left of the right end and 45
    // below the top, so a centred header touches both edges.
    node().setLocalPosition({static_cast<float>(shell::GameData::RIGHT_END) - 0.5f * size.x,
                             static_cast<float>(shell::GameData::TOP_END) - 0.5f * size.y, 0});
    if (engine::Node* info = InfoButton())
        info->setActive(false);
}

void LobbyHeader::onDestroy() {
    // Clears the pointer only if it is still this header's: another header may have taken it in
    // awake before this one is destroyed.
    if (instance_.get() == this)
        instance_ = nullptr;
}

engine::Node* LobbyHeader::SettingsButton() const {
    return nodeOf(parts_.settingsButton);
}
engine::Node* LobbyHeader::InfoButton() const {
    return nodeOf(parts_.infoButton);
}
engine::Node* LobbyHeader::RateUsButton() const {
    return nodeOf(parts_.rateUsButton);
}

void LobbyHeader::playButtonSound() {
    shell::GamePlayUtils::playButtonClickSound();
}

// The click is tracked even when there is no lobby controller to open the popup.
void LobbyHeader::onSettingsBtnClick() {
    playButtonSound();
    if (LobbyParentController* lobby = LobbyParentController::Instance())
        lobby->showSettingsPopup();
    shell::ControllerServices::instance().track(
        {"", "", shell::GamePlayUtils::instance().getTrackGameID(), "SettingsClicked", ""});
}

void LobbyHeader::onInfoBtnClick() {
    playButtonSound();
    if (LobbyParentController* lobby = LobbyParentController::Instance())
        lobby->showInfoPopup(false);
}

void LobbyHeader::onRateUsBtnClick() {
    playButtonSound();
    if (LobbyParentController* lobby = LobbyParentController::Instance())
        lobby->showRateUsPopup(true);
}

void LobbyHeader::onInboxBtnClick() {
    playButtonSound();
}

void LobbyHeader::onBackMenuBtnClick() {
    playButtonSound();
}

}  // namespace lobby
