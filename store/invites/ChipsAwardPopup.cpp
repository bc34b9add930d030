/*
 * Builds two chip award popups from one layout and picks the chip picture each time one opens.
 * buildWith makes the widgets, hands them to the popup as its parts and connects the button. The
 * picture starts as a coin; startPopupOpen replaces it with the current game's chip where the
 * concrete class's gameSpecificChipHere accepts the scene.
 */
#include "store/invites/ChipsAwardPopup.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::GameConstants;
using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};

bool gameLobby(int scene) {
    return scene == GameConstants::QXT_LOBBY_SCENE || scene == GameConstants::QZ_LOBBY_SCENE ||
           scene == GameConstants::POKER_LOBBY_SCENE;
}

}  // namespace

// A template because addComponent needs the concrete class, whose gameSpecificChipHere then
// decides at opening.
template <class Popup>
void ChipsAwardPopup::buildWith(engine::Node& root, const std::string& title) {
    Parts parts;
    WidgetBuilder::text(root, "Title", {0, 110}, {600, 60}, 40, title);
    engine::Image& chip = WidgetBuilder::image(root, "Chip", {-130, 10}, {70, 70}, kChipColor);
    // Coins where no game's chip is asked for (the main lobby), not a plain square.
    shell::Art::show(chip, "CoinIcon");
    parts.chip = &chip;
    parts.chipsAmount = &WidgetBuilder::text(root, "ChipsAmount", {40, 10}, {300, 70}, 48);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -110}, {240, 80}, "OK");
    // The parts are moved into the popup, so they must all be filled in before this line.
    auto& popup = root.addComponent<Popup>(std::move(parts));
    popup.isShowHeader(false);
    popup.resizePopup(680, 380);
    // The reference stays valid because popup and button belong to the same root.
    ok.clicked.connect([&popup] { popup.OnOkayClicked(); });
}

void ChipsAwardPopup::setAmount(const std::string& text) {
    if (engine::Text* amount = parts_.chipsAmount.get())
        amount->setText(text);
}

void ChipsAwardPopup::OnOkayClicked() {
    shell::GamePlayUtils::playButtonClickSound();
    hidePopup();
}

void ChipsAwardPopup::startPopupOpen() {
    BasePopup::startPopupOpen();
    const auto& utils = shell::GamePlayUtils::instance();
    // Without a scene callback the index is -1, and the popup's own scene test still decides.
    const int scene = utils.currentSceneIndex ? utils.currentSceneIndex() : -1;
    if (!gameSpecificChipHere(scene))
        return;
    // If the layer, the game's chip or the image is missing, the picture stays as it was.
    if (const shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(shell::GameData::instance().gameId))
            if (engine::Image* image = parts_.chip.get())
                shell::Art::show(*image, chip);
}

void SuccessfullChipsAddedPopUpIF::build(engine::Node& root) {
    buildWith<SuccessfullChipsAddedPopUpIF>(root, "Congratulations! Chips added");
}

// Accepts the three lobbies and the three game scenes, as chips can be added during a game.
bool SuccessfullChipsAddedPopUpIF::gameSpecificChipHere(int scene) const {
    return gameLobby(scene) || scene == GameConstants::QXT_GAME_SCENE ||
           scene == GameConstants::QZ_GAME_SCENE || scene == GameConstants::POKER_GAME_SCENE;
}

void BonusPopUpIFScript::build(engine::Node& root) {
    buildWith<BonusPopUpIFScript>(root, "Your friend joined! Bonus added");
}

// Lobbies only: in a game scene this popup keeps the picture it has.
bool BonusPopUpIFScript::gameSpecificChipHere(int scene) const {
    return gameLobby(scene);
}

}  // namespace store
