#pragma once

#include <cstdint>
#include <vector>

#include "lobby/model/StakeTemplate.h"

namespace lobby::testing {

inline StakeTemplate stake(int32_t id, int32_t ante, int32_t minBuyin, int32_t maxPlayer) {
    StakeTemplate t;
    t.templateID = id;
    t.ante = ante;
    t.minBuyin = minBuyin;
    t.maxPlayer = maxPlayer;
    return t;
}

// Antes 10, 20, 50 for five players, with a two-player 30 in between that the arrows never reach.
inline std::vector<StakeTemplate> sampleStakes() {
    return {stake(1, 10, 800, 5), stake(2, 20, 1600, 5), stake(9, 30, 2400, 2), stake(3, 50, 5000, 5)};
}

}  // namespace lobby::testing
