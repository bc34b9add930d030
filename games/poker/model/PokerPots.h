#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace poker {

// The main pot and up to three side pots in the middle of the table, indexed by pot type. Pot
// lists and pot types come from the server: entries past the fourth and types outside 0..3 are
// dropped at every use instead of reaching past the four pot displays.
class PokerPots {
  public:
    static constexpr int32_t kPots = 4;
    // The opacity of the pots not being paid out.
    static constexpr float kDimmedAlpha = 0.3f;

    struct Pot {
        bool shown = false;
        int64_t amount = 0;
        float alpha = 1.0f;
    };

    static bool isPotType(int64_t potType) { return potType >= 0 && potType < kPots; }

    // A pot update: every pot hidden, then each listed pot shown with its amount; in a replay
    // (recon) an empty pot stays hidden. Returns how many entries were past the fourth.
    std::size_t update(const std::vector<int64_t>& potSize, bool recon);
    // Every pot hidden at full opacity; amounts kept.
    void clearAll();
    // A new hand: hidden, and every amount 0.
    void reset();
    // Only the listed pots stay shown, amounts unchanged; an empty list changes nothing.
    void clearUnhandled(const std::vector<int32_t>& potTypes);
    // The pot being paid out stands out; false for a type that is no pot.
    bool highlight(int32_t potType);
    // The pot's chips left for the winner; false for a type that is no pot.
    bool hide(int32_t potType);

    int32_t shownCount() const;
    // The list names exactly the pots on show, with their amounts: no chips changed hands.
    bool matches(const std::vector<int64_t>& potSize) const;
    // Pot type i; i outside 0..3 gives an empty, hidden pot.
    const Pot& pot(int32_t potType) const;

  private:
    std::array<Pot, kPots> pots_{};
};

}  // namespace poker
