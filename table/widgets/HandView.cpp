/*
 * Shows a grouped hand as one centred row, reusing the card views made for earlier hands. setHand
 * binds the first shown_ views to the cards in group order, hides the rest and calls layout, which
 * walks the same groups with its own running index. Both walks must keep the same order, or
 * cards_[i] would be placed as another card.
 */
#include "table/widgets/HandView.h"

#include "engine/Node.h"

namespace table {

void HandView::setHand(const HandGroups& hand, bool open) {
    hand_ = hand;
    std::size_t i = 0;
    for (const auto& group : hand_.groups()) {
        for (const std::string& code : group) {
            if (i == cards_.size())
                cards_.push_back(&CardView::create(node(), "Card" + std::to_string(i)));
            CardView& card = *cards_[i];
            card.node().setActive(true);
            card.changeCard(CardData(code, false, open), category, !open);
            card.updateJokerView();
            ++i;
        }
    }
    shown_ = i;
    for (; i < cards_.size(); ++i)
        cards_[i]->node().setActive(false);
    layout();
}

void HandView::layout() {
    std::size_t groups = 0;
    for (const auto& group : hand_.groups())
        groups += group.empty() ? 0 : 1;
    // Measured from the first card's centre to the last's: groups of 3 and 2 give 4 * 40 + 1 * 30
    // = 190, so the cards run from -95 to 95. The tests for zero keep the unsigned subtractions
    // from wrapping on an empty hand.
    const float width = shown_ > 0 ? static_cast<float>(shown_ - 1) * cardSpacing +
                                         static_cast<float>(groups > 0 ? groups - 1 : 0) * groupGap
                                   : 0;
    float x = -width / 2;
    std::size_t i = 0;
    for (const auto& group : hand_.groups()) {
        // An empty group adds no gap, in step with the count above; otherwise the row would drift
        // off centre.
        if (group.empty())
            continue;
        for (std::size_t c = 0; c < group.size(); ++c, ++i) {
            cards_[i]->setPosition(x, 0);
            cards_[i]->setZIndex(static_cast<int>(i));
            x += cardSpacing;
        }
        x += groupGap;
    }
}

CardView* HandView::findCard(const std::string& code) const {
    // Views past shown_ are left out because they may still hold codes of an earlier, longer hand.
    for (std::size_t i = 0; i < shown_; ++i)
        if (cards_[i]->getCardData() == code)
            return cards_[i];
    return nullptr;
}

}  // namespace table
