#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "games/rummy/model/CardGroups.h"
#include "table/model/CardData.h"

namespace rummy {

// What the hand's groups are worth while the player arranges them.
struct HandEvaluation {
    // Points of every card outside a meld, at most MAX_POINTS.
    int32_t points = 0;
    // A pure sequence was found.
    bool isFirstSeq = false;
    // A second sequence (pure or impure) was found.
    bool isSecondSeq = false;
    // Per group, left to right: the group counts as a meld.
    std::vector<bool> melds;

    static constexpr int32_t MAX_POINTS = 80;
};

// Evaluates the groups in passes: a pure sequence first, then a second sequence, then sets, each
// pass marking at most one group of three or more cards. Nothing counts without a pure sequence,
// and no set counts without a second sequence. `wildValue` is the number part of the table's wild
// joker ("" until it is known). The groups are only read.
HandEvaluation evaluateHand(const CardGroups& groups, std::string_view wildValue);

// The same on cards already read; each group is a span into the caller's cards.
HandEvaluation evaluateGroups(std::span<const std::span<const table::CardData>> groups);

}  // namespace rummy
