#pragma once

#include "engine/Object.h"
#include "games/teenpatti/views/TeenpattiTableParts.h"

namespace engine {
class Node;
}

namespace teenpatti {

// The show announcement: a "SHOW" plate that flies from the seat that asked for the show to
// its opponent's, swells there, then shrinks and fades away.
class ShowTextBg : public ShowBanner {
  public:
    static constexpr const char* kName = "ShowTextBg";
    // World units a second the plate travels.
    static constexpr float kSpeed = 600;
    static constexpr float kSmallScale = 0.7f, kGrowSeconds = 0.7f, kHoldSeconds = 0.9f;

    // The plate's node under layer, hidden.
    explicit ShowTextBg(engine::Node& layer);

    void fly(PlayerView& from, PlayerView& to) override;
    void hide() override;

  private:
    engine::Ref<engine::Node> root_;
};

}  // namespace teenpatti
