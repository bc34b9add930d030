#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}  // namespace engine

namespace rummy {

// The veil over the hand after the player drops, with a button that switches to another table.
// It shows from the drop until the hand is cleared; a deals table never shows it.
class RummyDropOnHandCards : public engine::Component {
  public:
    static constexpr const char* kName = "DropOnHandCards";
    static constexpr float HEIGHT = 190;

    static RummyDropOnHandCards& create(engine::Node& parent);

    // The switch button: the table switches and any switch offer closes.
    std::function<void()> onSwitch;

    void showDropState();
    void hideDropState();
    bool isShowing() const;

  private:
    engine::Ref<engine::Node> switchButton_;
};

}  // namespace rummy
