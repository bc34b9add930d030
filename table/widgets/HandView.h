#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "table/model/HandGroups.h"
#include "table/widgets/CardView.h"

namespace table {

// A player's hand on screen: one card view per card, laid out left to right by group, with a
// gap between groups, centred on the hand's node. Card views are kept and rebound, so redrawing
// the hand after a move makes no new nodes. Games derive their hands from it and add gestures.
class HandView : public engine::Component {
  public:
    float cardSpacing = 40;
    float groupGap = 30;
    CardCategory category = CardCategory::HANDCARD;

    void setHand(const HandGroups& hand, bool open);
    const HandGroups& hand() const { return hand_; }
    // The views in hand order; views beyond the hand's size are hidden and wait for reuse.
    const std::vector<CardView*>& cards() const { return cards_; }
    std::size_t shownCount() const { return shown_; }
    CardView* findCard(const std::string& code) const;

  protected:
    virtual void layout();

  private:
    HandGroups hand_;
    std::vector<CardView*> cards_;
    std::size_t shown_ = 0;
};

}  // namespace table
