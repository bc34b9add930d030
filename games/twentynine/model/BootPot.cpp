#include "games/twentynine/model/BootPot.h"

#include <limits>

namespace twentynine {

BootPot BootPot::of(int64_t boot, int64_t service) {
    BootPot p;
    p.service = service;
    int64_t pot = 0;
    if (__builtin_mul_overflow(boot, int64_t{4}, &pot))
        pot = boot < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    p.pot = pot;
    int64_t winners = 0;
    if (__builtin_sub_overflow(pot, service, &winners))
        winners = service < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    p.winners = winners;
    return p;
}

}  // namespace twentynine
