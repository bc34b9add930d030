/*
 * Fills a popup of three option buttons from a switch offer and turns a tap into the opening of
 * another game's lobby. The widgets are made once per popup layer and reused, so each new offer
 * first hides the buttons and then shows those it can fill. A tap carries just a button index: the
 * choice is stored in GameData and the option is read back from the current game's stored offer,
 * so that list has to be in the order of the offer shown here. The switch is cleared again when no
 * lobby can be opened or its load fails.
 */
#include "lobby/popups/SwithLobbyPopupScript.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/controller/ParentController.h"
#include "shell/game/GameModule.h"
#include "shell/game/GameRegistry.h"
#include "shell/popups/PopupLayer.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/roles/LobbyPopupRoles.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace lobby {

namespace {

using shell::GameData;
using shell::WidgetBuilder;
// Indexed by game, in the order of gameName, not by button: game 2 offered on button 0 gets the
// third colour. The first colour is just what the buttons are built with.
constexpr engine::Color kOptionBg[3] = {
    {0.55f, 0.12f, 0.16f, 1}, {0.10f, 0.36f, 0.58f, 1}, {0.08f, 0.42f, 0.22f, 1}};
constexpr engine::Color kChip{0.93f, 0.72f, 0.16f, 1};
constexpr engine::Color kBadge{0.90f, 0.18f, 0.20f, 1};
constexpr float kWidth = 900;
constexpr float kHeight = 520;

// The balance for the tracking events, as plain digits; empty when GameData holds no account
// message.
std::string chipsText() {
    const auto account = GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    return account ? std::to_string(account->chipsStck) : "";
}

std::string place() {
    return shell::GamePlayUtils::instance().getTrackGameID();
}

// Does nothing without a popup layer or its switch node, so callers need no test of their own.
void overlay(bool on) {
    if (shell::PopupLayer* layer = shell::PopupLayer::Instance())
        if (engine::Node* node = layer->switchGameObj())
            node->setActive(on);
}

}  // namespace

SwithLobbyPopupScript& SwithLobbyPopupScript::build(engine::Node& root) {
    Parts p;
    p.popupTitle = &WidgetBuilder::text(root, "PopupTitle", {0, 150}, {800, 60}, 28);
    for (std::size_t i = 0; i < kOptions; ++i) {
        OptionButton& o = p.switchLobbyObj[i];
        // Gives -280, 0 and 280: with buttons 250 wide that leaves gaps of 30, and the row of 810
        // fits the popup's 900.
        const float x = -280.0f + 280.0f * static_cast<float>(i);
        engine::Button& b = WidgetBuilder::button(root, "SwitchLobbyBtn" + std::to_string(i), {x, -40},
                                                  {250, 260}, "", kOptionBg[0]);
        o.bgBtn = &b;
        engine::Node& n = b.node();
        o.gameName = &WidgetBuilder::text(n, "GameName", {0, 90}, {230, 40}, 28);
        o.gameImg = &WidgetBuilder::image(n, "GameImg", {0, 30}, {70, 70}, kChip);
        engine::Image& batch = WidgetBuilder::image(n, "Batch", {0, -30}, {220, 36}, {0, 0, 0, 0.35f});
        o.batchObj = &batch.node();
        o.batchText = &WidgetBuilder::text(batch.node(), "BatchText", {0, 0}, {220, 36}, 22);
        engine::Node& limit = n.addChild("GameLimit");
        limit.setLocalPosition({0, -75, 0});
        o.gameChips = &WidgetBuilder::image(limit, "GameChips", {-60, 0}, {28, 28}, kChip);
        o.gameText = &WidgetBuilder::text(limit, "GameText", {20, 0}, {140, 34}, 24);
        engine::Image& badge = WidgetBuilder::image(n, "BonusBadge", {70, 125}, {110, 40}, kBadge);
        o.bounsObj = &badge.node();
        o.bonusText = &WidgetBuilder::text(badge.node(), "BonusText", {0, 0}, {110, 40}, 22);
        o.itemCount = static_cast<int32_t>(i);
    }
    // The parts are copied, not moved, because the loop below still reads p to connect the clicks.
    SwithLobbyPopupScript& popup = root.addComponent<SwithLobbyPopupScript>(p);
    popup.resizePopup(kWidth, kHeight);
    popup.setHeaderText("  Try Other Games");
    engine::Ref<SwithLobbyPopupScript> self(&popup);
    for (std::size_t i = 0; i < kOptions; ++i)
        if (engine::Button* b = p.switchLobbyObj[i].bgBtn.get())
            b->clicked.connect([self, i] {
                if (SwithLobbyPopupScript* s = self.get())
                    s->btnClicked(i);
            });
    return popup;
}

SwithLobbyPopupScript& SwithLobbyPopupScript::on(engine::Node& popupLayer) {
    // A node of this name counts only if it carries the component; otherwise a new one is added.
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (SwithLobbyPopupScript* popup = existing->getComponent<SwithLobbyPopupScript>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    root.setActive(false);
    return build(root);
}

void SwithLobbyPopupScript::setSwitchPopResData(const shell::SwitchPopUpResponseCommon& offer) {
    setHeaderText(offer.header);
    if (engine::Text* title = parts_.popupTitle.get())
        title->setText(offer.content);
    // The popup is reused, so without this a one-option offer after a three-option one would leave
    // two old buttons on show.
    for (OptionButton& o : parts_.switchLobbyObj)
        if (engine::Button* b = o.bgBtn.get())
            b->node().setActive(false);
    trackSwitchPopupMax();
    const std::size_t n = std::min(offer.availableSwitchOPtion.size(), kOptions);
    // Option i stays on button i even when an earlier one is skipped, which leaves a gap in the
    // row: with option 1 unknown, buttons 0 and 2 show. Closing the gap would break the tap, which
    // uses the index to find the option.
    for (std::size_t i = 0; i < n; ++i) {
        const shell::SwitchTableDetailCommon& o = offer.availableSwitchOPtion[i];
        // An option for a game the client does not know stays hidden.
        if (const auto g = shell::SwitchPopUpResponseCommon::gameIndex(o))
            methSwitchPopRes(i, *g, o.target, o.targetGameLimit, o.reward);
    }
}

// i picks the button, g the game, counted from 0. The test against gameName also covers kOptionBg,
// as both have three entries.
void SwithLobbyPopupScript::methSwitchPopRes(std::size_t i, std::size_t g, const std::string& target,
                                             int64_t targetGameLim, int64_t reward) {
    if (i >= kOptions || g >= gameName.size())
        return;
    OptionButton& o = parts_.switchLobbyObj[i];
    engine::Button* button = o.bgBtn.get();
    if (!button)
        return;
    button->node().setActive(true);
    if (auto* bg = button->node().getComponent<engine::Image>())
        bg->setColor(kOptionBg[g]);
    if (engine::Text* name = o.gameName.get())
        name->setText(gameName[g]);
    if (engine::Text* batch = o.batchText.get())
        batch->setText(target);
    if (engine::Text* bonus = o.bonusText.get())
        bonus->setText(shell::SwitchPopUpResponseCommon::amountText(reward));
    if (engine::Text* limit = o.gameText.get())
        limit->setText(shell::SwitchPopUpResponseCommon::amountText(targetGameLim));
    o.itemCount = static_cast<int32_t>(i);
    // getChip is asked with g + 1, so rummy, index 1, asks for 2. Without the layer or a sprite
    // both images keep what they showed before.
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(static_cast<int>(g) + 1))
            for (engine::Image* image : {o.gameChips.get(), o.gameImg.get()})
                if (image)
                    shell::Art::show(*image, chip);
    // The text's parent is the GameLimit node, which also holds the chip icon, so a limit of 0
    // hides both and leaves no lone icon.
    if (engine::Text* limit = o.gameText.get())
        if (engine::Node* parent = limit->node().parent())
            parent->setActive(targetGameLim != 0);
    if (engine::Node* badge = o.bounsObj.get())
        badge->setActive(reward != 0);
}

void SwithLobbyPopupScript::trackSwitchPopupMax() {
    shell::ControllerServices::instance().track({"SwitchPopUp", "", place(), "SwitchMaximized", chipsText()});
}

void SwithLobbyPopupScript::btnClicked(std::size_t i) {
    if (i >= kOptions)
        return;
    // Unlike the table's offer, no network test: the lobby the option opens deals with it.
    GameData& data = GameData::instance();
    const int32_t item = parts_.switchLobbyObj[i].itemCount;
    overlay(true);
    // Stored before the lobby is asked to open, because the failure callback clears it; stored
    // afterwards, it could outlive a failed load.
    data.chooseSwitchOption(item);
    std::optional<shell::SwitchTableDetailCommon> option;
    // Outside games 1 to 3, or when the stored offer is missing or too short for the index, option
    // stays empty and the tap ends in the branch that clears the switch. The option is copied,
    // since offer ends with this if.
    if (data.gameId >= 1 && data.gameId <= 3)
        if (const shell::GameModule* game = shell::GameRegistry::instance().forGame(data.gameId))
            if (const auto offer = game->storedSwitchOffer();
                offer && item >= 0 && static_cast<std::size_t>(item) < offer->size())
                option = (*offer)[static_cast<std::size_t>(item)];
    const auto g = option ? shell::SwitchPopUpResponseCommon::gameIndex(*option) : std::nullopt;
    shell::ParentController* controller = shell::ParentController::Instance();
    if (g && controller) {
        shell::ControllerServices::instance().track(
            {"SwitchPopUp", option->target, place(), "TappedSwitch", chipsText()});
        // The qualified name calls the base version directly, even where the controller's own
        // class overrides it. The callback captures nothing, so it does not depend on this popup
        // still existing when it runs.
        controller->ParentController::playNowButtonClicked(gameName[*g], [] {
            // The lobby did not load: no table will end the switch.
            GameData::instance().clearSwitchGame();
            overlay(false);
        });
    } else {
        // No lobby opens: the switch is off at once; the overlay closes itself.
        data.clearSwitchGame();
    }
    hidePopup();
    shell::LobbyPopupRoles::instance().hideRateUs();
}

// Every close type other than the close button is reported as "Auto".
void SwithLobbyPopupScript::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    shell::ControllerServices::instance().track({"SwitchPopUp",
                                                 closeType == CloseType::CloseButton ? "Manual" : "Auto",
                                                 place(), "SwitchMinimized", chipsText()});
}

}  // namespace lobby
