#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {
class Node;
}

namespace poker {

// One of the five poker chairs as the session controller, the seat list and the winner sequence
// drive it. The table's seat view implements it; tests record the calls.
class PokerPlayerView {
  public:
    enum class PlayerStates : int32_t {
        JOINED = 0,
        LEFT = 1,
        OPENCARDS = 2,
        DEALME = 3,
        FOLD = 4,
        BLIND = 5
    };

    virtual ~PokerPlayerView() = default;

    virtual int32_t chair() const = 0;
    virtual PlayerStates state() const = 0;
    // Animated when animatePlayerState is set; every change sets it back.
    virtual void setState(PlayerStates state) = 0;
    virtual int64_t getChip() const = 0;
    virtual void setChip(int64_t chips) = 0;
    virtual void setPlayerName(const std::string& name) = 0;
    // None: the default picture.
    virtual void setPlayerImage(const std::optional<engine::Sprite>& picture) = 0;
    virtual void setDealer(bool animate) = 0;
    virtual void clearDealer() = 0;
    // The player's own hole cards, face up.
    virtual void showMyCards(const std::vector<std::string>& cards, bool animate) = 0;
    // Cards shown at the showdown.
    virtual void setOpenCardsDataVrell(const std::vector<std::string>& cards, bool animate) = 0;
    virtual void HighLightFinalCards(const std::vector<std::string>& cards, bool isReconnected) = 0;
    // The moments of a pot paid to this seat, as the seat's own timing reaches them: the chips
    // leave the pot, land on the seat (to be credited) and fade away (the next pot may start).
    struct PotPayout {
        std::function<void()> fly;
        std::function<void()> arrived;
        std::function<void()> done;
    };
    // A pot's chips to this seat: with stars and particles first, or the flight alone.
    virtual void ShowWinning_Stars_Vrell(int64_t potAmount, PotPayout payout) = 0;
    virtual void ShowPotAnim_vrell(int64_t potAmount, PotPayout payout) = 0;
    // The dealer mark goes and the hand's highlight is undone; the seat keeps its state and
    // cards until the next hand.
    virtual void ResetPlayerForNewGame() = 0;
    // Every running animation of the seat ends at once, without its callbacks.
    virtual void endAnimations() = 0;
    // After the app was away: the turn ring moves on by the time spent away, then the seat's
    // running effects are redrawn in their end state.
    virtual void shiftTurnTimer(int64_t pauseMs) = 0;
    virtual void resetAfterResume() = 0;
    virtual void showChatText(const std::string& text) = 0;
    // Where the seat shows its chips, for chips flying to it; none without a drawn seat.
    virtual engine::Node* balanceNode() const { return nullptr; }

    int64_t playerID = 0;
    bool animatePlayerState = true;
    // The seat won in this hand: a seat list leaves its chips alone.
    bool AmiAWinner = false;
    // This seat's arriving chips start the next pot.
    bool ShouldIcallFirst = false;
};

}  // namespace poker
