/*
 * Turns two card counts into a list of timed cards, and splits the shown codes into winners and
 * losers. Nothing is remembered between calls, so the caller passes what is on the table each
 * time. Results carry slot numbers, which are positions in the code list.
 */
#include "games/poker/model/CommunityCardPlan.h"

#include <algorithm>

namespace poker {

namespace {

using Card = CommunityCardPlan::Card;

// All three flights start together and the flips are staggered: slots 0, 1 and 2 wait 0, 0.15 and
// 0.3 after landing.
void flop(std::vector<Card>& cards, float start) {
    for (int32_t slot = 0; slot < 3; ++slot)
        cards.push_back({slot, start, static_cast<float>(slot) * CommunityCardPlan::kFlopFlipStep});
}

}  // namespace

CommunityCardPlan::Deal CommunityCardPlan::deal(std::size_t received, std::size_t shown) {
    Deal d;
    auto& cards = d.cards;
    switch (received) {
        case 3:
            if (shown == 0)
                flop(cards, 0.0f);
            else
                d.resetWinAnimation = true;
            break;
        case 4:
            if (shown == 0) {
                flop(cards, 0.0f);
                cards.push_back({3, 0.0f, 0.0f});
            } else if (shown <= 3) {
                cards.push_back({3, 0.0f, 0.0f});
            } else {
                d.resetWinAnimation = true;
            }
            break;
        // The river always starts later than the turn: at 2.1 against 1.2 when the flop is dealt
        // too, at 0.9 against 0.1 when the flop is already down.
        case 5:
            if (shown == 0) {
                flop(cards, 0.0f);
                cards.push_back({3, 1.2f, 0.0f});
                cards.push_back({4, 2.1f, 0.0f});
            } else if (shown == 3) {
                cards.push_back({3, 0.1f, 0.0f});
                cards.push_back({4, 0.9f, 0.0f});
            } else if (shown < 5) {
                cards.push_back({4, 0.0f, 0.0f});
            } else {
                d.resetWinAnimation = true;
            }
            break;
        default:
            break;
    }
    return d;
}

CommunityCardPlan::Highlight CommunityCardPlan::highlight(const std::vector<std::string>& shownCodes,
                                                          const std::vector<std::string>& winningCards) {
    Highlight h;
    // The cap keeps each returned index within 0 to 4; a slot with no code yet goes in neither
    // list.
    const std::size_t slots = std::min<std::size_t>(shownCodes.size(), kSlots);
    for (std::size_t i = 0; i < slots; ++i) {
        // An empty code (a card the server sent unreadable) matches nothing.
        const bool wins = !shownCodes[i].empty() && std::find(winningCards.begin(), winningCards.end(),
                                                              shownCodes[i]) != winningCards.end();
        (wins ? h.winning : h.losing).push_back(static_cast<int32_t>(i));
    }
    return h;
}

}  // namespace poker
