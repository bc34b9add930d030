/*
 * Ages saved timers by the monotonic clock: saving stamps the moment and each read subtracts the
 * time since, so nothing has to tick in between.
 */
#include "table/flow/RejoinSnapshot.h"

#include <algorithm>
#include <cmath>

namespace table {

void RejoinSnapshot::saveTimer(const std::string& name, int64_t totalMs, int64_t leftMs) {
    // Saving with 1000 ms or less also removes an earlier timer of that name, so a stale one
    // cannot be restored.
    if (leftMs <= kShortestKeptMs) {
        timers_.erase(name);
        return;
    }
    timers_[name] = {totalMs, leftMs, clock_.monotonicSeconds()};
}

int64_t RejoinSnapshot::timeLeftMs(const std::string& name) const {
    const auto it = timers_.find(name);
    if (it == timers_.end())
        return 0;
    const double away = std::max(0.0, clock_.monotonicSeconds() - it->second.takenAt) * 1000.0;
    const double left = static_cast<double>(it->second.leftMs) - away;
    // 5000 ms saved at 10.0 s and read at 12.5 s leaves 2500. A run-out timer reads 0 but stays in
    // the map, so hasTimer remains true.
    return left > 0 ? static_cast<int64_t>(std::floor(left)) : 0;
}

int64_t RejoinSnapshot::totalMs(const std::string& name) const {
    const auto it = timers_.find(name);
    return it == timers_.end() ? 0 : it->second.totalMs;
}

std::optional<std::string> RejoinSnapshot::playerState(int64_t playerId) const {
    const auto it = players_.find(playerId);
    if (it == players_.end())
        return std::nullopt;
    return it->second;
}

void RejoinSnapshot::clear() {
    timers_.clear();
    players_.clear();
}

}  // namespace table
