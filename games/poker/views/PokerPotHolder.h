#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "games/poker/model/PokerPots.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace shell {
class LabelTick;
}

namespace poker {

// The main pot above the community cards and up to three side pots below them, each a chip and
// a counting amount. What shows follows the pot model; this draws it.
class PokerPotHolder : public engine::Component {
  public:
    // Amounts above this show in the short form.
    static constexpr int64_t kShortFormAbove = 99999;

    // "PotHolder" under parent with "Pot0" (the main pot) to "Pot3", each with "Chip" and
    // "Amount", all hidden.
    static PokerPotHolder& create(engine::Node& parent);
    static engine::Vec2 potPosition(int32_t potType);

    // A pot update: the listed pots shown, each counting to its amount.
    void handlePotUpdate(const std::vector<int64_t>& potSize, bool recon);
    // A new hand: every pot hidden and counted back to 0.
    void reset();
    void clearUnhandledPots(const std::vector<int32_t>& potTypes);
    // The pot being paid out at full strength, the others faded.
    void animateSidePot(int32_t potType);
    // The pot's chips leave for the winner.
    void potAnimation(int32_t potType);
    // Bets landing on the main pot make its chip pile bounce.
    void playChipBounce();
    static constexpr float kBounceScale = 1.3f;
    static constexpr float kBounceSeconds = 0.15f;
    static constexpr const char* kBounceTrigger = "playpotchips";
    engine::Node* potChip(int32_t potType) const;
    int32_t getNoOfPots() const { return pots_.shownCount(); }
    const PokerPots& pots() const { return pots_; }
    engine::Node* potNode(int32_t potType) const;

  private:
    void redraw();

    PokerPots pots_;
    struct Item {
        engine::Node* node = nullptr;
        engine::CanvasGroup* group = nullptr;
        shell::LabelTick* label = nullptr;
        engine::Node* chip = nullptr;
        int64_t drawn = 0;
    };
    std::array<Item, PokerPots::kPots> items_{};
};

}  // namespace poker
