#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace table {

// The table's chat button: a tap opens the table's chat popup through the current table
// controller. The rummy table shows it only while the player takes part in the game.
class ChatButton : public engine::Component {
  public:
    static constexpr const char* kNodeName = "ChatButton";
    static constexpr engine::Vec2 kSize{76, 76};

    explicit ChatButton(engine::Ref<engine::Button> button) : button_(std::move(button)) {}
    // The one chat button under that layer, made on first use at that place, shown.
    static ChatButton& on(engine::Node& layer, engine::Vec2 position);

    // Shows or hides the button.
    void activate(bool shown);
    void chatButtonClicked();
    engine::Button* button() const { return button_.get(); }

  private:
    engine::Ref<engine::Button> button_;
};

}  // namespace table
