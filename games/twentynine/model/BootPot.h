#pragma once

#include <cstdint>

namespace twentynine {

// The pot a game starts with: four boots, less the service share, is what the winners take.
// Only this sum is the client's own arithmetic; the amounts are the server's. The pot counts
// four boots whatever the number of players seated, as the server reckons it.
struct BootPot {
    int64_t pot = 0;
    int64_t service = 0;
    int64_t winners = 0;

    // Sums stop at the int64 range instead of wrapping on amounts the server got wrong.
    static BootPot of(int64_t boot, int64_t service);
};

}  // namespace twentynine
