/*
 * Keeps the pot displays as plain state: update fills them, the clearing and payout calls change
 * visibility or opacity, and matches compares a new list with what is shown. Hiding a pot keeps
 * its amount, which lets clearUnhandled show it again without a new list; reset is what zeroes the
 * amounts.
 */
#include "games/poker/model/PokerPots.h"

#include <algorithm>

namespace poker {

std::size_t PokerPots::update(const std::vector<int64_t>& potSize, bool recon) {
    clearAll();
    const std::size_t used = std::min<std::size_t>(potSize.size(), kPots);
    for (std::size_t i = 0; i < used; ++i) {
        // A negative amount counts as 0, which is shown in live play and left hidden in a replay.
        const int64_t amount = std::max<int64_t>(potSize[i], 0);
        if (amount > 0 || !recon)
            pots_[i] = {true, amount, 1.0f};
    }
    return potSize.size() - used;
}

void PokerPots::clearAll() {
    for (auto& p : pots_) {
        p.shown = false;
        p.alpha = 1.0f;
    }
}

void PokerPots::reset() {
    clearAll();
    for (auto& p : pots_)
        p.amount = 0;
}

void PokerPots::clearUnhandled(const std::vector<int32_t>& potTypes) {
    if (potTypes.empty())
        return;
    clearAll();
    for (const int32_t type : potTypes)
        if (isPotType(type))
            pots_[static_cast<std::size_t>(type)].shown = true;
}

bool PokerPots::highlight(int32_t potType) {
    if (!isPotType(potType))
        return false;
    // Dimming all of them first undoes an earlier highlight, so one pot at a time stands out.
    for (auto& p : pots_)
        p.alpha = kDimmedAlpha;
    pots_[static_cast<std::size_t>(potType)].alpha = 1.0f;
    return true;
}

bool PokerPots::hide(int32_t potType) {
    if (!isPotType(potType))
        return false;
    pots_[static_cast<std::size_t>(potType)].shown = false;
    return true;
}

int32_t PokerPots::shownCount() const {
    return static_cast<int32_t>(
        std::count_if(pots_.begin(), pots_.end(), [](const Pot& p) { return p.shown; }));
}

const PokerPots::Pot& PokerPots::pot(int32_t potType) const {
    static const Pot none{};
    return isPotType(potType) ? pots_[static_cast<std::size_t>(potType)] : none;
}

bool PokerPots::matches(const std::vector<int64_t>& potSize) const {
    // Equal counts also keep the index below four. With pots 0 and 2 on show, a list of two passes
    // here but fails in the loop, as pot 1 is hidden.
    if (potSize.size() != static_cast<std::size_t>(shownCount()))
        return false;
    for (std::size_t i = 0; i < potSize.size(); ++i)
        if (!pots_[i].shown || pots_[i].amount != potSize[i])
            return false;
    return true;
}

}  // namespace poker
