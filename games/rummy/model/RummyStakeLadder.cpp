/*
 * Builds the ascending choice of stakes for a turn and finds the neighbours of a stake in it.
 * build() makes the ladder; shown(), raised() and lowered() only read it and keep no state.
 */
#include "games/rummy/model/RummyStakeLadder.h"

#include <algorithm>

#include "engine/AmountMath.h"

namespace rummy {

// 1000 chips give 12.5, so 12. A float holds whole numbers exactly only up to 16,777,216, so
// larger balances may be rounded first.
int64_t RummyStakeLadder::chipCap(int64_t chips) {
    return static_cast<int64_t>(static_cast<float>(chips) / 80.0f);
}

std::vector<int64_t> RummyStakeLadder::build(const Update& u, bool raiseRulesOn,
                                             std::optional<int64_t> accountChips) {
    std::vector<int64_t> ladder;
    if (raiseRulesOn) {
        if (u.stakeList.empty() || u.maxRaiseCnt < 1 || !accountChips)
            return {u.currentStake};
        // With stakes 5, 10, 20, 40, three raises and a current stake of 5, a cap of 25 gives 5,
        // 10, 20 and a cap of 15 gives 5, 10, 15. Entry k - 1 is never below top, so the loop
        // always ends by adding top.
        const std::size_t k = std::min(static_cast<std::size_t>(u.maxRaiseCnt), u.stakeList.size());
        const int64_t cap = chipCap(*accountChips);
        const int64_t top = std::min(cap, u.stakeList[k - 1]);
        if (cap <= u.currentStake)
            return {cap};
        ladder.push_back(u.currentStake);
        for (int64_t entry : u.stakeList) {
            if (entry >= top) {
                ladder.push_back(top);
                break;
            }
            if (entry > u.currentStake)
                ladder.push_back(entry);
        }
        return ladder;
    }
    if (u.currentStake >= u.maxStake)
        return {u.maxStake};
    if (u.incrementVal <= 0)
        return {u.currentStake, u.maxStake};
    // The step comes from the server: the ladder is bounded whatever it says.
    for (int64_t v = u.currentStake; v < u.maxStake && ladder.size() < kMaxSteps; v += u.incrementVal) {
        ladder.push_back(v);
        // Stops before a step past the maximum: 10 to 25 by 10 gives 10, 20, then 25.
        if (v > engine::AmountMath::sub(u.maxStake, u.incrementVal))
            break;
    }
    ladder.push_back(u.maxStake);
    return ladder;
}

int64_t RummyStakeLadder::shown(const std::vector<int64_t>& ladder, bool myTurn, int64_t v) {
    if (ladder.empty())
        return 0;
    if (!myTurn)
        return ladder.front();
    const auto above = std::find_if(ladder.begin(), ladder.end(), [v](int64_t e) { return v < e; });
    if (above == ladder.end())
        return ladder.back();
    if (above == ladder.begin())
        return ladder.front();
    const int64_t before = *(above - 1);
    // Between 10 and 20, 14 shows 10 and 15 shows 20.
    return (v - before) < (*above - v) ? before : *above;
}

int64_t RummyStakeLadder::raised(const std::vector<int64_t>& ladder, int64_t stake) {
    const auto last = std::find(ladder.rbegin(), ladder.rend(), stake);
    if (last == ladder.rend() || last == ladder.rbegin())
        return stake;
    // In a reverse iterator, one back is the next higher entry.
    return *(last - 1);
}

int64_t RummyStakeLadder::lowered(const std::vector<int64_t>& ladder, int64_t v, int64_t currentStake) {
    const auto first = std::find_if(ladder.begin(), ladder.end(), [v](int64_t e) { return e >= v; });
    // A stake at or below the first entry, or above the last, has no step down and stays.
    const int64_t prev = (first == ladder.begin() || first == ladder.end()) ? v : *(first - 1);
    return std::max(prev, currentStake);
}

}  // namespace rummy
