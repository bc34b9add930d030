#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace store {

// The tile states of a returning-bonus calendar of `days` days on day `today` (1-based): days
// before today are collected, today is today, the day after is tomorrow, the last day is the
// gift box. Only as many days as the popup has tiles are laid out.
class ReturningBonusCalendar {
  public:
    struct Tile {
        int32_t day = 0;
        bool isFinished = false;
        bool isToday = false;
        bool isTomorrow = false;
        bool isLastDay = false;
        bool operator==(const Tile&) const = default;
    };

    static std::vector<Tile> tiles(std::size_t days, int32_t today, std::size_t maxTiles);
    // Today's position in the calendar, none when the server's day lies outside it.
    static std::optional<std::size_t> todayIndex(std::size_t days, int32_t today);
    static bool todayIsLastDay(std::size_t days, int32_t today) {
        return days > 0 && today == static_cast<int64_t>(days);
    }
};

}  // namespace store
