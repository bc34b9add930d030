#pragma once

#include <cstdint>
#include <vector>

namespace twentynine {

// The bid popup's row: button i bids 16 + i, up to 28. The server names the lowest bid the player
// may make now; the buttons below it hide.
class BidButtons {
  public:
    static constexpr int32_t kFirstBid = 16;
    static constexpr int32_t kLastBid = 28;
    static constexpr int kCount = kLastBid - kFirstBid + 1;

    static constexpr int32_t bidOf(int button) { return kFirstBid + button; }
    // Which buttons show for that lowest bid, in row order.
    static std::vector<bool> shown(int32_t minBid);
    // Whole seconds the time bar runs for a turn of that many milliseconds (never negative).
    static int32_t barSeconds(int32_t turnTimeMs);
};

}  // namespace twentynine
