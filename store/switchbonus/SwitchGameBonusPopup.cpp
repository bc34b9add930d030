/*
 * Builds and fills the popup shown for a table switch. The build step lays out two alternative
 * groups, one for an offer with a bonus and one without, then adds the component and wires the OK
 * button. SetData later picks the group from the reward, and the target's limit decides whether
 * the game name sits in that group or on a line of its own. Icon colour and chip sprite come from
 * the game id in GameData, not from the offer, so that id has to be current before SetData runs.
 */
#include "store/switchbonus/SwitchGameBonusPopup.h"

#include <array>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/game/MegaBonusModel.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"

namespace store {

using shell::WidgetBuilder;

namespace {

constexpr engine::Color kChipColor{0.93f, 0.74f, 0.20f, 1};
// The games' own colours stand in for their icons: teen patti, rummy, poker.
constexpr std::array<engine::Color, 3> kGameColors{
    {{0.55f, 0.20f, 0.65f, 1}, {0.15f, 0.45f, 0.80f, 1}, {0.10f, 0.55f, 0.35f, 1}}};

// Puts one group at height top and returns handles to its parts. The chip frame sits 20 below the
// group's centre, so a top of -20 places it at -40 in the root and a top of 40 places it at 20.
// Chip and amount are children of the frame, so hiding the frame hides both.
SwitchGameBonusPopup::Layout buildLayout(engine::Node& root, const char* name, float top) {
    SwitchGameBonusPopup::Layout l;
    engine::Node& group = root.addChild(name);
    group.setLocalPosition({0, top, 0});
    group.setSize({760, 160});
    l.group = &group;
    l.gameIcon = &WidgetBuilder::image(group, "GameIcon", {-300, 30}, {80, 80}, kGameColors[0]);
    l.gameTypeText = &WidgetBuilder::text(group, "GameType", {40, 40}, {560, 44}, 32);
    engine::Node& frame = group.addChild("ChipFrame");
    frame.setLocalPosition({40, -20, 0});
    frame.setSize({400, 44});
    l.chipFrame = &frame;
    l.chipImg = &WidgetBuilder::image(frame, "ChipImage", {-150, 0}, {36, 36}, kChipColor);
    l.chipAmountText = &WidgetBuilder::text(frame, "ChipAmount", {30, 0}, {300, 44}, 30);
    return l;
}

}  // namespace

void SwitchGameBonusPopup::build(engine::Node& root) {
    Parts parts;
    parts.bonusChip = &WidgetBuilder::image(root, "BonusChip", {-120, 120}, {56, 56}, kChipColor);
    parts.bonusText = &WidgetBuilder::text(root, "BonusAmount", {40, 120}, {300, 60}, 44);
    parts.withBonus = buildLayout(root, "WithBonus", -20);
    parts.withoutBonus = buildLayout(root, "WithoutBonus", 40);
    parts.gameTypeWithoutBoot = &WidgetBuilder::text(root, "GameTypeWithoutBoot", {0, -110}, {700, 44}, 30);
    engine::Button& ok = WidgetBuilder::button(root, "OkButton", {0, -190}, {240, 70}, "OK");
    auto& popup = root.addComponent<SwitchGameBonusPopup>(std::move(parts));
    popup.setHeaderText("Switch Game");
    popup.resizePopup(840, 480);
    ok.clicked.connect([&popup] {
        shell::GamePlayUtils::playButtonClickSound();
        popup.hidePopup();
    });
}

void SwitchGameBonusPopup::SetData(const shell::SwitchTableDetailCommon& d) {
    // A reward of zero or less counts as no bonus.
    isBonusGiven_ = d.reward > 0;
    parts_.withBonus.group->setActive(isBonusGiven_);
    parts_.withoutBonus.group->setActive(!isBonusGiven_);
    parts_.bonusChip->node().setActive(isBonusGiven_);
    parts_.bonusText->node().setActive(isBonusGiven_);
    if (isBonusGiven_)
        parts_.bonusText->setText(shell::MegaBonusModel::amount(d.reward));
    resizePopup(840, isBonusGiven_ ? 550 : 480);
    // The other group may keep texts from an earlier offer; they stay unseen because its group is
    // inactive.
    const Layout& chosen = isBonusGiven_ ? parts_.withBonus : parts_.withoutBonus;
    chosen.gameTypeText->setText(d.target);
    chosen.chipAmountText->setText(std::to_string(d.targetGameLimit));
    const bool hasBoot = d.targetGameLimit > 0;
    for (const Layout* l : {&parts_.withBonus, &parts_.withoutBonus})
        l->chipFrame->setActive(hasBoot);
    // The name must appear once. With a limit of 0 the name just written into the chosen group is
    // blanked again and moves to the separate line: reward 500 and limit 0 leave the withBonus
    // text empty and the target below it.
    if (hasBoot) {
        parts_.gameTypeWithoutBoot->setText("");
    } else {
        if (!isBonusGiven_)
            parts_.withoutBonus.gameTypeText->setText("");
        parts_.gameTypeWithoutBoot->setText(d.target);
        parts_.withBonus.gameTypeText->setText("");
    }
    setGameSpecificChip();
}

void SwitchGameBonusPopup::setGameSpecificChip() {
    // Ids start at 1 and the table at 0, so game 3 takes kGameColors[2].
    const int32_t game = shell::GameData::instance().gameId;
    // The game icons are indexed by the current game; another id keeps the icon as it is.
    if (game >= 1 && game <= static_cast<int32_t>(kGameColors.size()))
        for (const Layout* l : {&parts_.withBonus, &parts_.withoutBonus})
            l->gameIcon->setColor(kGameColors[static_cast<std::size_t>(game - 1)]);
    // Without a UtilLayer or a sprite for this game, the chip images keep what they showed before.
    const shell::UtilLayer* util = shell::UtilLayer::Instance();
    if (const engine::Sprite* chip = util ? util->getChip(game) : nullptr)
        for (engine::Image* image :
             {parts_.bonusChip.get(), parts_.withBonus.chipImg.get(), parts_.withoutBonus.chipImg.get()})
            shell::Art::show(*image, chip);
}

}  // namespace store
