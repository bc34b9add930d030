#pragma once

#include <cstdint>
#include <vector>

namespace table {

// The chips in the middle: the main pot and, once a player is all in, the side pots in the order
// the server lists them. Amounts come from the server: a negative one counts as 0 and sums stop
// at the largest amount instead of wrapping.
class TablePots {
  public:
    int64_t mainPot() const { return main_; }
    const std::vector<int64_t>& sidePots() const { return sides_; }
    int64_t total() const;

    void setMainPot(int64_t amount) { main_ = clean(amount); }
    // Adds a bet to the main pot; 0 or less changes nothing.
    void addBet(int64_t amount);
    void setSidePots(const std::vector<int64_t>& amounts);
    void clear();

  private:
    static int64_t clean(int64_t amount) { return amount < 0 ? 0 : amount; }

    int64_t main_ = 0;
    std::vector<int64_t> sides_;
};

}  // namespace table
