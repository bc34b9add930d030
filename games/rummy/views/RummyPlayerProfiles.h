#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/rummy/flow/RummyTableViews.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine
namespace table {
class CardView;
}  // namespace table

namespace rummy {

class RummyPlayerView;
class RummyTableChips;
class SeatShuffleIndicator;

// The five chairs of the rummy table, the player's own always chair 0 at the bottom and the
// others anticlockwise from it: right low, right high, left high, left low. The table decides
// who sits where; the chairs only show it.
class RummyPlayerProfiles : public engine::Component, public RummySeatsView {
  public:
    static constexpr const char* kName = "PlayerProfiles";
    static constexpr int kChairs = 5;
    // The player's own chair stands low enough that its picture and turn ring clear the deck and
    // the open pile above it, and its balance the hand below.
    static constexpr std::array<engine::Vec2, kChairs> PLAYER_POSITION{
        {{-63, -98}, {380, -53}, {382, 194}, {-382, 194}, {-380, -53}}};

    static RummyPlayerProfiles& create(engine::Node& parent);

    RummyPlayerView* view(int chair) const;

    void setPlayer(int chair, const RummyMessage::Player& player, int64_t balance, bool animate) override;
    void updateBalance(int chair, int64_t balance) override;
    // With animate a playing leaver's table chips go to the pot before the chair shrinks away.
    void clearPlayer(int chair, bool animate) override;
    void resetAll() override;
    void setRole(int chair, Role role) override;
    void startTurnRing(int chair, int64_t secondsLeft, int64_t totalSeconds) override;
    void stopAllTurnRings() override;
    void showDealer(int chair, bool animate) override;
    void clearDealer() override;
    // Another player's pick flies from the deck or the pile to the chair; a discard flies from
    // the chair onto the pile, and `done` runs when it lands.
    void pickACard(int chair, const std::string& card, bool isOpenCard) override;
    void discardACard(int chair, const std::string& card, Done done) override;
    void clearPickedCard() override;
    static constexpr float FLIGHT_SECONDS = 0.25f;
    table::CardView* flyingCard() const { return pickedCard_.get(); }
    // The stake bubble beside a bet-rummy chair: a raise (animate) flies a copy to the pot.
    void showStake(int chair, int64_t stake, bool animate) override;
    bool isHSArrowVisible(int chair) const override;
    bool isPlayingPlayer(int chair) const override;
    void showHSArrowOnResume(int chair) override;
    // The chat bubble of the chair showing that player; false when none does.
    bool showChatText(int64_t playerId, const std::string& text);
    void showDropped(int chair, int32_t points, int64_t chips, bool createChips) override;
    void showWinner(int chair, bool isRecon) override;
    void showState(int chair, int32_t points, int64_t chips, int32_t status, bool animate,
                   bool createChips) override;
    void showTournamentWinner(int chair, bool gold) override;
    void stopDealsWinAnim() override;
    void setMyScore(int32_t score) override;
    void showHintBubble(bool show) override;
    // The needle spins while the seats fade out, are re-seated (done) and fade in.
    void shuffle(int startChair, int endChair, Done done) override;
    void setShuffleIndicator(SeatShuffleIndicator& indicator);
    // Where a result's chips appear.
    void setTableChips(RummyTableChips& chips);
    int playingPlayers() const;
    // All seats' alpha: after startDelay seconds it tweens to 0 (fadeOut) or 1 (fadeIn).
    void fadeOut(float startDelay, Done callback, float duration);
    void fadeIn(float startDelay, Done callback, float duration);
    float seatsAlpha() const;
    // Back from the background: the needle stops and every seat shows again.
    void onResume();

  private:
    // A playing chair's result with points puts its chips on the table.
    void createChips(int chair, bool wasPlaying, int32_t points, int64_t chips, bool createChips);
    void fade(float to, float startDelay, Done callback, float duration);

    std::array<engine::Ref<RummyPlayerView>, kChairs> views_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<SeatShuffleIndicator> shuffleIndicator_;
    engine::Ref<RummyTableChips> tableChips_;
    engine::Ref<table::CardView> pickedCard_;
};

}  // namespace rummy
