/*
 * Builds one selectable stake and fills it for the current scene and game. build leaves the node
 * hidden with every possible piece in place; setStake then picks which pieces show, writes the
 * texts and activates the node, and may be called again to reuse the button for another stake. The
 * template and its enabled flag are kept from that call, and a tap passes both to the lobby
 * controller. The text helpers are static and depend only on their arguments.
 */
#include "lobby/widgets/StakeButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/LobbyParentController.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameConstants.h"
#include "shell/state/GameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace lobby {

using shell::WidgetBuilder;

namespace {
// One chip colour per game id 1..5.
constexpr engine::Color kChipColors[] = {{0.95f, 0.75f, 0.15f, 1},
                                         {0.2f, 0.7f, 0.9f, 1},
                                         {0.9f, 0.3f, 0.3f, 1},
                                         {0.6f, 0.6f, 0.6f, 1},
                                         {0.5f, 0.9f, 0.4f, 1}};
constexpr float kAmountY = -32;
// The amount sits 16 units lower when the buy-in line at y -12 is shown above it.
constexpr float kAmountUnderBuyInY = -48;
}  // namespace

StakeButton& StakeButton::build(engine::Node& parent, std::string name) {
    engine::Node& root = parent.addChild(std::move(name));
    root.setSize({kWidth, 160});
    Parts p;
    p.lockedState =
        &WidgetBuilder::image(root, "LockedState", {0, 0}, {kWidth, 160}, {0.35f, 0.35f, 0.38f, 1});
    p.unlockedState =
        &WidgetBuilder::image(root, "UnlockedState", {0, 0}, {kWidth, 160}, {0.13f, 0.5f, 0.3f, 1});
    // The game's chip over the centred ante; the poker lobby's buy-in between them.
    for (std::size_t k = 0; k < std::size(kChipColors); ++k)
        p.chipImages.emplace_back(&WidgetBuilder::image(root, "Chip" + std::to_string(k + 1), {0, kChipY},
                                                        {50, 50}, kChipColors[k]));
    p.chipAmount = &WidgetBuilder::text(root, "ChipAmount", {0, kAmountY}, {kWidth - 20, 50}, 34);
    p.buyInText = &WidgetBuilder::text(root, "BuyInText", {0, -12}, {kWidth - 20, 30}, 22);
    // Hidden until setStake finds the poker lobby.
    p.buyInText->node().setActive(false);
    engine::Node& mega = root.addChild("MegaStakeAnim");
    mega.setLocalPosition({0, 70, 0});
    WidgetBuilder::image(mega, "Image", {0, 0}, {kWidth - 30, 30}, {0.7f, 0.2f, 0.8f, 1});
    WidgetBuilder::text(mega, "Text", {0, 0}, {kWidth - 30, 30}, 20, "MEGA BONUS");
    mega.setActive(false);
    p.megaStakeAnim = &mega;
    p.button = &root.addComponent<engine::Button>();
    // The parts are passed as a copy, not moved, because p.button is still needed for the click
    // connection. Button and stake sit on the same node, which the captured reference relies on.
    auto& stake = root.addComponent<StakeButton>(p);
    p.button->clicked.connect([&stake] { stake.onStakeClick(); });
    root.setActive(false);
    return stake;
}

// Takes the chip height from the first chip as laid out, so setStake can move chips sideways and
// keep their y. Without a chip, yPos_ stays at kChipY.
void StakeButton::awake() {
    // A stake set before the first activation has placed the chips already.
    if (!staked_ && !parts_.chipImages.empty() && parts_.chipImages.front())
        yPos_ = parts_.chipImages.front()->node().localPosition().y;
}

// Measures the locked plate in both states, which works because build gives both plates the same
// size. Gives 0 when there is no plate.
float StakeButton::getWidth() const {
    return parts_.lockedState ? parts_.lockedState->node().rectSize().x : 0;
}

// The bound is inclusive: 9998 is written with grouped digits, 9999 already in the short form.
std::string StakeButton::anteText(int32_t ante, int sceneIndex) {
    std::string text = ante >= kShortFormFrom ? shell::ConversionUtility::getNormalizedNumber(ante, 2, 4)
                                              : shell::ConversionUtility::getLocalizedNumber(ante);
    if (sceneIndex == shell::GameConstants::QZ_LOBBY_SCENE)
        text += "/pt";
    return text;
}

std::string StakeButton::blindsText(int32_t smallBlind) {
    const auto amount = [](int64_t v) {
        return v > 999 ? shell::ConversionUtility::getNormalizedNumber(v, 2, 4)
                       : shell::ConversionUtility::getLocalizedNumber(static_cast<double>(v));
    };
    // Each blind picks its own form, so a small blind of 500 stays in digits while its big blind
    // of 1000 is shortened. Doubling in 64 bits keeps small blinds above 1,073,741,823 from
    // overflowing.
    return amount(smallBlind) + "/" + amount(int64_t{2} * smallBlind);
}

// Unlike the antes and blinds, both ends use the short form whatever their size.
std::string StakeButton::buyInText(int32_t minBuyin, int32_t maxBuyin) {
    return shell::ConversionUtility::getNormalizedNumber(minBuyin, 2, 4) + " - " +
           shell::ConversionUtility::getNormalizedNumber(maxBuyin, 2, 4);
}

void StakeButton::setStake(const CommonMessage::TemplateDetailResponse& stake, bool enable,
                           bool isMegaBonusEnabled) {
    // Set before the node is activated, since activation can run awake, which must then leave
    // yPos_ alone.
    staked_ = true;
    node().setActive(true);
    isEnabled_ = enable;
    // A copy is kept because the tap comes after this call has returned.
    template_ = stake;
    if (parts_.megaStakeAnim)
        parts_.megaStakeAnim->setActive(isMegaBonusEnabled);
    if (parts_.lockedState)
        parts_.lockedState->node().setActive(!enable);
    if (parts_.unlockedState)
        parts_.unlockedState->node().setActive(enable);
    const int scene = engine().currentSceneIndex();
    const bool poker = scene == shell::GameConstants::POKER_LOBBY_SCENE;
    if (auto* t = parts_.chipAmount.get()) {
        t->setText(poker ? blindsText(stake.smallBlind) : anteText(stake.ante, scene));
        t->node().setLocalPosition({0, poker ? kAmountUnderBuyInY : kAmountY, 0});
    }
    if (auto* t = parts_.buyInText.get()) {
        // Switched in both directions, so a button reused outside the poker lobby loses its old
        // range.
        t->node().setActive(poker);
        if (poker)
            t->setText(buyInText(stake.minBuyin, stake.maxBuyin));
    }
    // Read at fill time; a later change of game shows only after another setStake.
    const int32_t gameId = shell::GameData::instance().gameId;
    for (std::size_t k = 0; k < parts_.chipImages.size(); ++k) {
        engine::Image* chip = parts_.chipImages[k].get();
        if (!chip)
            continue;
        chip->node().setLocalPosition({enable ? static_cast<float>(parts_.unlockXPos) : 0.0f, yPos_, 0});
        // Game ids start at 1 and the index at 0, so id 3 shows the chip at index 2, named
        // "Chip3". An id outside 1 to 5 leaves all chips hidden.
        const bool shown = static_cast<int32_t>(k + 1) == gameId;
        chip->node().setActive(shown);
        // The game's chip picture, kept by the boot object once the store's assets are in.
        if (const shell::UtilLayer* util = shell::UtilLayer::Instance(); shown && util)
            shell::Art::show(*chip, util->getChip(gameId));
    }
    // Written on each fill, so a button enlarged for game 2 returns to normal size when reused for
    // another game.
    node().setLocalScale(gameId == 2 ? engine::Vec3{1.2f, 1.2f, 1} : engine::Vec3{1, 1, 1});
}

// Locked stakes are passed on too, with isEnabled_ telling the lobby which case it has. With no
// lobby instance the tap only makes its sound.
void StakeButton::onStakeClick() {
    shell::GamePlayUtils::playButtonClickSound();
    if (auto* lobby = LobbyParentController::Instance())
        lobby->selectedNoLimitTemplate(template_, isEnabled_);
}

}  // namespace lobby
