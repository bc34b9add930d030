#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "games/poker/views/PokerChipLabel.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace shell {
class LabelTick;
}

namespace poker {

// The bet in front of each chair in this betting round: a chip, the amount and what the player
// did ("Call", "All In"...). Bets stay until the next community cards, where an all-in keeps
// its caption alone so the table remembers who is all in.
class PokerTableBets : public engine::Component {
  public:
    static constexpr int32_t kChairs = 5;
    // Amounts above this show in the short form.
    static constexpr int64_t kShortFormAbove = 999;

    // "TableContents" under parent with "Bet0" to "Bet4", each with "Chip", "Amount" and
    // "Caption", all hidden.
    static PokerTableBets& create(engine::Node& parent);
    static engine::Vec2 betPosition(int32_t chair);
    // The caption of a notification type; "" for a type that is no bet.
    static std::string getBetDisplayStr(int32_t betType);

    // A chair's total bet in this round after an action of betAmount chips; an action of no
    // chips leaves the bet as it is. The caption waits while the chair's turn runs.
    // With `from` (the seat's chips), new chips fly from beside them to their place first: a
    // first bet itself, or the added chips, after which the bet counts up to its new total.
    void playPlayerBet(int32_t chair, int64_t amount, int64_t betAmount, int32_t betType, bool isTurn,
                       const engine::Node* from = nullptr);
    // Every bet at its place, a flight cut short by a resume included.
    void setAllBetPos();
    static constexpr float kBetFlightSeconds = 0.4f;
    void clearBetTypeOnTurn(int32_t chair);
    bool getIsBetAmtVisible(int32_t chair) const;
    // The chips in front of the chair leave for the pot; the caption stays until the next
    // community cards. Returns the amount taken, 0 when no chips lay there.
    int64_t betTakenForAnimation(int32_t chair);
    // New community cards: the bets go, an all-in's caption stays.
    void resetBetView();
    // Every bet and caption gone.
    void BetViewAllInReset();
    // The one chair's bet and caption, as when its player leaves.
    void BetViewAllInReset(int32_t chair);

    engine::Node* betNode(int32_t chair) const;
    // The added chips of a second action on their way; hidden otherwise.
    engine::Node* smallBetNode(int32_t chair) const;
    int64_t amount(int32_t chair) const;
    std::string caption(int32_t chair) const;

  private:
    struct Bet {
        engine::Node* node = nullptr;
        engine::Node* chip = nullptr;
        engine::Node* amountNode = nullptr;
        shell::LabelTick* label = nullptr;
        engine::Text* caption = nullptr;
        PokerChipLabel small;
        int64_t amount = 0;
        // The caption a flight writes when it lands.
        std::optional<std::string> pendingCaption;
    };
    void betLanded(int32_t chair, bool countUp);
    Bet* bet(int32_t chair);
    const Bet* bet(int32_t chair) const;
    static void showChips(Bet& b, bool on);

    std::array<Bet, kChairs> bets_{};
};

}  // namespace poker
