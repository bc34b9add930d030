/*
 * Builds and fills the popup that tells the player a switch bonus was credited, and reports its
 * closing to tracking. The build step leaves a neutral header and a plain coloured chip; setData
 * then writes the amount and takes header and chip sprite from the game id in GameData. The OK
 * button hides the popup and also calls popupClosed, which sends the tracking event.
 */
#include "store/switchbonus/SwitchGameGotBonusPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kYellow{1, 0.922f, 0.016f, 1};

// Ids outside 1 to 3, 0 included, fall back to the neutral header that the popup is also built
// with.
const char* header(int32_t gameId) {
    switch (gameId) {
        case 1:
            return "Teenpatti Bonus";
        case 2:
            return "Rummy Bonus";
        case 3:
            return "Poker Bonus";
        default:
            return "Bonus";
    }
}

}  // namespace

void SwitchGameGotBonusPopup::build(engine::Node& root) {
    Parts parts;
    parts.chip = &WidgetBuilder::image(root, "Chip", {0, 50}, {90, 90}, kChipColor);
    parts.chipAmount = &WidgetBuilder::text(root, "ChipAmount", {0, -30}, {520, 60}, 48);
    parts.chipAmount->setColor(kYellow);
    WidgetBuilder::text(root, "Caption", {0, -80}, {620, 36}, 26, "Switch bonus added to your balance");
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -145}, {240, 70}, "OK");
    auto& popup = root.addComponent<SwitchGameGotBonusPopup>(std::move(parts));
    popup.setHeaderText("Bonus");
    popup.resizePopup(700, 420);
    // The click handler holds a Ref and asks it for the popup at click time; if that gives null,
    // the click plays its sound and does nothing more.
    engine::Ref<SwitchGameGotBonusPopup> self(&popup);
    ok.clicked.connect([self] {
        shell::GamePlayUtils::playButtonClickSound();
        if (SwitchGameGotBonusPopup* p = self.get()) {
            p->hidePopup();
            // The credit is reported however the popup goes.
            p->popupClosed(CloseType::External);
        }
    });
}

void SwitchGameGotBonusPopup::setData(int64_t reward, const std::string& /*popupTxt*/) {
    parts_.chipAmount->setText(shell::MegaBonusModel::amount(reward));
    setHeaderText(header(shell::GameData::instance().gameId));
    setGameSpecificChip();
}

void SwitchGameGotBonusPopup::setGameSpecificChip() {
    // With no UtilLayer or no sprite for the game, the chip stays as it was, at first the plain
    // colour given in build.
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    if (const engine::Sprite* chip = util ? util->getChip(shell::GameData::instance().gameId) : nullptr)
        shell::Art::show(*parts_.chip, chip);
}

// The close type is ignored, so the event is the same for each way of closing. Its last value is
// the balance from the stored account message, "1500" for a chipsStck of 1500, or an empty string
// when no such message is held.
void SwitchGameGotBonusPopup::popupClosed(CloseType /*closeType*/) {
    shell::GameData& data = shell::GameData::instance();
    const auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>();
    shell::ControllerServices::instance().track({"SwitchPopUp", std::to_string(data.currTemplateID),
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "SwitchBonusCollected",
                                                 account ? std::to_string(account->chipsStck) : ""});
}

}  // namespace store
