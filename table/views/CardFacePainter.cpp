/*
 * Turns short card codes into faces drawn from rectangles and text. install() registers two
 * callbacks: one accepts a picture name if its last part parses as a code, the other parses the
 * name again and paints the result. No face is kept between calls, so painting depends on just the
 * name and the rectangle. A default-constructed value is the joker, which is why parse() can
 * return one directly for "j".
 */
#include "table/views/CardFacePainter.h"

#include <algorithm>

namespace table {

using engine::Color;
using engine::PaintPiece;
using engine::Vec2;

std::optional<CardFacePainter> CardFacePainter::parse(std::string_view code) {
    if (code == "j")
        return CardFacePainter{};
    // One or two digits plus the suit letter. This also keeps the number at 99 or less, so the sum
    // below cannot overflow.
    if (code.size() < 2 || code.size() > 3)
        return std::nullopt;
    CardFacePainter f;
    switch (code.back()) {
        case 's':
            f.suit = Suit::Spades;
            break;
        case 'h':
            f.suit = Suit::Hearts;
            break;
        case 'c':
            f.suit = Suit::Clubs;
            break;
        case 'd':
            f.suit = Suit::Diamonds;
            break;
        default:
            return std::nullopt;
    }
    const std::string_view digits = code.substr(0, code.size() - 1);
    // A leading zero is refused so that each card has one spelling: "1s" is an ace, "01s" is
    // nothing.
    if (digits.front() == '0')
        return std::nullopt;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        // For "10h" n goes 0, 1, 10. "14c" passes the digit test but is stopped by the range check
        // after the loop.
        n = n * 10 + (ch - '0');
    }
    if (n < 1 || n > 13)
        return std::nullopt;
    f.number = n;
    return f;
}

std::optional<CardFacePainter> CardFacePainter::fromPictureName(std::string_view name) {
    const auto slash = name.rfind('/');
    // Without a slash the whole name is tried; a name ending in a slash leaves an empty code,
    // which parse() refuses.
    return parse(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string CardFacePainter::rankText() const {
    switch (number) {
        case 0:
            return "JOKER";
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(number);
    }
}

std::string CardFacePainter::suitSymbol() const {
    switch (suit) {
        case Suit::Spades:
            return "\u2660";
        case Suit::Hearts:
            return "\u2665";
        case Suit::Clubs:
            return "\u2663";
        case Suit::Diamonds:
            return "\u2666";
        case Suit::Joker:
            break;
    }
    // Reached by the joker, whose case breaks out of the switch instead of returning.
    return "\u2605";
}

void CardFacePainter::install() {
    engine::NodePainters::add("card faces",
                              {[](std::string_view name) { return fromPictureName(name).has_value(); },
                               [](std::string_view name, Vec2 min, Vec2 max, std::vector<PaintPiece>& out) {
                                   if (const auto face = fromPictureName(name))
                                       face->paint(min, max, out);
                               }});
}

// Appends pieces from back to front: rim, card surface, then text. An empty or inverted rectangle
// adds nothing, and pieces already in the list are left alone.
void CardFacePainter::paint(Vec2 min, Vec2 max, std::vector<PaintPiece>& out) const {
    using Align = PaintPiece::Align;
    const float w = max.x - min.x, h = max.y - min.y;
    if (w <= 0 || h <= 0)
        return;
    const Color ink = suit == Suit::Joker ? Color{0.45f, 0.1f, 0.6f, 1}
                      : red()             ? Color{0.8f, 0.1f, 0.1f, 1}
                                          : Color{0.08f, 0.08f, 0.1f, 1};
    // The rim is 3% of the shorter side but at least 1 unit, so it does not vanish on small cards.
    // A 100 by 140 card gets 3.
    const float edge = std::max(1.0f, std::min(w, h) * 0.03f);

    auto fill = [&](Vec2 a, Vec2 b, Color c) {
        PaintPiece it;
        it.min = a;
        it.max = b;
        it.color = c;
        out.push_back(std::move(it));
    };
    auto text = [&](Vec2 a, Vec2 b, std::string s, float size, Align ha, Align va) {
        PaintPiece it;
        it.kind = PaintPiece::Kind::Text;
        it.min = a;
        it.max = b;
        it.color = ink;
        it.text = std::move(s);
        it.fontSize = size;
        it.bold = true;
        it.hAlign = ha;
        it.vAlign = va;
        out.push_back(std::move(it));
    };

    fill(min, max, {0.55f, 0.55f, 0.6f, 1});
    fill({min.x + edge, min.y + edge}, {max.x - edge, max.y - edge}, {0.98f, 0.98f, 0.96f, 1});
    // Text is kept inside the rim, three edges in from the sides and two from top and bottom: 9
    // and 6 units on a 100 by 140 card.
    const Vec2 inMin{min.x + edge * 3, min.y + edge * 2}, inMax{max.x - edge * 3, max.y - edge * 2};
    if (suit == Suit::Joker) {
        text(inMin, inMax, suitSymbol(), h * 0.4f, Align::Centre, Align::Centre);
        // The width term keeps the word from outgrowing a narrow card; at 100 by 140 the sizes are
        // 22.4 and 22, so the width decides.
        text(inMin, inMax, "JOKER", std::min(h * 0.16f, w * 0.22f), Align::Centre, Align::Start);
        return;
    }
    // Corner index (rank over suit) and a large pip in the middle.
    const float corner = h * 0.22f;
    text(inMin, inMax, rankText(), corner, Align::Start, Align::Start);
    // y points up, so lowering the box's top by the rank's font size puts the suit beneath the
    // rank.
    text(inMin, {inMax.x, inMax.y - corner}, suitSymbol(), corner * 0.8f, Align::Start, Align::Start);
    text(inMin, inMax, suitSymbol(), h * 0.45f, Align::Centre, Align::Centre);
    text(inMin, inMax, rankText(), corner, Align::End, Align::End);
}

}  // namespace table
