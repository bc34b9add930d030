#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lobby/model/StakeTemplate.h"

namespace lobby {

// The stake bar of a play button: its arrows walk through the templates for the chosen table
// size (the candidates, in list order) from the ante last chosen on that button.
class StakeArrows {
  public:
    enum class NextStake { None, Affordable, TooDear };

    StakeArrows() = default;
    StakeArrows(std::vector<StakeTemplate> stakes, int32_t players);

    bool empty() const { return stakes_.empty(); }
    const std::vector<StakeTemplate>& candidates() const { return candidates_; }

    // The ante a request for `chipStack` shows and stores. 0 or below means the first template's
    // ante, or the first candidate's when the first template is for another table size (so the
    // stored ante is always one the arrows can reach). none with no templates.
    std::optional<int32_t> anteFor(int32_t chipStack) const;

    bool rightEnabled(int32_t lastAnte) const { return nextUp(lastAnte).has_value(); }
    bool leftEnabled(int32_t lastAnte) const { return nextDown(lastAnte).has_value(); }
    // The first candidate above the ante, and the last one below it.
    std::optional<StakeTemplate> nextUp(int32_t lastAnte) const;
    std::optional<StakeTemplate> nextDown(int32_t lastAnte) const;

    // Whether the player can afford the next stake up; None when there is no stake above.
    NextStake nextStake(int32_t lastAnte, int64_t chips) const;
    bool canPlayNextStakeTable(int32_t lastAnte, int64_t chips) const {
        return nextStake(lastAnte, chips) == NextStake::Affordable;
    }
    // The right arrow glows while it leads to a stake the player can afford.
    bool rightGlows(int32_t lastAnte, int64_t chips) const { return canPlayNextStakeTable(lastAnte, chips); }

  private:
    std::vector<StakeTemplate> stakes_;
    std::vector<StakeTemplate> candidates_;
};

}  // namespace lobby
