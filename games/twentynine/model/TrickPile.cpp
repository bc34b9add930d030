/*
 * Keeps the trick's cards by slot and, apart from that, counts the order in which they were laid.
 */
#include "games/twentynine/model/TrickPile.h"

namespace twentynine {

std::optional<int> TrickPile::lay(int slot, const std::string& code) {
    if (slot < 0 || slot >= kSlots)
        return std::nullopt;
    ++counter_;
    slots_[static_cast<std::size_t>(slot)] = code;
    // The place is read before the count closes, so the fourth card still returns 3 while the
    // counter goes back to -1.
    const int place = counter_;
    if (counter_ == kSlots - 1)
        counter_ = -1;
    return place;
}

std::optional<int> TrickPile::slotOf(const std::string& code) const {
    for (int i = 0; i < kSlots; ++i)
        if (slots_[static_cast<std::size_t>(i)] == code)
            return i;
    return std::nullopt;
}

void TrickPile::gather() {
    counter_ = -1;
    slots_ = {};
}

void TrickPile::clear() {
    gather();
}

}  // namespace twentynine
