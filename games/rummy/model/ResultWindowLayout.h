#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/rummy/model/CardGroups.h"

namespace rummy {

// The arithmetic of the result window, apart from its views: which row comes first, how a name
// and a result read, how a card code reads as a small card, and where a hand's cards stand.
class ResultWindowLayout {
  public:
    static constexpr std::size_t MAX_ROWS = 5;
    static constexpr std::size_t MAX_CARDS = 14;
    static constexpr std::size_t NAME_LENGTH = 8;

    // What a row needs to find the player's own entry.
    struct RowIds {
        int64_t playerID = 0;  // the record's message base field
        int64_t userID = 0;
    };

    // Row order: the player's own entry first (by the base player id, else by the user id when
    // no entry has that base id), the others in the server's order.
    static std::vector<std::size_t> rowOrder(const std::vector<RowIds>& rows, int64_t myId);

    // Up to 8 characters whole; longer: the first 7 and "...".
    static std::string shortName(std::string_view name);
    // 0 Lost, 1 Won, 2 Drop, 3 Declaring, anything else "".
    static std::string resultWord(int32_t status);

    struct CardFace {
        std::string number;  // "A", "2" ... "10", "J", "Q", "K"; empty for a printed joker
        char suit = 0;       // 'C', 'D', 'H', 'S'; 0 when none
        bool printedJoker = false;
        bool wild = false;  // the game's wild joker: gets the mark
        bool red = false;
    };
    // The wild joker's number part: "" without a joker card, "1" for the printed joker (every ace
    // is wild), else the code without its suit.
    static std::string jokerNumber(std::string_view jokerCard);
    static CardFace face(std::string_view code, std::string_view jokerCard);

    // Card x positions in the holder for the groups, centred: the first card at w - W/2, the last
    // at W/2 - w, groups' cards w * overlap apart, the space left shared between the groups.
    // At most 14 cards are placed.
    static std::vector<float> cardPositions(const CardGroups& groups, float cardWidth, float holderWidth,
                                            float overlap);
};

}  // namespace rummy
