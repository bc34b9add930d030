#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lobby/model/StakeTemplate.h"

namespace lobby {

// The rules both stake pickers share: who may take a template, which button shows which
// template, how the row is spaced, where the mega-bonus mark starts and the tracking text.
class PickerRules {
  public:
    // By the server's list when it names any template; otherwise by the player's chips against
    // the template's minimum buy-in. Without the account (chips none) nothing is eligible.
    static bool eligible(const StakeTemplate& t, const std::optional<std::vector<int32_t>>& eligibleList,
                         std::optional<int64_t> chips);
    static bool listed(int32_t templateId, const std::optional<std::vector<int32_t>>& eligibleList);

    // The stake row: the first template on the first button, the others on the last buttons;
    // one entry per template shown (at most `buttons`).
    static std::vector<std::size_t> stakeSlots(std::size_t buttons, std::size_t templates);
    static float stakeSpacing(float popupWidth, float buttonWidth, std::size_t shown);

    // The stake row marks from the first template at or above the mega-bonus template; the
    // variation picker from the first at or below it. Both marks stay on for the rest of the list.
    static std::vector<bool> stakeRowMarks(const std::vector<int32_t>& ids, int32_t megaBonusTemplate,
                                           bool megaBonusEnabled);
    static std::vector<bool> variationMarks(const std::vector<int32_t>& ids, int32_t megaBonusTemplate,
                                            bool megaBonusEnabled);

    // "101,102d," : each id, "d" when it is not eligible, and a comma.
    static std::string trackingEntry(int32_t templateId, bool isEligible);
};

}  // namespace lobby
