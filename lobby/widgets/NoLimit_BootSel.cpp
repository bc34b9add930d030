/*
 * Fills a popup with a row of stake buttons, works out for each stake whether the player may take
 * it, and reports the fill and the closing to tracking. setNoLimitContent does the whole fill and
 * then shows the popup; the tracking text it builds stays in trackingText_, which onCloseComplete
 * may send later. The two closing overrides call the base popup first and then choose their events
 * by the current gameId.
 */
#include "lobby/widgets/NoLimit_BootSel.h"

#include "engine/HorizontalLayout.h"
#include "engine/Node.h"
#include "lobby/model/PickerRules.h"
#include "lobby/widgets/StakeButton.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"
#include "shell/util/CommonUtility.h"

namespace lobby {

namespace {

// A missing account is kept apart from a balance of 0: chipsText gives an empty text for the first
// and "0" for the second.
std::optional<int64_t> accountChips() {
    const auto account = shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>();
    return account ? std::optional<int64_t>(account->chipsStck) : std::nullopt;
}

std::string chipsText() {
    const auto chips = accountChips();
    return chips ? std::to_string(*chips) : "";
}

}  // namespace

void NoLimit_BootSel::build(engine::Node& root) {
    Parts p;
    engine::Node& row = root.addChild("StakeRow");
    row.setLocalPosition({0, -20, 0});
    row.setSize({1100, 200});
    p.layoutGroup = &row.addComponent<engine::HorizontalLayout>();
    for (int i = 0; i < kStakeButtons; ++i)
        p.stakeButtons.emplace_back(&StakeButton::build(row, "StakeButton" + std::to_string(i)));
    auto& popup = root.addComponent<NoLimit_BootSel>(p);
    popup.resizePopup(1100, 420);
}

void NoLimit_BootSel::clearAllButtons() {
    for (auto& b : parts_.stakeButtons)
        if (b)
            b->node().setActive(false);
}

void NoLimit_BootSel::setNoLimitContent(const TemplateStakes::List& templateList,
                                        const std::optional<std::vector<int32_t>>& eligibleList,
                                        const std::string& headerText, int32_t megaBonusTemplate) {
    // Hides the whole row first, so no button is left over from a longer earlier list.
    clearAllButtons();
    const auto templates = TemplateStakes::present(templateList);
    const std::size_t buttons = parts_.stakeButtons.size();
    if (!templates.empty() && buttons > 0) {
        setHeaderText(headerText);
        // Template i goes to button slots[i]. The loops below index templates by slot position and
        // the buttons by slot value, so stakeSlots must return no more slots than there are
        // templates, and only values below buttons.
        const auto slots = PickerRules::stakeSlots(buttons, templates.size());
        const float w = parts_.stakeButtons.front()->getWidth();
        if (auto* layout = parts_.layoutGroup.get()) {
            layout->setSpacing(PickerRules::stakeSpacing(popupSize().x, w, slots.size()));
            layout->setPadding(layout->spacing(), layout->spacing());
        }
        const auto chips = accountChips();
        // An empty list counts as no list here, and the error is logged only when the chips are
        // missing too.
        const bool listUsed = eligibleList && !eligibleList->empty();
        if (!listUsed && !chips)
            shell::CommonUtility::setErrorLog(
                "NoLimit_BootSel: no account details; every stake counts as locked");
        std::vector<int32_t> ids;
        for (std::size_t i = 0; i < slots.size(); ++i)
            ids.push_back(templates[i].templateID);
        const auto marks = PickerRules::stakeRowMarks(ids, megaBonusTemplate,
                                                      shell::GameData::instance().isMegaBonusEnabled);
        std::string tracking;
        // ids was filled in the same order, so marks[i] belongs to templates[i]. The tracking
        // entry is added even when the button's Ref is null.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto& t = templates[i];
            const bool e = PickerRules::eligible(TemplateStakes::from(t), eligibleList, chips);
            tracking += PickerRules::trackingEntry(t.templateID, e);
            if (StakeButton* b = parts_.stakeButtons[slots[i]].get())
                b->setStake(t, e, marks[i]);
        }
        if (auto* layout = parts_.layoutGroup.get())
            layout->relayout();
        trackingText_ = tracking;
        shell::ControllerServices::instance().track({"Lobby", "", tracking, "NLBootSelector", chipsText()});
    }
    // Runs with no templates as well; the popup then opens with its stake buttons hidden.
    showPopup(0);
}

std::optional<std::string> NoLimit_BootSel::closeValue(CloseType closeType) {
    switch (closeType) {
        case CloseType::CloseButton:
            return "1";
        case CloseType::OutsidePress:
            return "2";
        case CloseType::BackKey:
            return "3";
        default:
            return std::nullopt;
    }
}

void NoLimit_BootSel::popupClosed(CloseType closeType) {
    BasePopup::popupClosed(closeType);
    // Bet rummy's and poker's stake choosers report how they were closed.
    const int32_t game = shell::GameData::instance().gameId;
    if (game != 2 && game != 3)
        return;
    // A back key press reports "3"; a close type outside the three cases of closeValue sends no
    // event.
    if (const auto value = closeValue(closeType))
        shell::ControllerServices::instance().track({"BRSelect", "", "", "BRSelectClose", *value});
}

void NoLimit_BootSel::onCloseComplete() {
    BasePopup::onCloseComplete();
    // Teen patti's and poker's stake choosers report their close; bet rummy's has its own event.
    const int32_t game = shell::GameData::instance().gameId;
    // Game 3 can send this as well as the event from popupClosed; only for game 1 does it carry
    // the text of the last fill.
    if (game == 1 || game == 3)
        shell::ControllerServices::instance().track(
            {"Lobby", "", game == 1 ? trackingText_ : "", "NLBootClosed", chipsText()});
}

}  // namespace lobby
