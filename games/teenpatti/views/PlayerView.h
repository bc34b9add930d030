#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine

namespace teenpatti {

class TeenpattiHammer;

// One chair of the teen patti table as the table controller and the seat list drive it. The
// seat's drawing, its bets and win effects live behind this; the controller only says what the
// server said.
class PlayerView {
  public:
    enum class PlayerStates : int32_t {
        JOINED = 0,
        LEFT = 1,
        PACKED = 2,
        DEALME = 3,
        SEEN = 4,
        BLIND = 5,
        WINNERWITHOPEN = 6,
        WINNERWITHCLOSE = 7,
        OPENCARDS = 8,
        SIDESHOWWIN = 9,
        SIDESHOWLOSE = 10,
        LOSERWITHOPEN = 11,
        JACKPOTWIN = 12,
    };
    using Cards = std::vector<std::string>;
    // How long a boot or bet chip flies to the pot, in seconds; the deal starts as they land.
    static constexpr float PLAYERBETSPEED = 1.0f;
    // Every tween of the table's own views carries this group; the end of a round stops only
    // these, never a popup's or the shell's.
    static constexpr const char* kTweenGroup = "TeenpattiTable";

    explicit PlayerView(int32_t chair) : chairNumber(chair) {}
    virtual ~PlayerView() = default;

    // The chair on screen, 0 to 4; 2 is the user's.
    const int32_t chairNumber;
    // The player on the seat (0 for none), written by the seat list.
    int64_t playerID = 0;
    int32_t winTypeIndex = 0;
    int64_t jackPotValue = 0;
    // A balance that a running win animation shows when it ends; -1 for none.
    int64_t storeWinAmountTemp = -1;
    // The user's See tap (chair 2 only).
    std::function<void()> seeClicked;

    virtual void setState(PlayerStates state) { currentState = state; }
    // The hammer of a forced side show that struck this seat; it goes when the seat's player
    // joins or leaves.
    engine::Ref<TeenpattiHammer> hammerBeside;
    PlayerStates getState() const { return currentState; }
    // A chair left empty is hidden at once when the table is cleared.
    virtual void initLeftState() {}
    // Starts the turn ring for that many seconds, or stops it.
    virtual void setTurn(bool /*isTurn*/, float /*configTurnTime*/) {}
    // The ring moves on by the time the app spent away.
    virtual void fixTurn(int64_t /*pauseTimeMs*/) {}
    virtual void setChips(int64_t /*chips*/) {}
    virtual void setChip(int64_t chips) { setChips(chips); }
    virtual void setPlayerName(const std::string& /*playerName*/) {}
    // The player's picture; none shows the default picture.
    virtual void setPlayerImage(bool /*show*/, const engine::Sprite* /*picture*/) {}
    virtual void setOpenCardsData(const Cards& /*openCards*/, const std::optional<Cards>& /*jokerCards*/,
                                  const Cards& /*jokersInHandCards*/) {}
    virtual void killPlayerViewCardAnimations() {}
    virtual void showDealerIcon(bool /*isDealer*/, bool /*animate*/) {}
    virtual void setNoLimitRelated() {}
    // A bet (or the boot) on the seat; amount 0 hides the bet bubbles. The chip flight ends by
    // moving the pot label to its target.
    virtual void playBet(int64_t /*amount*/, const std::string& /*betType*/, bool /*animate*/) {}
    virtual void setPotAmount(int64_t /*amount*/) {}
    virtual void showChatText(const std::string& /*message*/) {}
    // The glow behind the hand pulses count times (in and out are one each) after delay, then
    // hides; value false hides it at once.
    virtual void cardGlowAnimation(float /*delay*/, bool /*value*/, int32_t /*count*/) {}
    // The object whose world position effects start from; none without a drawn seat.
    virtual engine::Node* node() const { return nullptr; }
    // Where the seat shows its balance, for chips flying to it; none without a drawn seat.
    virtual engine::Node* balanceNode() const { return nullptr; }
    // A hand card's object, for effects aimed at it; none without a drawn seat.
    virtual engine::Node* handCard(std::size_t /*index*/) const { return nullptr; }
    // The forced side show's hammer struck the seat: its cards shake.
    virtual void showHammerHitAnimation() {}
    // The dealer is choosing the round's variation.
    virtual void showSelectingVariationAnim(bool /*show*/) {}

  protected:
    PlayerStates currentState = PlayerStates::LEFT;
};

}  // namespace teenpatti
