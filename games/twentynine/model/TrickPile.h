#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace twentynine {

// The four cards of the trick in the middle of the table. Slot 0 is the player's card, the others
// are numbered by the seat that played them. Cards are stacked in the order played; the fourth
// card closes the count so the next card laid starts a new trick at the bottom.
class TrickPile {
  public:
    static constexpr int kSlots = 4;

    // Lays a card into a slot; returns the stacking place it takes (0 the bottom), or none for a
    // slot outside the four.
    std::optional<int> lay(int slot, const std::string& code);
    // The slot holding that card, or none.
    std::optional<int> slotOf(const std::string& code) const;
    // The trick is won: the count closes and the slots empty.
    void gather();
    // A new game.
    void clear();
    // The count closes without emptying the slots: the next card laid goes to the bottom.
    void closeCount() { counter_ = -1; }

    // Cards laid in the current trick minus one; -1 when none.
    int playerTurnCounter() const { return counter_; }
    const std::optional<std::string>& card(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

  private:
    std::array<std::optional<std::string>, kSlots> slots_;
    int counter_ = -1;
};

}  // namespace twentynine
