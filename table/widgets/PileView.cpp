/*
 * Stacks card views and recycles them: pop hides the top view and moves it to spare_, and push
 * takes one from there before making a new one. A view is in one of the two lists at a time.
 */
#include "table/widgets/PileView.h"

#include "engine/Node.h"

namespace table {

CardView& PileView::push(const std::string& code, bool open) {
    CardView* card = nullptr;
    if (!spare_.empty()) {
        card = spare_.back();
        spare_.pop_back();
    } else {
        // spare_ is empty here, so the number equals the views made so far and names do not
        // repeat.
        card = &CardView::create(node(), "Card" + std::to_string(cards_.size() + spare_.size()));
    }
    const float i = static_cast<float>(cards_.size());
    card->node().setActive(true);
    card->changeCard(CardData(code, false, open), category, !open);
    card->setCategoricView(category);
    card->setPosition(offset.x * i, offset.y * i);
    // A reused view keeps its old place among the siblings, so it is moved to the end to lie on
    // top.
    card->node().setAsLastSibling();
    cards_.push_back(card);
    return *card;
}

std::optional<std::string> PileView::pop() {
    if (cards_.empty())
        return std::nullopt;
    CardView* card = cards_.back();
    cards_.pop_back();
    std::string code = card->getCardData();
    card->node().setActive(false);
    spare_.push_back(card);
    return code;
}

void PileView::clear() {
    while (pop()) {
    }
}

}  // namespace table
