#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace table {

// What a table keeps to redraw itself after the app comes back or the table is rejoined: the
// running timers (a turn, a declaration) as the total and the time left at a moment of the
// monotonic clock, and the last state shown for each player. It lives for the whole run, across
// scene changes. A timer with a second or less left is not worth restarting and is not kept.
class RejoinSnapshot {
  public:
    static constexpr int64_t kShortestKeptMs = 1000;

    struct Timer {
        int64_t totalMs = 0;
        int64_t leftMs = 0;
        double takenAt = 0;  // monotonic seconds
    };

    explicit RejoinSnapshot(const engine::Clock& clock) : clock_(clock) {}

    void saveTimer(const std::string& name, int64_t totalMs, int64_t leftMs);
    void clearTimer(const std::string& name) { timers_.erase(name); }
    // Milliseconds left now; 0 once run out or when nothing is kept.
    int64_t timeLeftMs(const std::string& name) const;
    int64_t totalMs(const std::string& name) const;
    bool hasTimer(const std::string& name) const { return timers_.count(name) != 0; }

    // The last state text a player's seat showed (a game's own encoding).
    void savePlayerState(int64_t playerId, std::string state) { players_[playerId] = std::move(state); }
    std::optional<std::string> playerState(int64_t playerId) const;
    void clearPlayers() { players_.clear(); }

    void clear();

  private:
    const engine::Clock& clock_;
    std::map<std::string, Timer> timers_;
    std::map<int64_t, std::string> players_;
};

}  // namespace table
