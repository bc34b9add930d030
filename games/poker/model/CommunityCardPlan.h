#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace poker {

// When each community card lands, and which cards a winning hand lifts. Slots 0 to 2 are the
// flop, 3 the turn, 4 the river.
class CommunityCardPlan {
  public:
    static constexpr int32_t kSlots = 5;
    // Between the flop cards' flips.
    static constexpr float kFlopFlipStep = 0.15f;

    struct Card {
        int32_t slot = 0;
        // When the card's flight starts, and how long it waits after landing before it flips.
        float startDelay = 0.0f;
        float flipDelay = 0.0f;
        bool operator==(const Card&) const = default;
    };
    struct Deal {
        std::vector<Card> cards;
        // A repeated deal puts a lifted winning hand back instead.
        bool resetWinAnimation = false;
    };
    // The cards to deal for a message of `received` codes with `shown` cards on the table. A list
    // shorter than three or longer than five deals nothing.
    static Deal deal(std::size_t received, std::size_t shown);

    struct Highlight {
        std::vector<int32_t> winning;
        std::vector<int32_t> losing;
    };
    // The shown cards split, in slot order, by whether their code is among the winning cards.
    static Highlight highlight(const std::vector<std::string>& shownCodes,
                               const std::vector<std::string>& winningCards);
};

}  // namespace poker
