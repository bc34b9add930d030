#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace rummy {

class RummySingleChipStack;

// The chips on the rummy table: a stack at a chair when a player's result costs points, which
// flies to the dealer's pot; at the game's winner every stack flies to the centre and one stack
// carries the total to the winner, whose balance counts up.
class RummyTableChips : public engine::Component {
  public:
    static constexpr const char* kName = "TableChips";
    static constexpr int kChairs = 5;
    static constexpr engine::Vec2 CENTER_CHIP_POS{0, 100};
    static constexpr engine::Vec2 DEALER_CHIP_POS{-140, 210};
    static constexpr std::array<engine::Vec2, kChairs> PLAYER_CHIP_POS{
        {{0, 35}, {270, -20}, {270, 200}, {-270, 200}, {-270, -20}}};
    static constexpr float MOVE_TO_DEALER_DELAY = 1.5f;
    static constexpr float COLLECT_DELAY = 1.5f;

    static RummyTableChips& create(engine::Node& parent);

    // How many chairs play this game; a flight to the pot needs two.
    std::function<int()> playingPlayers;
    // Whether the chair's player plays this game.
    std::function<bool(int chair)> chairPlaying;
    // Where a chair's seat stands, and adds chips to its balance.
    std::function<engine::Vec2(int chair)> chairPosition;
    std::function<void(int chair, int64_t added)> addToBalance;

    // The chair's stack with its amount and the points caption; it flies to the pot after 1.5 s
    // when moveToDealer, not everyone declares and more than one player plays.
    void createChip(int64_t score, int64_t chips, int chair, bool moveToDealer, std::function<void()> done);
    void moveMyChipsToDealer(int chair, std::function<void()> done, float startDelay);
    // A player leaves: while the chair plays with someone else, its chips fly to the pot at once
    // and `done` runs when they land; otherwise (or with no chips out) `done` runs at once.
    void moveLeaverChipsToDealer(int chair, std::function<void()> done);
    void collectAllChips(int winnerChair, int64_t totalChips);
    // A reconnection copy of a drop: the pot takes the chips at once.
    void updateDroppedChipOnReconnection(int64_t droppedChips);
    void clearTableChips();
    // Back from the background, with flights cut short: a collection under way is cleared, chair
    // stacks go to the pot at once, and a pot left off its place is cleared.
    void resetView();

    RummySingleChipStack* playerStack(int chair) const;
    RummySingleChipStack* dealerStack() const { return dealer_.get(); }
    RummySingleChipStack* collectingStack() const { return collecting_.get(); }

  private:
    void gather(int winnerChair, int64_t totalChips);

    std::array<engine::Ref<RummySingleChipStack>, kChairs> players_;
    engine::Ref<RummySingleChipStack> dealer_, collecting_;
};

}  // namespace rummy
