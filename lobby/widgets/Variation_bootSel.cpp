/*
 * Shows the variation templates of a server response as a row of buttons and acts on the one
 * tapped. build() makes a fixed row of hidden buttons; NLResponce() stores the response, then
 * reveals and wires one button per template. Button i stands for entry i of getAllTemplate_, and
 * taps look the template up by that index. An eligible tap goes to onVariationChosen, an
 * ineligible one to the lobby's not-enough-chips popup. The tracking text built while filling the
 * row is kept for the close event.
 */
#include "lobby/widgets/Variation_bootSel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "lobby/LobbyParentController.h"
#include "lobby/model/PickerRules.h"
#include "lobby/widgets/TemplateStakes.h"
#include "shell/assets/Art.h"
#include "shell/controller/ControllerServices.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/GameData.h"
#include "shell/state/TeenPattiGameData.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/GamePlayUtils.h"

namespace lobby {

using shell::WidgetBuilder;

void Variation_bootSel::build(engine::Node& root) {
    Parts p;
    for (int i = 0; i < kButtons; ++i) {
        // Centres run from -375 to 375 in steps of 150, so the six buttons are centred on the
        // popup. With a width of 130 the row spans 880 of the 1000 set below.
        const float x = -375.0f + 150.0f * static_cast<float>(i);
        engine::Button& b = WidgetBuilder::button(root, "NoLimitBtn" + std::to_string(i), {x, -20},
                                                  {130, 160}, "", p.buttonImage[0]);
        if (engine::Text* ante = WidgetBuilder::buttonLabel(b))
            ante->setFontSize(30);
        // NLResponce() finds this text as child 1 of the button, so it must stay the second child;
        // the lock and the bonus mark are added after it.
        WidgetBuilder::text(b.node(), "Kind", {0, -55}, {120, 36}, 22);
        // Until a list names a stake for it, a button stays out of sight.
        b.node().setActive(false);
        p.noLimitBtn.emplace_back(&b);
        auto& lock = WidgetBuilder::image(b.node(), "Lock", {0, 45}, {36, 36}, {0.1f, 0.1f, 0.1f, 1});
        // A padlock, not a plain square; the plain colour stays without the art.
        shell::Art::show(lock, "LockIcon");
        lock.node().setActive(false);
        p.lockImg.emplace_back(&lock);
        engine::Node& mega = b.node().addChild("MegaBonus");
        mega.setLocalPosition({0, 95, 0});
        WidgetBuilder::image(mega, "Image", {0, 0}, {120, 26}, {0.7f, 0.2f, 0.8f, 1});
        WidgetBuilder::text(mega, "Text", {0, 0}, {120, 26}, 16, "MEGA BONUS");
        mega.setActive(false);
        p.megaBonusStakeAnim.emplace_back(&mega);
    }
    auto& popup = root.addComponent<Variation_bootSel>(p);
    popup.resizePopup(1000, 420);
    popup.setHeaderText("Variations");
}

// Here 9999 still prints as plain digits and 10000 is the first short form, unlike StakeButton,
// where 9999 is already short.
std::string Variation_bootSel::anteText(int32_t ante) {
    return ante <= kPlainDigitsUpTo ? std::to_string(ante)
                                    : shell::ConversionUtility::getNormalizedNumber(ante, 2, 4);
}

bool Variation_bootSel::isEligible(int32_t templateId) const {
    return std::find(eligibleTemplateId_.begin(), eligibleTemplateId_.end(), templateId) !=
           eligibleTemplateId_.end();
}

// The chip stack as tracking text, empty while no account details are held.
std::string Variation_bootSel::chipsText() const {
    return accDetailResponce_ ? std::to_string(accDetailResponce_->chipsStck) : "";
}

void Variation_bootSel::NLResponce(
    const CommonMessage::NLBootResponse& nlBootResponce,
    const std::optional<CommonMessage::AccountDetailResponse>& accDetResponse) {
    accDetailResponce_ = accDetResponse;
    // Empty entries are dropped before anything is indexed, so ids, marks, buttons and click
    // indexes all count the same compacted list.
    getAllTemplate_ = TemplateStakes::present(nlBootResponce.getAllTemplate);
    // Without an eligible list no template is found in it, and every button shown is locked.
    eligibleTemplateId_ = nlBootResponce.eligibleTemplateId.value_or(std::vector<int32_t>{});
    // A list longer than the popup's buttons shows as many as there are buttons.
    const std::size_t shown = std::min(getAllTemplate_.size(), parts_.noLimitBtn.size());
    // Only the ids that get a button are passed on, in button order, so marks[i] belongs to button
    // i.
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < shown; ++i)
        ids.push_back(getAllTemplate_[i].templateID);
    const auto marks = PickerRules::variationMarks(ids, nlBootResponce.megaBonusTemplate,
                                                   shell::GameData::instance().isMegaBonusEnabled);
    std::string tracking;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& t = getAllTemplate_[i];
        engine::Button* button = parts_.noLimitBtn[i].get();
        // A missing button is skipped whole, which also leaves its template out of the tracking
        // text.
        if (!button)
            continue;
        button->node().setActive(true);
        const bool e = isEligible(t.templateID);
        if (auto* image = button->node().getComponent<engine::Image>())
            image->setColor(parts_.buttonImage[e ? 0 : 1]);
        if (i < parts_.lockImg.size() && parts_.lockImg[i])
            parts_.lockImg[i]->node().setActive(!e);
        if (i < parts_.megaBonusStakeAnim.size() && parts_.megaBonusStakeAnim[i])
            parts_.megaBonusStakeAnim[i]->setActive(marks[i]);
        if (engine::Text* ante = WidgetBuilder::buttonLabel(*button))
            ante->setText(anteText(t.ante));
        // Handlers of an earlier response are removed first; otherwise one tap would run
        // noLimitBtnClick() once per response received.
        button->clicked.clear();
        // Index and eligibility are copied into the handler, so the tap uses the eligibility
        // worked out for this response.
        button->clicked.connect([this, i, e] { noLimitBtnClick(i, e); });
        if (engine::Node* kind = button->node().child(1))
            if (auto* text = kind->getComponent<engine::Text>())
                text->setText(t.fixedLimit == 1 ? "Fixed" : "No Limit");
        tracking += PickerRules::trackingEntry(t.templateID, e);
        trackingText_ = tracking;
    }
    shell::ControllerServices::instance().track({"Lobby", "", tracking, "VarBootSelector", chipsText()});
}

void Variation_bootSel::noLimitBtnClick(std::size_t templateIndex, bool isEligible) {
    shell::GamePlayUtils::playButtonClickSound();
    // Guards the lookup against an index beyond the stored list; such a tap only makes the click
    // sound.
    if (templateIndex >= getAllTemplate_.size())
        return;
    const auto& t = getAllTemplate_[templateIndex];
    // The shared state is written before eligibility is checked, so a locked variation is recorded
    // as the chosen one too.
    shell::GameData::instance().setSocketMessage(t);
    // The table reads the chosen variation's limits from here.
    shell::TeenPattiGameData::instance().variationTemplateDetailResponse = t;
    if (isEligible) {
        // A fixedLimit of 1 opens table index 1, NORMAL_GAME; any other value opens index 0,
        // NO_LIMIT_TABLE.
        const int32_t tableIndex = t.fixedLimit == 1 ? NORMAL_GAME : NO_LIMIT_TABLE;
        if (onVariationChosen)
            onVariationChosen(tableIndex, t);
        shell::ControllerServices::instance().track(
            {"Lobby", std::to_string(t.templateID), "", "ClickedVarBoot", chipsText()});
        return;
    }
    // The buy-in limit is stored in both places before the popup is asked for, so it is already
    // there when the popup opens.
    lastIneligibleMaxBuyIn_ = t.maxBuyin;
    shell::TeenPattiGameData::instance().teenpattiMaxBuyIn = t.maxBuyin;
    if (auto* lobby = LobbyParentController::Instance())
        lobby->showNotEnoughChipsPopup();
}

// Only deactivates the node; it calls neither the base version nor onCloseComplete(), so no close
// event is tracked from here.
void Variation_bootSel::hidePopup() {
    node().setActive(false);
}

// The base class finishes closing first, then the event repeats the entries tracked when the list
// was shown.
void Variation_bootSel::onCloseComplete() {
    BasePopup::onCloseComplete();
    shell::ControllerServices::instance().track({"Lobby", "", trackingText_, "VarBootClosed", chipsText()});
}

}  // namespace lobby
