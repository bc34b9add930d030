/*
 * Pairs claims too large for a 32-bit record with the record shown later, by comparing clamped
 * values.
 */
#include "lobby/model/ClaimAmounts.h"

#include <algorithm>
#include <limits>

namespace lobby {

int32_t ClaimAmounts::narrow(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void ClaimAmounts::carry(int64_t fullAmount) {
    if (narrow(fullAmount) != fullAmount)
        carried_.push_back(fullAmount);
}

int64_t ClaimAmounts::shownChips(int32_t recordAmount) {
    // Oversized claims all clamp to the same figure, so order tells them apart: after 3000000000
    // and 4000000000, a record of 2147483647 yields them in that order.
    auto found = std::find_if(carried_.begin(), carried_.end(),
                              [&](int64_t full) { return narrow(full) == recordAmount; });
    if (found == carried_.end())
        return recordAmount;
    const int64_t full = *found;
    carried_.erase(found);
    return full;
}

}  // namespace lobby
