/*
 * Tells a player that the balance is too small for a table, with both figures side by side or with
 * one plain sentence, and leads on to the store. The build step lays the sentence and the number
 * group over the same spot, so setData has to run to pick which of the two shows. The balance
 * comes from the account message held in GameData. The buy button opens the store and then closes
 * this popup.
 */
#include "store/views/NotEnoughChipsPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/assets/Art.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "shell/widgets/LabelTick.h"

namespace store {

using shell::WidgetBuilder;

namespace {
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};

// The text starts without content; the LabelTick on the same node is bound to it, and setData
// supplies the number later.
shell::LabelTick& countingLabel(engine::Node& parent, std::string name, engine::Vec2 position) {
    engine::Text& text = WidgetBuilder::text(parent, std::move(name), position, {260, 50}, 36);
    auto& tick = text.node().addComponent<shell::LabelTick>();
    tick.setText(&text);
    return tick;
}
}  // namespace

void NotEnoughChipsPopup::build(engine::Node& root) {
    Parts parts;
    parts.notEnoughText =
        &WidgetBuilder::text(root, "NotEnoughText", {0, 40}, {700, 100}, 32, "You do not have enough chips.")
             .node();
    engine::Node& numbers = root.addChild("Numbers");
    numbers.setSize({700, 140});
    numbers.setLocalPosition({0, 40, 0});
    parts.parentObj = &numbers;
    WidgetBuilder::text(numbers, "YouHaveCaption", {-170, 45}, {300, 40}, 26, "You have");
    WidgetBuilder::text(numbers, "MinimumNeededCaption", {170, 45}, {300, 40}, 26, "Minimum needed");
    parts.youHaveChip = &WidgetBuilder::image(numbers, "YouHaveChip", {-280, -10}, {44, 44}, kChipColor);
    parts.youHaveLabel = &countingLabel(numbers, "YouHave", {-150, -10});
    parts.minimumNeededChip =
        &WidgetBuilder::image(numbers, "MinimumNeededChip", {60, -10}, {44, 44}, kChipColor);
    parts.minimumNeededLabel = &countingLabel(numbers, "MinimumNeeded", {190, -10});
    engine::Button& buy = WidgetBuilder::button(root, "BuyButton", {0, -110}, {260, 80}, "Buy Chips");
    auto& popup = root.addComponent<NotEnoughChipsPopup>(std::move(parts));
    popup.setHeaderText("Not Enough Chips");
    popup.resizePopup(820, 420);
    // Connected last, because the handler needs the component that addComponent returns.
    buy.clicked.connect([&popup] { popup.showStore(); });
}

void NotEnoughChipsPopup::setData(int64_t minBuyIn) {
    shell::GameData& data = shell::GameData::instance();
    const auto account = data.getSocketMessage<CommonMessage::AccountDetailResponse>();
    // With no account message yet the balance counts as 0, so a positive minimum still shows the
    // numbers.
    const int64_t balance = account ? account->chipsStck : 0;
    // Plain covers a missing minimum and a balance that already meets it: with a minBuyIn of 5000,
    // a balance of 1200 shows the numbers and 5000 shows the sentence.
    const bool plain = minBuyIn <= 0 || balance >= minBuyIn;
    if (engine::Node* n = parts_.notEnoughText.get())
        n->setActive(plain);
    if (engine::Node* n = parts_.parentObj.get())
        n->setActive(!plain);
    if (plain)
        return;
    if (shell::LabelTick* l = parts_.youHaveLabel.get())
        l->setInitialValue(balance, true);
    if (shell::LabelTick* l = parts_.minimumNeededLabel.get())
        l->setInitialValue(minBuyIn, true);
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    // Without a UtilLayer or a sprite for the current game, both images stay as they are.
    if (const engine::Sprite* chip = util ? util->getChip(data.gameId) : nullptr)
        for (const auto& image : {parts_.youHaveChip, parts_.minimumNeededChip})
            if (engine::Image* i = image.get())
                shell::Art::show(*i, chip);
}

void NotEnoughChipsPopup::showStore() {
    shell::GamePlayUtils::playButtonClickSound();
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->showStorePopup(false, true);
    // Runs even when there is no controller to open the store, so the button still closes the
    // popup.
    hidePopup();
}

}  // namespace store
