#pragma once

namespace table {
class CardView;
}

namespace poker {

// A card turning over: it narrows to an edge, shows its other side and widens again. Board
// cards bounce a little as they open; hole cards just turn. Every flip is on the table's tween
// group, and settle() puts a card cut short by a resume back to its full size.
class PokerCardFlip {
  public:
    static constexpr float kUnit = 0.4f;
    // Board cards: 0.06 s to the edge, 0.12 s up to 1.2, 0.06 s back to 1.
    static void openBoardCard(table::CardView& card, float delaySeconds);
    // Hole cards: 0.06 s to the edge and 0.06 s back.
    static void openHoleCard(table::CardView& card);
    static void settle(table::CardView& card);
};

}  // namespace poker
