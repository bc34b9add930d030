#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/NodePainters.h"

namespace table {

// A playing-card face painted from its code alone, so tables are readable before there is card
// art. Codes are a number 1-13 and a suit letter s, h, c or d ("10h", "1s", "13c"), or "j" for a
// joker; an image whose sprite has no pixels and is named by a code ("RummyHandCards/10h") shows
// the face once install() has registered the painter with the window backend.
struct CardFacePainter {
    enum class Suit : uint8_t { Spades, Hearts, Clubs, Diamonds, Joker };
    int number = 0;  // 1 ace ... 13 king; 0 for the joker
    Suit suit = Suit::Joker;

    // Empty for anything that is not a card code.
    static std::optional<CardFacePainter> parse(std::string_view code);
    // The last '/'-separated part of a picture name, parsed as a code ("RummyHandCards/10h").
    static std::optional<CardFacePainter> fromPictureName(std::string_view name);
    // Registers the painter of card faces with engine::NodePainters.
    static void install();

    bool red() const { return suit == Suit::Hearts || suit == Suit::Diamonds; }
    // "A", "2" ... "10", "J", "Q", "K"; "JOKER" for the joker.
    std::string rankText() const;
    // The suit's symbol (UTF-8); a star for the joker.
    std::string suitSymbol() const;

    // Appends the face's pieces for the local rectangle [min, max] (y up).
    void paint(engine::Vec2 min, engine::Vec2 max, std::vector<engine::PaintPiece>& out) const;
};

}  // namespace table
