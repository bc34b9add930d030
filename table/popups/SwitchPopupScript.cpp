/*
 * Builds the switch-game popup, fills it from a server offer and reports its opening and closing
 * to tracking. on() finds or creates the popup and build() makes its widgets once, with
 * placeholder colours and positions. Each offer then goes through setSwitchPopResData(), which
 * sizes the popup, hides the option buttons and has methSwitchPopRes() fill and show those whose
 * game is recognised. A tap travels through btnClicked() to the table controller as an option
 * index, after which the popup hides. The game index picks colours and names, while the option
 * index picks the button, so the two must not be mixed up.
 */
#include "table/popups/SwitchPopupScript.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/UtilLayer.h"
#include "table/flow/GameParentController.h"

namespace table {

namespace {

using shell::WidgetBuilder;
// Option backgrounds and game-name plates by game index (teen patti, rummy, poker).
constexpr engine::Color kOptionBg[3] = {
    {0.55f, 0.12f, 0.16f, 1}, {0.10f, 0.36f, 0.58f, 1}, {0.08f, 0.42f, 0.22f, 1}};
constexpr engine::Color kNamePlate[3] = {
    {0.80f, 0.20f, 0.25f, 1}, {0.20f, 0.60f, 0.85f, 1}, {0.15f, 0.65f, 0.35f, 1}};
constexpr engine::Color kChip{0.93f, 0.72f, 0.16f, 1};
constexpr engine::Color kBadge{0.90f, 0.18f, 0.20f, 1};
constexpr int32_t kHeaderFontSize = 36;
// Below the popup's top edge: the content line under the 100-unit header, and the first option
// under the content line, so that neither covers the other.
constexpr float kContentBelowTop = 122, kFirstOptionBelowTop = 215;

// The second field tells how the popup went away; the callers here pass "Auto" or "Manual". The
// chips text is read when the event is sent, so it reflects the table at closing time.
void trackMinimised(const std::string& how) {
    shell::ControllerServices::instance().track({"SwitchPopUp", how,
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "SwitchMinimized", GameParentController::chipsText()});
}

}  // namespace

// Widgets are created first and collected in Parts, because the component takes them through its
// constructor. Header and size calls come after that, since they need the finished component.
SwitchPopupScript& SwitchPopupScript::build(engine::Node& root) {
    Parts p;
    p.contentTxt = &WidgetBuilder::text(root, "ContentTxt", {0, 0}, {420, 60}, 24);
    for (std::size_t i = 0; i < kOptions; ++i) {
        OptionButton& o = p.switchGameObj[i];
        // Position, background and plate colour are placeholders: setSwitchPopResData() places the
        // button and methSwitchPopRes() colours it for its game.
        engine::Button& b = WidgetBuilder::button(root, "SwitchGameBtn" + std::to_string(i), {0, 0},
                                                  {420, 140}, "", kOptionBg[0]);
        o.buttonBgImg = &b;
        engine::Node& n = b.node();
        o.buttonTextImg = &WidgetBuilder::image(n, "GameNameImg", {50, 40}, {200, 44}, kNamePlate[0]);
        o.gameName = &WidgetBuilder::text(o.buttonTextImg->node(), "GameName", {0, 0}, {200, 44}, 26);
        o.tableType = &WidgetBuilder::text(n, "TableType", {0, -6}, {380, 34}, 22);
        o.gameChipsImg = &WidgetBuilder::image(n, "GameChipsImg", {-80, -44}, {30, 30}, kChip);
        o.gameChips = &WidgetBuilder::text(n, "GameChips", {10, -44}, {150, 34}, 24);
        // The chip picture and bonus text are children of the badge, so switching this one node on
        // or off shows or hides the whole reward.
        engine::Image& badge = WidgetBuilder::image(n, "BonusTag", {-150, 40}, {110, 44}, kBadge);
        o.bonusTag = &badge.node();
        o.bonuschipsImg = &WidgetBuilder::image(badge.node(), "BonusChipsImg", {-36, 0}, {26, 26}, kChip);
        o.bonusTxt = &WidgetBuilder::text(badge.node(), "BonusTxt", {14, 0}, {80, 40}, 22);
        o.itemCount = static_cast<int32_t>(i);
    }
    SwitchPopupScript& popup = root.addComponent<SwitchPopupScript>(p);
    popup.resizePopup(kWidth, kRowHeight);
    popup.setHeaderText("  Try Other Games");
    // The header's text stays on one line in the narrow popup.
    popup.setHeaderFontSize(kHeaderFontSize);
    // The handlers hold a Ref and check it on each click instead of keeping a bare pointer to the
    // popup. The index is captured by value, as the loop variable is gone by the time a click
    // arrives.
    engine::Ref<SwitchPopupScript> self(&popup);
    for (std::size_t i = 0; i < kOptions; ++i)
        if (engine::Button* b = p.switchGameObj[i].buttonBgImg.get())
            b->clicked.connect([self, i] {
                if (SwitchPopupScript* s = self.get())
                    s->btnClicked(i);
            });
    return popup;
}

// Looks the popup up by node name, so renaming the node would make the next call build a second
// one. A node of that name without the component does not count either, and a new child is added.
SwitchPopupScript& SwitchPopupScript::on(engine::Node& popupLayer) {
    if (engine::Node* existing = popupLayer.find(kNodeName))
        if (SwitchPopupScript* popup = existing->getComponent<SwitchPopupScript>())
            return *popup;
    engine::Node& root = popupLayer.addChild(kNodeName);
    // Switched off before build() runs, so the half-made popup is not displayed.
    root.setActive(false);
    return build(root);
}

void SwitchPopupScript::MakePopupBehindOfAll() {
    node().setAsFirstSibling();
}

// Lays the popup out for an offer, measuring positions down from the top edge at height / 2, as
// the local origin is the centre. With three options the height is 166 * 4 = 664 and the top edge
// is at 332, which puts the content line at 210 and the options at 117, -49 and -215.
void SwitchPopupScript::setSwitchPopResData(const shell::SwitchPopUpResponseCommon& offer) {
    const std::size_t n = offer.availableSwitchOPtion.size();
    const float height = kRowHeight * static_cast<float>(n + 1);
    resizePopup(kWidth, height);
    setHeaderText(offer.header);
    if (engine::Text* content = parts_.contentTxt.get()) {
        content->setText(offer.content);
        content->node().setLocalPosition({0, height / 2 - kContentBelowTop, 0});
    }
    // Hides what an earlier offer left behind; methSwitchPopRes() turns on again the buttons this
    // offer uses.
    for (OptionButton& o : parts_.switchGameObj)
        if (engine::Button* b = o.buttonBgImg.get())
            b->node().setActive(false);
    shell::ControllerServices::instance().track({"SwitchPopUp", "",
                                                 shell::GamePlayUtils::instance().getTrackGameID(),
                                                 "SwitchMaximized", GameParentController::chipsText()});
    // The popup has kOptions buttons, so entries of the offer past the third are not read.
    for (std::size_t i = 0; i < std::min(n, kOptions); ++i) {
        const shell::SwitchTableDetailCommon& o = offer.availableSwitchOPtion[i];
        // An option for a game the client does not know stays hidden.
        if (const auto g = shell::SwitchPopUpResponseCommon::gameIndex(o)) {
            // i stays the place in the server's list even when an earlier option was hidden, so
            // the index sent on a tap still matches the offer.
            methSwitchPopRes(i, *g, o.target, o.targetGameLimit, o.reward);
            if (engine::Button* b = parts_.switchGameObj[i].buttonBgImg.get())
                b->node().setLocalPosition(
                    {0, height / 2 - kFirstOptionBelowTop - kRowHeight * static_cast<float>(i), 0});
        }
    }
}

// Fills button i for game g and shows it. The caller positions the button; this method sets its
// content, and checks each widget reference before using it.
void SwitchPopupScript::methSwitchPopRes(std::size_t i, std::size_t g, const std::string& target,
                                         int64_t targetGameLim, int64_t reward) {
    // g indexes the three-entry colour tables, so the bound of 3 here must grow together with
    // them.
    if (i >= kOptions || g >= 3)
        return;
    OptionButton& o = parts_.switchGameObj[i];
    engine::Button* button = o.buttonBgImg.get();
    if (!button)
        return;
    button->node().setActive(true);
    if (auto* bg = button->node().getComponent<engine::Image>())
        bg->setColor(kOptionBg[g]);
    if (engine::Image* plate = o.buttonTextImg.get()) {
        plate->setColor(kNamePlate[g]);
        // The rummy name sits further right than the others.
        engine::Vec3 p = plate->node().localPosition();
        // Only x depends on the game; y is read back from the plate so that the height given in
        // build() is kept.
        plate->node().setLocalPosition({g == 1 ? 75.0f : 50.0f, p.y, 0});
    }
    if (engine::Text* name = o.gameName.get())
        name->setText(GameParentController::gameName[g]);
    if (engine::Text* type = o.tableType.get())
        type->setText(target);
    if (engine::Text* chips = o.gameChips.get())
        chips->setText(shell::SwitchPopUpResponseCommon::amountText(targetGameLim));
    if (engine::Text* bonus = o.bonusTxt.get())
        bonus->setText(" " + shell::SwitchPopUpResponseCommon::amountText(reward));
    o.itemCount = static_cast<int32_t>(i);
    // Chip sprites are requested with a number starting at 1, hence g + 1: game index 0 asks for
    // chip 1. Both chip pictures of the option get the same sprite.
    if (shell::UtilLayer* util = shell::UtilLayer::Instance())
        if (const engine::Sprite* chip = util->getChip(static_cast<int>(g) + 1))
            for (engine::Image* image : {o.bonuschipsImg.get(), o.gameChipsImg.get()})
                if (image)
                    shell::Art::show(*image, chip);
    // A limit of 0 hides the amount and its chip, and a reward of 0 hides the badge. These are set
    // both ways on each call because the same button is reused by later offers.
    const bool limit = targetGameLim != 0;
    if (engine::Text* chips = o.gameChips.get())
        chips->node().setActive(limit);
    if (engine::Image* image = o.gameChipsImg.get())
        image->node().setActive(limit);
    if (engine::Node* tag = o.bonusTag.get())
        tag->setActive(reward != 0);
}

void SwitchPopupScript::btnClicked(std::size_t i) {
    if (i >= kOptions)
        return;
    // Without the network the popup stays as it is.
    if (!shell::GamePlayUtils::instance().isNetConnected())
        return;
    // Passes the option's index rather than its game index. Without a table controller nothing is
    // chosen, but the popup still hides.
    if (GameParentController* table = GameParentController::Instance())
        table->chooseSwitchOption(parts_.switchGameObj[i].itemCount);
    hidePopup();
}

// Sends the report and nothing else; it does not hide the popup itself.
void SwitchPopupScript::HidepopupExternal_tracking() {
    trackMinimised("Auto");
}

void SwitchPopupScript::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // Just the close button counts as "Manual"; any other close type is reported as "Auto".
    trackMinimised(closeType == CloseType::CloseButton ? "Manual" : "Auto");
}

}  // namespace table
