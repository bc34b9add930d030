/*
 * Shows the chips won from a mega bonus and sends some flying to the player's balance. showFor is
 * the way in: it fetches the loaded popup, has setData fill it, then calls showPopup, which sets
 * off the flight after a delay. The flight and its closing sound run from tween callbacks, by
 * which time the popup may be gone. The tracking events read the challenge afresh from GameData at
 * each call, apart from the game and reward passed in.
 */
#include "store/megabonus/MegaBonusGotBonus.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/MegaBonusDetails.h"
#include "shell/assets/Art.h"
#include "shell/assets/PrefabInstantiator.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/media/AudioPlayer.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "shell/widgets/ChipsFlying.h"

namespace store {

using shell::MegaBonusModel;
using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kYellow{1, 0.922f, 0.016f, 1};
// The flyer is looked up on the popup layer under this name, so later flights reuse one node.
constexpr const char* kFlyerName = "MegaBonusChipsFlying";

}  // namespace

void MegaBonusGotBonus::build(engine::Node& root) {
    Parts parts;
    parts.chip = &WidgetBuilder::image(root, "Chip", {0, 50}, {90, 90}, kChipColor);
    parts.chipAmount = &WidgetBuilder::text(root, "ChipAmount", {0, -30}, {520, 60}, 48);
    parts.chipAmount->setColor(kYellow);
    WidgetBuilder::text(root, "Caption", {0, -80}, {620, 36}, 26, "Chips added to your balance");
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -145}, {240, 70}, "OK");
    auto& popup = root.addComponent<MegaBonusGotBonus>(std::move(parts));
    popup.setHeaderText("Mega Bonus");
    popup.resizePopup(700, 420);
    // The handler holds a Ref and tests it, so a click after the component is gone does nothing.
    engine::Ref<MegaBonusGotBonus> self(&popup);
    ok.clicked.connect([self] {
        if (MegaBonusGotBonus* p = self.get())
            p->OnOkClicked();
    });
}

void MegaBonusGotBonus::showFor(int32_t gameid, int64_t reward) {
    auto* popup = shell::PrefabInstantiator::Instance().getLoadedPopup<MegaBonusGotBonus>(2, false);
    if (!popup)
        return;
    const shell::ParentController* controller = shell::ParentController::Instance();
    // With no controller the popup is treated as at a table: centred, and closing after 5 s.
    const bool lobby = controller && controller->isLobbyController();
    popup->setData(gameid, reward);
    popup->node().setLocalPosition({0, lobby ? -80.0f : 0.0f, 0});
    popup->showPopup(lobby ? 10.0f : 5.0f);
}

void MegaBonusGotBonus::setData(int32_t gameid, int64_t reward) {
    parts_.chipAmount->setText(MegaBonusModel::amount(reward));
    setHeaderText(MegaBonusModel::title(gameid));
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    // Without a UtilLayer or a chip for this game, the image keeps what it showed before.
    if (const engine::Sprite* chip = util ? util->getChip(gameid) : nullptr)
        shell::Art::show(*parts_.chip, chip);
    track("GMBSawPopup", "");
}

// Counted from here, the chips set off at 0.5 s, the collection sound plays at 0.5 + 0.6 = 1.1 s
// and the flight ends at 1.5 s, well inside the 5 s that showFor gives the shorter showing.
void MegaBonusGotBonus::showPopup(float autoCloseInSeconds) {
    BasePopup::showPopup(autoCloseInSeconds);
    shell::GamePlayUtils::playSound(shell::AudioPlayer::MEGA_BONUS_CHALLENGE_COMPLETED);
    engine::Ref<MegaBonusGotBonus> self(this);
    engine().tweens().delayedCall(kFlightDelaySeconds, [self] {
        if (MegaBonusGotBonus* p = self.get())
            p->flyChips();
    });
}

void MegaBonusGotBonus::flyChips() {
    // The main lobby shows no balance to fly to.
    if (shell::GamePlayUtils::instance().sceneIndex() == shell::GameConstants::MAIN_LOBBY_SCENE)
        return;
    // If the balance chip or the layer is missing, only the flight is left out; the collection
    // sound below still plays.
    shell::ParentController* controller = shell::ParentController::Instance();
    engine::Node* target = controller ? controller->balanceChip() : nullptr;
    shell::PopupLayer* popups = shell::PopupLayer::Instance();
    engine::Node* layer = popups ? popups->layer(2) : nullptr;
    if (target && layer) {
        engine::Node* existing = layer->find(kFlyerName);
        shell::ChipsFlying* flyer = existing ? existing->getComponent<shell::ChipsFlying>() : nullptr;
        if (!flyer)
            flyer = &shell::ChipsFlying::create(*layer, kFlyerName);
        // Popups may have been added to the layer since the last flight, so a reused flyer is made
        // the last child again.
        flyer->node().setAsLastSibling();
        flyer->animate(parts_.chip->node(), *target, kFlightSeconds);
        shell::ControllerServices::instance().log(std::string(CLASSNAME) + " : chips fly to " +
                                                  target->path());
    }
    // Captures nothing of the popup, so the sound comes even if the popup has closed during the
    // flight.
    engine().tweens().delayedCall(kCollectSoundDelaySeconds, [] {
        shell::GamePlayUtils::playSound(shell::AudioPlayer::CHIPS_COLLECTION);
    });
}

void MegaBonusGotBonus::OnOkClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
    track("GMBTappedPopupOkay", "");
}

// A close type without a code sends no event. With 3 games left and code 2, the third value sent
// is "3_0_2".
void MegaBonusGotBonus::popupClosed(CloseType closeType) {
    const std::optional<shell::MegaBonusCloseCode> code =
        MegaBonusModel::closeCodeOf(static_cast<int32_t>(closeType));
    if (!code)
        return;
    track("GMBTappedPopupClose", "_" + std::to_string(static_cast<int32_t>(*code)));
}

void MegaBonusGotBonus::track(const std::string& name, const std::string& suffix) const {
    const auto details = shell::GameData::instance().getSocketMessage<CommonMessage::MegaBonusDetails>();
    if (!details)
        return;
    const shell::MegaBonusChallenge challenge = shell::MegaBonusChallenge::fromStored(*details);
    shell::ControllerServices::instance().track(
        {"CollectBonusPopup", MegaBonusModel::challengeText(challenge),
         std::to_string(MegaBonusModel::gamesLeft(challenge)) + "_0" + suffix, name,
         place(shell::GamePlayUtils::instance().sceneIndex())});
}

std::string MegaBonusGotBonus::place(int32_t scene) {
    using shell::GameConstants;
    if (scene == GameConstants::MAIN_LOBBY_SCENE)
        return "0";
    // The tables of the three challenge games; the twenty-nine scenes count as elsewhere.
    if (scene == GameConstants::QXT_GAME_SCENE || scene == GameConstants::QZ_GAME_SCENE ||
        scene == GameConstants::POKER_GAME_SCENE)
        return "2";
    return "1";
}

}  // namespace store
