/*
 * Works out a game's pot and the winners' part of it: a boot of 100 with a service of 20 gives 400
 * and 380.
 */
#include "games/twentynine/model/BootPot.h"

#include "engine/AmountMath.h"

namespace twentynine {

BootPot BootPot::of(int64_t boot, int64_t service) {
    BootPot p;
    p.service = service;
    p.pot = engine::AmountMath::mul(boot, 4);
    p.winners = engine::AmountMath::sub(p.pot, service);
    return p;
}

}  // namespace twentynine
