#pragma once

#include <functional>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace rummy {

// What bet rummy is, shown by the rummy lobby before the player's first bet-rummy games; its play
// button goes on to the table (or the stake picker) through the callback.
class BetsRummyInfoScript : public shell::BasePopup {
  public:
    static constexpr const char* kNodeName = "betsRummyInfoPopup";

    explicit BetsRummyInfoScript(engine::Ref<engine::Button> play) : play_(play) {}
    static BetsRummyInfoScript& build(engine::Node& root);
    // The one popup under that popup layer, made on first use (hidden).
    static BetsRummyInfoScript& on(engine::Node& popupLayer);

    // Runs the callback, then closes.
    void playClicked();
    void popupClosed(CloseType closeType) override;

    std::function<void()> callback;

  private:
    engine::Ref<engine::Button> play_;
};

}  // namespace rummy
