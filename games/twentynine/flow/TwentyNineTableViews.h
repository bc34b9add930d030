#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace twentynine {

// What the twenty-nine table flow asks of its views. Chairs are the four places on the screen,
// 0 the player's, then round the table; hand places are the card views of the player's hand in
// layout order. The views own every animation and its timing; the flow owns the state.
class TwentyNineSeatsView {
  public:
    virtual ~TwentyNineSeatsView() = default;
    // A player sits down (name already cut to the seat's length; picture address "" for none).
    virtual void setPlayer(int chair, int64_t playerId, const std::string& name,
                           const std::string& pictureUrl, bool animate) = 0;
    virtual void clearPlayer(int chair, bool animate) = 0;
    virtual void setBalance(int chair, int64_t balance) = 0;
    virtual void showDealer(int chair, bool shown) = 0;
    virtual void showChipsBlock(int chair, bool shown) = 0;
    virtual void startTurnRing(int chair, int32_t secondsLeft, int32_t totalSeconds) = 0;
    virtual void stopTurnRing(int chair) = 0;
    // The bid mark: hidden, a pass (bid 0) or an amount; a shown mark pops.
    virtual void hideBidMark(int chair) = 0;
    virtual void showBidMark(int chair, int32_t bid) = 0;
    virtual void showQuestionMark(int chair, bool shown) = 0;
    virtual void showTrumpFiguring(int chair, bool shown) = 0;
    // The point view and its points text.
    virtual void showPointView(int chair, bool shown) = 0;
    virtual void setPoints(int chair, const std::string& points) = 0;
    virtual void showWinner(int chair) = 0;
    // The seat view's own name, for the log.
    virtual std::string nameOf(int chair) const = 0;
};

class TwentyNineHandView {
  public:
    virtual ~TwentyNineHandView() = default;
    // Lays out a new hand, face down, and turns it up; the card at `seventh` (when given) then
    // goes to the trump holder and `seventhAtHolder` runs.
    virtual void dealHand(const std::vector<std::string>& codes, std::optional<int> seventh,
                          std::function<void()> seventhAtHolder) = 0;
    // Playable, or greyed out as not playable now.
    virtual void setPlayable(int place, bool playable) = 0;
    // After a play the whole hand waits, untouchable but lit, for the next options.
    virtual void makeCardsUnclickable() = 0;
    // The card leaves the hand.
    virtual void removeCard(int place) = 0;
    virtual void hideAllCards() = 0;
    // The seventh card comes back from the trump holder into its place.
    virtual void putSeventhBack() = 0;
};

class TwentyNineTrickView {
  public:
    virtual ~TwentyNineTrickView() = default;
    // A card flies into a slot, stacked at `stackPlace`; from the hand place when the player
    // played it, else from its seat.
    virtual void layCard(int slot, const std::string& code, int stackPlace,
                         std::optional<int> fromHandPlace) = 0;
    // The winning slot lights up; the trick then gathers and clears.
    virtual void gatherTrick(int winnerSlot) = 0;
    virtual void clearTrick() = 0;
};

class TwentyNineBiddingView {
  public:
    virtual ~TwentyNineBiddingView() = default;
    // Bid buttons in row order; the bar runs `barSeconds`, the countdown `turnMs`.
    virtual void showBidPopup(const std::vector<bool>& buttons, bool passAllowed, int32_t barSeconds,
                              int32_t turnMs) = 0;
    virtual void hideBidPopup() = 0;
    virtual void showTrumpChooser(int32_t seconds) = 0;
    virtual void hideTrumpChooser() = 0;
};

class TwentyNineTrumpView {
  public:
    virtual ~TwentyNineTrumpView() = default;
    // The trump card flies from a chair to the holder; face up with its symbol when mine, then
    // turned down. Symbols outside 0 to 4 show none.
    virtual void flyTrumpCard(int fromChair, bool mine, int32_t symbol) = 0;
    virtual void showTrumpButton(bool shown) = 0;
    // Turns the trump up for all: its symbol, or the seventh card's face.
    virtual void revealTrump(int32_t symbol, const std::string& seventhCard, bool mine) = 0;
    // Both banners, the card, the symbols and the seventh card's display go.
    virtual void resetTrump() = 0;
};

class TwentyNineBoardView {
  public:
    virtual ~TwentyNineBoardView() = default;
    // Blue target, blue score, red target, red score.
    virtual void setScores(const std::vector<std::string>& four) = 0;
    // The state box: a text shows it, none hides it (keeping its text).
    virtual void showState(const std::optional<std::string>& text) = 0;
    // The game's boot and pot display: boot into the pot, service share off, winners' amount.
    virtual void playBootPot(int64_t boot, int64_t pot, int64_t service, int64_t winners) = 0;
    virtual void showWinnerPot(bool shown) = 0;
};

struct TwentyNineTableViews {
    TwentyNineSeatsView& seats;
    TwentyNineHandView& hand;
    TwentyNineTrickView& trick;
    TwentyNineBiddingView& bidding;
    TwentyNineTrumpView& trump;
    TwentyNineBoardView& board;
};

}  // namespace twentynine
