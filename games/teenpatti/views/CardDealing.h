#pragma once

#include <array>
#include <cstddef>

#include "engine/Math.h"
#include "engine/Object.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Node;
}

namespace teenpatti {

// The deal: card backs thrown from the dealer's spot to the card places of every seat waiting
// for cards, three rounds in the order of the round's seats. Each chair's thrown cards lie on
// its own layer, so the seat clears them when it moves on.
class CardDealing : public CardDealingView {
  public:
    static constexpr float kThrowSeconds = 0.65f;
    static constexpr float kThrowGap = 0.1625f;
    static constexpr engine::Vec3 kDealerPos{7, 95, 0};
    static constexpr const char* kThrownName = "throwcard";

    // The deal's node under parent, named "CardDealing", with one layer per chair.
    explicit CardDealing(engine::Node& parent);

    void doCardDealing(float delaySeconds, const SeatViews& seats) override;
    void killandClear() override;

    // The layer holding a chair's thrown cards; null for a chair outside the table.
    engine::Node* chairLayer(int32_t chair) const;

  private:
    engine::Ref<engine::Node> root_;
    std::array<engine::Ref<engine::Node>, 5> layers_;
};

}  // namespace teenpatti
