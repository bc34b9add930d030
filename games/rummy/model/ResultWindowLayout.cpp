/*
 * Works out what the result window shows without touching its views: the order of rows, shortened
 * names, result words, the look of a small card and the positions of a hand's cards. The functions
 * keep no state and can be called in any order; only face builds on another one, taking the wild
 * number from jokerNumber.
 */
#include "games/rummy/model/ResultWindowLayout.h"

#include <cctype>
#include <utility>

#include "table/model/NameText.h"

namespace rummy {

std::vector<std::size_t> ResultWindowLayout::rowOrder(const std::vector<RowIds>& rows, int64_t myId) {
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = i;
    // Ids in RowIds default to 0, so an id of 0 would match a row that never had its id filled in.
    if (rows.empty() || myId <= 0)
        return order;
    auto find = [&](auto idOf) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (idOf(rows[i]) == myId)
                return i;
        return std::nullopt;
    };
    // The user id is tried only after no row matches by player id, so a user id match in an
    // earlier row cannot win over a player id match further down.
    auto mine = find([](const RowIds& r) { return r.playerID; });
    if (!mine)
        mine = find([](const RowIds& r) { return r.userID; });
    if (mine)
        std::swap(order[0], order[*mine]);
    return order;
}

std::string ResultWindowLayout::shortName(std::string_view name) {
    if (table::NameText::characters(name) <= NAME_LENGTH)
        return std::string(name);
    return table::NameText::firstCharacters(name, NAME_LENGTH - 1) + "...";
}

std::string ResultWindowLayout::resultWord(int32_t status) {
    switch (status) {
        case 0:
            return "Lost";
        case 1:
            return "Won";
        case 2:
            return "Drop";
        case 3:
            return "Declaring";
        default:
            return "";
    }
}

std::string ResultWindowLayout::jokerNumber(std::string_view jokerCard) {
    if (jokerCard.empty())
        return "";
    if (jokerCard == "j")
        return "1";
    // Drops the suit letter at the end: "10h" gives "10".
    return std::string(jokerCard.substr(0, jokerCard.size() - 1));
}

ResultWindowLayout::CardFace ResultWindowLayout::face(std::string_view code, std::string_view jokerCard) {
    CardFace f;
    const std::string joker = jokerNumber(jokerCard);
    // Without a joker card nothing is wild, not even a code that is only a suit letter.
    f.wild = !joker.empty() && !code.empty() && code.substr(0, code.size() - 1) == joker;
    std::string_view number;
    char suit = 0;
    // The length tells where the suit is: "10h" has a two-digit number and its suit at index 2,
    // "1s" a one-digit number and its suit at index 1. Anything shorter has no number and shows as
    // the printed joker.
    if (code.size() >= 3) {
        number = code.substr(0, 2);
        suit = code[2];
    } else if (code.size() == 2) {
        number = code.substr(0, 1);
        suit = code[1];
    }
    if (number.empty()) {
        f.printedJoker = true;
        return f;
    }
    if (number == "11")
        f.number = "J";
    else if (number == "12")
        f.number = "Q";
    else if (number == "13")
        f.number = "K";
    else if (number == "1")
        f.number = "A";
    else
        f.number = std::string(number);
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(suit)));
    if (upper == 'C' || upper == 'D' || upper == 'H' || upper == 'S')
        f.suit = upper;
    f.red = upper != 'C' && upper != 'S';
    return f;
}

// For w = 10, W = 100, d = 0.5 and two groups of three, extra is 20 and gap is 60, so the cards
// stand at -40, -35, -30 and 30, 35, 40.
std::vector<float> ResultWindowLayout::cardPositions(const CardGroups& groups, float w, float W, float d) {
    std::vector<float> xs;
    float extra = 0;
    std::size_t groupCount = 0;
    for (const auto& g : groups) {
        // Empty groups get no gap, and size() - 1 would wrap around for them.
        if (g.empty())
            continue;
        ++groupCount;
        extra += d * w * static_cast<float>(g.size() - 1);
    }
    if (groupCount == 0)
        return xs;
    // One group needs no gap: it starts at the left edge.
    const float gap = groupCount > 1 ? (W - 2 * w - extra) / static_cast<float>(groupCount - 1) : 0;
    float x0 = w - W / 2;
    for (const auto& g : groups) {
        if (g.empty())
            continue;
        float last = x0;
        for (std::size_t k = 0; k < g.size(); ++k) {
            // The gap was worked out from all the cards, so cards beyond the limit still affect
            // the spacing although they get no position.
            if (xs.size() == MAX_CARDS)
                return xs;
            last = x0 + w * d * static_cast<float>(k);
            xs.push_back(last);
        }
        // The gap runs from the last card of one group to the first card of the next, position to
        // position. It turns negative when the cards need more room than the holder has.
        x0 = last + gap;
    }
    return xs;
}

}  // namespace rummy
