#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace shell {

// Five chips flying from one widget to another (winnings, bonuses, conversions), each a little
// later and fainter than the one before, turning and fading as they land. The first chip to land
// hides the whole flight.
class ChipsFlying : public engine::Component {
  public:
    static constexpr std::size_t kChips = 5;
    // Called with the seat and its balance when a pending balance must be applied at once.
    using SeatBalanceSink = std::function<void(engine::Node& seatView, int64_t balance)>;

    // The flyer's node under parent, hidden, with its chip pictures "Chip0" to "Chip4".
    static ChipsFlying& create(engine::Node& parent, std::string name);

    void animate(const engine::Node& startChip, const engine::Node& endChip, float time);
    // A balance the table applies to that seat if the app pauses before the flight ends.
    void setSeatBalance(engine::Node* seatView, int64_t seatBal);
    void KillAnim();

    int64_t seatBalance() const { return seatBalance_; }
    engine::Node* pendingSeat() const { return pvCurrentPlayer_.get(); }
    bool flying() const;
    const std::array<engine::Image*, kChips>& chips() const { return chipArray_; }

  private:
    std::array<engine::Image*, kChips> chipArray_{};
    engine::Ref<engine::Node> pvCurrentPlayer_;
    int64_t seatBalance_ = -1;
};

}  // namespace shell
