/*
 * Turns the seat list once, at construction, so that a chair is simply an index into it; both
 * lookups then read that order.
 */
#include "table/model/SeatMap.h"

#include <algorithm>

#include "shell/util/GamePlayConstants.h"

namespace table {

SeatMap::SeatMap(std::vector<int32_t> seatIds, std::optional<int32_t> mySeatId, int32_t myChair)
    : chairs_(std::move(seatIds)) {
    const auto count = static_cast<int32_t>(chairs_.size());
    // Without a seat of the player's own, or with fewer than two seats, there is nothing to turn.
    if (!mySeatId || count < 2)
        return;
    const auto it = std::find(chairs_.begin(), chairs_.end(), *mySeatId);
    if (it == chairs_.end())
        return;
    // A negative chair falls back to 0 as well.
    const int32_t chair = myChair >= 0 && myChair < count ? myChair : 0;
    const auto index = static_cast<int32_t>(it - chairs_.begin());
    // Non-negative shifts rotate in place: seat at index i goes to chair (i + shift) % count.
    const int32_t shift = ((chair - index) % count + count) % count;
    // With five seats, index 4 and chair 2, the shift is (-2 + 5) % 5 = 3, and (4 + 3) % 5 = 2.
    shell::GamePlayConstants::RotateList(chairs_, shift);
}

std::optional<int32_t> SeatMap::chairOf(int32_t seatId) const {
    const auto it = std::find(chairs_.begin(), chairs_.end(), seatId);
    if (it == chairs_.end())
        return std::nullopt;
    return static_cast<int32_t>(it - chairs_.begin());
}

std::optional<int32_t> SeatMap::seatAt(int32_t chair) const {
    if (chair < 0 || static_cast<std::size_t>(chair) >= chairs_.size())
        return std::nullopt;
    return chairs_[static_cast<std::size_t>(chair)];
}

}  // namespace table
