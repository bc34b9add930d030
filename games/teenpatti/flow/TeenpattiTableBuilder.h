#pragma once

#include "games/teenpatti/views/TeenpattiTableViews.h"
#include "table/widgets/SeatView.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine

namespace teenpatti {

// The table's views: five teen patti seats with their hands and bets, the shared pot and chip
// flight, the betting bar, the side show with its hammer, the force tokens, the variations, the
// jackpot, the no-limit bonus and the table's popups.
class TeenpattiTableBuilder {
  public:
    static constexpr const char* kSeatsName = "TeenpattiPlayerViews";
    // Sprites of the common bundle.
    static constexpr const char* kDefaultPicture = table::SeatView::kDefaultPicture;

    // The name of the seat view in a chair: "PlayerView", then "PlayerView1" to "PlayerView4".
    static std::string seatName(int32_t chair);
    // A sprite of the loaded bundles, or null.
    static const engine::Sprite* commonSprite(std::string_view name);
    static TeenpattiTableViews build(engine::Node& layer1, engine::Node& layer2);
};

}  // namespace teenpatti
