#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "table/widgets/SeatView.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rummy {

// One rummy chair on the shared seat view: besides picture, name, balance and turn ring it shows
// the result banner (WON, LOST with the points, DROP with the points) over a grey veil for a
// player out of the game, the dealer mark, and on the player's own chair the hand's points.
class RummyPlayerView : public table::SeatView {
  public:
    static constexpr std::size_t NAME_LENGTH = 6;
    static constexpr const char* SEAT_OPEN = "Seat\nOpen";
    static constexpr const char* OBSERVER = "Observer";
    static constexpr const char* PLAYING = "Playing Player";
    static constexpr const char* LOST = "Lost Player";
    static constexpr const char* WON = "Won Player";
    static constexpr const char* DROPPED = "Dropped Player";

    static RummyPlayerView& create(engine::Node& parent, int32_t chair);

    // A player takes the chair; a long name shows its first six characters.
    void setPlayerData(int32_t seatId, int64_t playerId, const std::string& name, int64_t balance);
    void clearPlayerData();
    // Takes the banner down; the state follows the role.
    void resetPlayer();
    void setPlaying(bool playing);
    // 0 lost, 1 won, 2 dropped. Once a banner is up, later ones wait until the next reset.
    void showPlayerBanner(int32_t score, int32_t state, bool greyOut);
    void showDealerIcon(bool show);
    void setMyScore(int32_t score);

    const std::string& playerState() const { return state_; }
    bool bannerShown() const;

  private:
    void buildRummyParts();
    void showVeil(bool on);

    std::string state_ = SEAT_OPEN;
    engine::Ref<engine::Node> banner_, veil_, dealer_;
    engine::Ref<engine::Text> bannerText_, handScore_;
    engine::Ref<engine::Image> bannerImage_;
};

}  // namespace rummy
