/*
 * Turns a calendar length and today's 1-based number into tile states and list positions; both
 * functions depend on their arguments alone.
 */
#include "store/promotions/ReturningBonusCalendar.h"

#include <algorithm>

namespace store {

std::vector<ReturningBonusCalendar::Tile> ReturningBonusCalendar::tiles(std::size_t days, int32_t today,
                                                                        std::size_t maxTiles) {
    std::vector<Tile> out;
    const std::size_t shown = std::min(days, maxTiles);
    for (std::size_t i = 1; i <= shown; ++i) {
        const auto day = static_cast<int64_t>(i);
        Tile tile;
        tile.day = static_cast<int32_t>(i);
        tile.isFinished = day < today;
        tile.isToday = day == today;
        // Widened to 64 bits so that adding 1 cannot overflow at the largest int32_t.
        tile.isTomorrow = day == int64_t{today} + 1;
        // Compared with days, not shown: 10 days on 7 tiles mark no last tile.
        tile.isLastDay = i == days;
        out.push_back(tile);
    }
    return out;
}

std::optional<std::size_t> ReturningBonusCalendar::todayIndex(std::size_t days, int32_t today) {
    // Testing below 1 first keeps a negative day from turning into a huge unsigned value.
    if (today < 1 || static_cast<std::size_t>(today) > days)
        return std::nullopt;
    return static_cast<std::size_t>(today) - 1;
}

}  // namespace store
