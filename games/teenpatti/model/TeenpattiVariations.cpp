/*
 * Names a variation by its number and decides from the lobby's items and the table whether
 * variations are on.
 */
#include "games/teenpatti/model/TeenpattiVariations.h"

#include <algorithm>
#include <array>

namespace teenpatti {

std::string TeenpattiVariations::name(int32_t variationType) {
    static constexpr std::array<const char*, 7> kNames{
        "MUFLISS", "LOWEST JOKER", "AK47", "10x BOOT", "HUKUM", "Royal Teen Patti", "HIGHEST JOKER"};
    // Types count from 1 but the array from 0, so 1 gives MUFLISS and 7 gives HIGHEST JOKER.
    if (variationType < 1 || variationType > static_cast<int32_t>(kNames.size()))
        return "";
    return kNames[static_cast<std::size_t>(variationType - 1)];
}

bool TeenpattiVariations::enabled(const std::optional<std::vector<int32_t>>& lobbyItems, bool atTableScene,
                                  std::optional<int64_t> privateTableCode) {
    if (!lobbyItems ||
        std::find(lobbyItems->begin(), lobbyItems->end(), kVariationsItem) == lobbyItems->end())
        return false;
    // A missing or negative code does not count as a private table.
    return !(atTableScene && privateTableCode && *privateTableCode >= 0);
}

}  // namespace teenpatti
