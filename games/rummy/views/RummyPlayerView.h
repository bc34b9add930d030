#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "table/widgets/SeatView.h"

namespace RummyMessage {
class Player;
}  // namespace RummyMessage
namespace engine {
class CanvasGroup;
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
    // A chat line stays this long.
    static constexpr float CHAT_SECONDS = 5;
    // In knock-out rummy a chair out of the game shows dimmed.
    static constexpr float OBSERVER_ALPHA = 0.7f;
    static constexpr int64_t SOCIAL_ID_FLOOR = 1000;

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

    // The picture: the player's own on chair 0, else the social one above an id of 1000 or the
    // avatar the record names; it is set only if the chair still shows that address on arrival.
    void showPicture(const RummyMessage::Player& player);
    // The address of a record's picture ("" for none); the avatar's name is escaped.
    static std::string pictureAddress(const RummyMessage::Player& player);
    const std::string& profilePicURL() const { return profilePicURL_; }
    // A missing or blank line hides the bubble.
    void showChatText(const std::string& message) override;
    // The bet-rummy stake bubble: the stake set at once; 0 or less hides it.
    void showStake(int64_t stake);
    int64_t playerStake() const { return playerStake_; }
    float alpha() const;
    // Playing or won this game.
    bool isPlayingPlayer() const { return state_ == PLAYING || state_ == WON; }
    // The balance counts up by the chips won.
    void appendPlayerChipBalance(int64_t added);

    const std::string& playerState() const { return state_; }
    bool bannerShown() const;

  private:
    void buildRummyParts();
    void showVeil(bool on);
    // The stored order of play decides whether a seated player plays this game.
    void setPlayerAsPlayingPlayer();
    void applyKnockOutAlpha();

    std::string state_ = SEAT_OPEN;
    std::string profilePicURL_;
    int64_t playerStake_ = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<engine::Node> staticBet_;
    engine::Ref<engine::Text> staticBetAmount_;
    engine::Ref<engine::Node> banner_, veil_, dealer_;
    engine::Ref<engine::Text> bannerText_, handScore_;
    engine::Ref<engine::Image> bannerImage_;
};

}  // namespace rummy
