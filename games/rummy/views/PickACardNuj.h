#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// The bubble over the hand that asks the player to pick a card (type 1, which also makes the
// deck glow) or to discard one (type 2). Made once per table and reused; every show replaces the
// text. Never shown at a bet-rummy table.
class PickACardNuj : public engine::Component {
  public:
    static constexpr const char* kName = "PickACardNuj";
    static constexpr int PICK = 1;
    static constexpr int DISCARD = 2;

    static PickACardNuj& create(engine::Node& parent);

    // A pick hint's invitation to the deck, after `delay` seconds.
    std::function<void(float delay)> startPickGlow;

    void showDealerMessage(int type, const std::string& messageStr, float delay);
    void removeDealerMessage();
    bool isShowing() const;

  private:
    engine::Ref<engine::Text> pickText_, discardText_;
};

}  // namespace rummy
