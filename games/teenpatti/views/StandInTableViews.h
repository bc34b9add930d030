#pragma once

#include "games/teenpatti/views/TeenpattiTableViews.h"

namespace engine {
class Node;
}

namespace teenpatti {

// The table's look until the seat, hand and bet views get their own bodies: five seats on the
// shared seat view (picture, name, balance, turn ring), the shared pot and chip flight, and the
// betting bar. The other views do nothing yet.
class StandInTableViews {
  public:
    static constexpr const char* kSeatsName = "TeenpattiPlayerViews";

    // The name of the seat view in a chair: "PlayerView", then "PlayerView1" to "PlayerView4".
    static std::string seatName(int32_t chair);
    static TeenpattiTableViews build(engine::Node& layer1, engine::Node& layer2);
};

}  // namespace teenpatti
