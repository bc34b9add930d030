#pragma once

#include "table/model/CardData.h"

namespace rummy {

// What the hand model reads of a card that the hand view shows and owns: the card itself,
// whether its touch listener is attached yet (a picked card gets it once it has flown in), and
// its horizontal position in the hand.
class HandCard {
  public:
    virtual ~HandCard() = default;

    virtual const table::CardData& cardData() const = 0;
    virtual bool hasListeners() const = 0;
    virtual float getX() const = 0;
};

}  // namespace rummy
