/*
 * Keeps the main pot and the side pots at 0 or above and totals them with capped addition.
 */
#include "table/model/TablePots.h"

#include "engine/AmountMath.h"

namespace table {
namespace {

int64_t addCapped(int64_t a, int64_t b) {
    return engine::AmountMath::add(a, b);
}

}  // namespace

int64_t TablePots::total() const {
    int64_t sum = main_;
    for (int64_t side : sides_)
        sum = addCapped(sum, side);
    return sum;
}

void TablePots::addBet(int64_t amount) {
    if (amount > 0)
        main_ = addCapped(main_, amount);
}

void TablePots::setSidePots(const std::vector<int64_t>& amounts) {
    // Replaces the whole list. A negative amount is stored as 0, not skipped, so positions still
    // match the server's order.
    sides_.clear();
    for (int64_t a : amounts)
        sides_.push_back(clean(a));
}

void TablePots::clear() {
    main_ = 0;
    sides_.clear();
}

}  // namespace table
