#pragma once

#include <functional>

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "table/widgets/SeatView.h"

namespace RummyMessage {
class Player;
}  // namespace RummyMessage
namespace engine {
class CanvasGroup;
class Animator;
class Image;
class Node;
struct Sprite;
class Text;
}  // namespace engine
namespace table {
class RayEffect;
class WinSparkles;
}  // namespace table

namespace rummy {

// One rummy chair on the shared seat view: besides picture, name, balance and turn ring it shows
// the result banner (WON, LOST with the points, DROP with the points) over a grey veil for a
// player out of the game, the dealer mark, on the player's own chair the hand's points, the
// winner's stars, sparkles and turning ray, the deals-table winner and runner-up marks, and on a
// bet-rummy table the stake bubble with its raise arrow.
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
    // A player sitting down: the chair fades in from small, overshoots and settles.
    static constexpr float JOIN_SECONDS = 0.4f;
    static constexpr float JOIN_SETTLE_SECONDS = 0.12f;
    static constexpr float JOIN_START_SCALE = 0.2f;
    // A player going: the chair shrinks, then hides.
    static constexpr float LEAVE_SECONDS = 0.5f;
    static constexpr float GREY_OUT_SECONDS = 0.5f;
    static constexpr float BANNER_OUT_POS = -40;
    static constexpr float BANNER_SECONDS = 0.5f;
    // The win: the stars come up, then shine, then the sparkles play for a while.
    static constexpr float STARS_IN_SECONDS = 0.8f;
    static constexpr float STARS_SECONDS = 0.5f;
    static constexpr float PARTICLES_SECONDS = 1.0f;
    static constexpr float PARTICLES_STAY_SECONDS = 2.0f;
    // The stake bubble's raise: the moving bubble shows, flies to the pot and fades on arrival.
    static constexpr float RAISE_SHOW_AT = 1.8f;
    static constexpr float RAISE_MOVE_AT = 2.0f;
    static constexpr float RAISE_FADE_AT = 3.08f;
    static constexpr float RAISE_END_AT = 3.2f;
    static constexpr float RAISE_FADED_ALPHA = 0.2f;
    static constexpr float ARROW_RAISE_SCALE = 1.2f;
    static constexpr float ARROW_SETTLE_SECONDS = 0.3f;
    static constexpr float ARROW_FINAL_ALPHA = 0.75f;
    static constexpr float FRAME_DURATION = 0.25f;
    static constexpr std::size_t ARROW_FRAMES = 4;
    // The player's own chair, after a declaration the server found wrong.
    static constexpr const char* FIRST_DECLARER_HINT = "This score should be always '0' for a Rummy hand";
    static constexpr const char* LOW_SCORE_HINT =
        "Group your cards such that your score is as low as possible";

    static RummyPlayerView& create(engine::Node& parent, int32_t chair);

    // A player takes the chair; a long name shows its first six characters.
    void setPlayerData(int32_t seatId, int64_t playerId, const std::string& name, int64_t balance,
                       bool animate);
    // The player is gone at once; with animate the chair shrinks before it hides.
    void clearPlayerData(bool animate);
    // Takes the banner down; the state follows the role.
    void resetPlayer();
    void setPlaying(bool playing);
    // 0 lost, 1 won, 2 dropped. Once a banner is up, later ones wait until the next reset.
    // With animate the banner slides up and the veil fades in.
    void showPlayerBanner(int32_t score, int32_t state, bool greyOut, bool animate);
    // The WON banner and, unless the table is being rebuilt after a reconnection, the win.
    void showWinner(bool isRecon);
    void startWinAnimation();
    // Stops the win at once: ray, stars and sparkles hide.
    void removeWinningAnim();
    void showRayEffect(bool on);
    // Deals table: the tournament's winner and runner-up.
    void showGoldWinner();
    void showSilverWinner();
    void stopDealsWinAnim();
    // The chair's banner slide ends at once and its win stops; the turn ring too when asked.
    void clearAnimations(bool turnRingToo = true);
    void showDealerIcon(bool show, bool animate = false);
    void setMyScore(int32_t score);
    // The hint bubble beside the player's own chair: what a declaration needs.
    void showNUJSpeachBubble();
    void hideNUJSpeachBubble();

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
    // A raise: the bubble shows the new stake and a copy flies to the pot under the glowing
    // arrow. 0 or less hides bubbles and arrow.
    void showHSChipStack(int64_t chips, bool animate);
    void hideHSChipStakes();
    void setArrowFinalState();
    bool isHSArrowVisible() const;
    // The arrow back in its final state, as after its raise.
    void showHSArrowOnResume();
    // The arrow's frame now shown, 0 to 3.
    std::size_t arrowFrame() const { return arrowFrame_; }
    bool arrowAnimating() const { return animateUpArrow_; }
    int64_t playerStake() const { return playerStake_; }
    // A tap on the stake bubble asks the table to compare this seat's stake with the table's.
    std::function<void(int64_t playerId, int64_t stake)> onStakeClicked;
    void clickedOnStake();
    // A tap on the player's own hand score.
    void onScoreClick();
    float alpha() const;
    // Playing or won this game.
    bool isPlayingPlayer() const { return state_ == PLAYING || state_ == WON; }
    // The balance counts up by the chips won.
    void appendPlayerChipBalance(int64_t added);

    const std::string& playerState() const { return state_; }
    bool bannerShown() const;

    void update(float dt) override;

  private:
    void buildRummyParts();
    void buildWinParts();
    void buildRaiseParts();
    void showVeil(bool on, bool animate = false);
    void killJoinLeave();
    void joinAnimation();
    void removePlayerCompletely(bool animate);
    void playStars();
    void playParticles();
    void stopParticle();
    void animateBetRaise();
    void startUpArrowAnim();
    void stopUpArrowAnim();
    void showArrowFrame(std::size_t index);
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
    engine::Ref<engine::CanvasGroup> veilGroup_;
    engine::Ref<engine::Text> bannerText_, handScore_, hintText_;
    engine::Ref<engine::Node> hintBubble_;
    engine::Ref<engine::Image> bannerImage_;
    engine::Ref<engine::Node> stars_, goldWinner_, silverWinner_;
    engine::Ref<table::WinSparkles> sparkles_;
    engine::Ref<table::RayEffect> ray_;
    engine::Ref<engine::Node> dynamicBet_;
    engine::Ref<engine::Text> dynamicBetAmount_;
    engine::Ref<engine::CanvasGroup> dynamicBetCanvas_;
    engine::Ref<engine::Image> betArrow_;
    bool animateUpArrow_ = false;
    float timeElapsed_ = 0;
    std::size_t nextFrameIndex_ = 0;
    std::size_t arrowFrame_ = 0;
};

}  // namespace rummy
