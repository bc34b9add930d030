/*
 * Pure functions over template ids, chips and sizes; the row functions return one entry per
 * template handled, in input order, so callers can match results by position.
 */
#include "lobby/model/PickerRules.h"

#include <algorithm>

namespace lobby {

bool PickerRules::listed(int32_t templateId, const std::optional<std::vector<int32_t>>& eligibleList) {
    return eligibleList &&
           std::find(eligibleList->begin(), eligibleList->end(), templateId) != eligibleList->end();
}

bool PickerRules::eligible(const StakeTemplate& t, const std::optional<std::vector<int32_t>>& eligibleList,
                           std::optional<int64_t> chips) {
    // A list with entries decides alone, whatever the player's chips; an empty one falls through
    // to the chips test just like an absent one.
    if (eligibleList && !eligibleList->empty())
        return listed(t.templateID, eligibleList);
    return chips && *chips >= t.minBuyin;
}

std::vector<std::size_t> PickerRules::stakeSlots(std::size_t buttons, std::size_t templates) {
    const std::size_t shown = std::min(buttons, templates);
    std::vector<std::size_t> slots;
    // With 6 buttons and 4 templates the slots are 0, 3, 4, 5, leaving buttons 1 and 2 unused.
    for (std::size_t i = 0; i < shown; ++i)
        slots.push_back(i == 0 ? 0 : buttons - shown + i);
    return slots;
}

float PickerRules::stakeSpacing(float popupWidth, float buttonWidth, std::size_t shown) {
    const float n = static_cast<float>(shown);
    // Shares 95% of the width among one gap more than there are buttons: 1000 wide with four
    // buttons of 150 gives 350 / 5 = 70.
    return (popupWidth * 0.95f - buttonWidth * n) / (n + 1.0f);
}

std::vector<bool> PickerRules::stakeRowMarks(const std::vector<int32_t>& ids, int32_t megaBonusTemplate,
                                             bool megaBonusEnabled) {
    std::vector<bool> marks;
    bool mark = false;
    for (int32_t id : ids) {
        // For ids 101, 102, 103 and a mega-bonus template of 102 the marks are false, true, true.
        if (megaBonusEnabled && megaBonusTemplate > 0 && id >= megaBonusTemplate)
            mark = true;
        marks.push_back(mark);
    }
    return marks;
}

std::vector<bool> PickerRules::variationMarks(const std::vector<int32_t>& ids, int32_t megaBonusTemplate,
                                              bool megaBonusEnabled) {
    std::vector<bool> marks;
    bool mark = false;
    for (int32_t id : ids) {
        // Suits a descending list: 103, 102, 101 against 102 gives false, true, true. A template
        // of 0 or below marks nothing.
        if (megaBonusEnabled && megaBonusTemplate >= id)
            mark = mark || megaBonusTemplate > 0;
        marks.push_back(mark);
    }
    return marks;
}

std::string PickerRules::trackingEntry(int32_t templateId, bool isEligible) {
    return std::to_string(templateId) + (isEligible ? "" : "d") + ",";
}

}  // namespace lobby
