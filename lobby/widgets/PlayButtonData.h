#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "lobby/model/StakeTemplate.h"

namespace lobby {

// One play button of a lobby's strip, as the lobby describes it.
struct PlayButtonData {
    // The name and identity; of a name holding a colon only the part after it is shown.
    std::string buttonName;
    std::string superBonusText;
    bool isNew = false;
    int fontSize = 35;
    engine::Color fontColor{1, 1, 1, 1};
    std::vector<StakeTemplate> playStakes;
    int32_t selectedStake = 0;
    bool showRaiseArrow = false;
    bool showMegaBonusTag = false;

    bool hasSuperBonus() const { return !superBonusText.empty(); }
};

}  // namespace lobby
