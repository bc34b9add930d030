#pragma once

#include <functional>
#include <string_view>

namespace table {

// What the shared card view asks of the game it shows: which codes count as jokers (rummy's
// wild joker) and how tall a card stands, since a flip lifts the card by a fifth of its height.
// The game's module fills these when its table starts; until then only the printed joker counts
// and a flip does not lift.
struct CardRules {
    std::function<bool(std::string_view code)> isJokerCard;
    // The game's measure of its card; when empty, cardHeight holds.
    std::function<float()> cardHeightOf;
    float cardHeight = 0;

    bool isJoker(std::string_view code) const { return isJokerCard ? isJokerCard(code) : code == "j"; }
    float height() const { return cardHeightOf ? cardHeightOf() : cardHeight; }

    static CardRules& current();
};

}  // namespace table
