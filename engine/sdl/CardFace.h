#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/sdl/DrawItem.h"

namespace engine::sdl {

// A playing-card face drawn from its code alone, so tables are readable before there is card art.
// Codes are a number 1-13 and a suit letter s, h, c or d ("10h", "1s", "13c"), or "j" for a joker.
struct CardFace {
    enum class Suit : uint8_t { Spades, Hearts, Clubs, Diamonds, Joker };
    int number = 0;  // 1 ace ... 13 king; 0 for the joker
    Suit suit = Suit::Joker;

    // Empty for anything that is not a card code.
    static std::optional<CardFace> parse(std::string_view code);
    // The last '/'-separated part of a picture name, parsed as a code ("RummyHandCards/10h").
    static std::optional<CardFace> fromPictureName(std::string_view name);

    bool red() const { return suit == Suit::Hearts || suit == Suit::Diamonds; }
    // "A", "2" ... "10", "J", "Q", "K"; "JOKER" for the joker.
    std::string rankText() const;
    // The suit's symbol (UTF-8); a star for the joker.
    std::string suitSymbol() const;

    // Appends the face's pieces for the local rectangle [min, max], multiplied by tint.
    void draw(const Affine2& toPixels, Vec2 min, Vec2 max, Color tint, DrawList& out) const;
};

}  // namespace engine::sdl
