/*
 * Turns the server's lowest bid and turn time into what the bid popup shows; a lowest bid above 28
 * hides the whole row.
 */
#include "games/twentynine/model/BidButtons.h"

namespace twentynine {

std::vector<bool> BidButtons::shown(int32_t minBid) {
    std::vector<bool> row(kCount);
    for (int i = 0; i < kCount; ++i)
        row[static_cast<std::size_t>(i)] = bidOf(i) >= minBid;
    return row;
}

int32_t BidButtons::barSeconds(int32_t turnTimeMs) {
    // The division drops part seconds, so 15900 ms gives 15 and anything under 1000 ms gives 0.
    return turnTimeMs > 0 ? turnTimeMs / 1000 : 0;
}

}  // namespace twentynine
