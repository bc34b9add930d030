/*
 * Builds and runs the lobby's button that opens the store, with a sale mark at its corner. The
 * build step creates the widgets with the mark hidden; start places the button, words it for the
 * current game, sets the chip sprites and schedules the sale check. That check runs after a delay
 * and reads the lobby and feature messages held at that moment, together with the current scene,
 * to decide whether the mark appears and pulses.
 */
#include "store/views/BuyNowChipsScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/controller/BaseController.h"
#include "shell/controller/ParentController.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Vec2 kSize{250, 76};
// The room under the button, inside its rect: placed on the bottom edge, the button keeps the
// margin the lobby bonus keeps.
constexpr float kMargin = 17;
constexpr engine::Color kBuyColor{0.16f, 0.62f, 0.28f, 1};
constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
constexpr engine::Color kSaleColor{0.85f, 0.16f, 0.20f, 1};

// The scenes in which the ABFeatures flag may show the mark; the lobby message's own flag counts
// in the main lobby alone.
bool isLobbyScene(int16_t scene) {
    using C = shell::GameConstants;
    return scene == C::MAIN_LOBBY_SCENE || scene == C::QXT_LOBBY_SCENE || scene == C::QZ_LOBBY_SCENE ||
           scene == C::POKER_LOBBY_SCENE;
}

}  // namespace

void BuyNowChipsScript::build(engine::Node& root) {
    // The root is 76 + 17 = 93 high and the button's centre is raised by 8.5, so the button's
    // lower edge lies 17 above the root's and its upper edge meets the root's top.
    root.setSize({kSize.x, kSize.y + kMargin});
    engine::Button& button =
        WidgetBuilder::button(root, "BuyNowButton", {0, kMargin / 2}, kSize, "", kBuyColor);
    Parts p;
    p.chips = &WidgetBuilder::image(button.node(), "ChipImage", {-90, 0}, {50, 50}, kChipColor);
    p.buyBtnText = WidgetBuilder::buttonLabel(button);
    if (engine::Text* label = p.buyBtnText.get()) {
        // The chip stands at the left: the words take the rest.
        label->node().setLocalPosition({28, 0, 0});
        // The chip covers x from -115 to -65 and the label from -62 to 118, so they do not
        // overlap, and both stay within the button's half width of 125.
        label->node().setSize({180, kSize.y});
    }
    // The sale mark at the top right corner, over the button.
    engine::Image& sale =
        WidgetBuilder::image(root, "SaleAnim", {95, 34 + kMargin / 2}, {110, 36}, kSaleColor);
    // Inside the mark, 110 wide, the small chip ends at x -25 and the word begins at -24; moving
    // or widening either makes them overlap.
    WidgetBuilder::text(sale.node(), "SaleText", {14, 0}, {76, 36}, 22, "SALE");
    p.gameChipImg = &WidgetBuilder::image(sale.node(), "GameChipImg", {-37, 0}, {24, 24}, kChipColor);
    sale.node().setActive(false);
    p.saleAnimObj = &sale.node();
    auto& script = root.addComponent<BuyNowChipsScript>(p);
    button.clicked.connect([&script] { script.onButtonClick(); });
}

void BuyNowChipsScript::start() {
    // The offset depends on the root's height, margin included: at 93 the centre lands 0.47 * 93 -
    // 4 = 39.71 above BOTTOM_END.
    node().setLocalPosition(
        {0, 0.47f * node().sizeDelta().y + static_cast<float>(shell::GameData::BOTTOM_END) - 4, 0});
    if (engine::Text* label = parts_.buyBtnText.get())
        label->setText(shell::GameData::instance().gameId != 0 ? "Buy Chips" : "Buy Coins");
    setGameChipImg();
    if (engine::Node* sale = parts_.saleAnimObj.get())
        sale->setActive(false);
    // The sale is decided when the delay ends, not here, so messages that arrive in the meantime
    // still count.
    engine().scheduler().invoke(*this, "saleAnimation", kSaleDelaySeconds, [this] { showSale(); });
}

void BuyNowChipsScript::showSale() {
    const shell::GameData& data = shell::GameData::instance();
    const shell::BaseController* base = shell::BaseController::Instance();
    const int16_t scene = base ? base->currSceneIndex() : int16_t{-1};
    const auto lobby = data.getSocketMessage<CommonMessage::XJMainLobbyResponse>();
    const auto features = data.getSocketMessage<CommonMessage::ABFeatures>();
    // Either message is enough, and a missing one counts as no sale. In the poker lobby, for
    // example, the lobby message's flag has no effect and the features flag decides.
    const bool sale = (lobby && lobby->saleAnimation && scene == shell::GameConstants::MAIN_LOBBY_SCENE) ||
                      (features && features->saleAnimation && isLobbyScene(scene));
    engine::Node* mark = parts_.saleAnimObj.get();
    if (!sale || !mark)
        return;
    // This method can turn the mark on but does not turn it off; start does the hiding.
    mark->setActive(true);
    // A slow pulse, so the mark catches the eye without shaking the button.
    engine()
        .tweens()
        .scale(*mark, {1.12f, 1.12f, 1}, 0.6f)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setTarget(mark);
}

bool BuyNowChipsScript::saleShown() const {
    const engine::Node* mark = parts_.saleAnimObj.get();
    return mark && mark->activeSelf();
}

// One sprite serves both the button's chip and the small one in the sale mark. Without a sprite
// they keep their plain colour. It is called from start, so the game current at that moment
// decides.
void BuyNowChipsScript::setGameChipImg() {
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    const engine::Sprite* sprite = util ? util->getChip(shell::GameData::instance().gameId) : nullptr;
    if (!sprite)
        return;
    for (engine::Image* image : {parts_.chips.get(), parts_.gameChipImg.get()})
        if (image)
            image->setSprite(sprite);
}

// Without a ParentController the click plays its sound and opens nothing.
void BuyNowChipsScript::onButtonClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (shell::ParentController* controller = shell::ParentController::Instance())
        controller->showStorePopup(false, false);
}

}  // namespace store
