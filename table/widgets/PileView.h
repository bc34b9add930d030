#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "table/widgets/CardView.h"

namespace table {

// A pile of cards on the table (a closed deck, an open deck, community cards): cards stacked on
// the pile's node, the last one on top, each a little offset from the one below. Games derive
// their decks from it.
class PileView : public engine::Component {
  public:
    engine::Vec2 offset{0, 2};
    CardCategory category = CardCategory::OPENCARD;

    CardView& push(const std::string& code, bool open);
    // The top card's code; none when the pile is empty.
    std::optional<std::string> pop();
    CardView* top() const { return cards_.empty() ? nullptr : cards_.back(); }
    std::size_t count() const { return cards_.size(); }
    void clear();

  private:
    std::vector<CardView*> cards_;
    std::vector<CardView*> spare_;
};

}  // namespace table
