#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
}  // namespace engine

namespace rummy {

// The welcome to the rummy lobby's new look, over the whole lobby: it shows its close button after
// 7 s and fades out by itself after 12 s (at once after the close button), tracking how long it
// was up.
class WelcomeNewQZ : public engine::Component {
  public:
    static constexpr const char* kNodeName = "WelcomeNewQZ";
    static constexpr float kShowClose = 7;
    static constexpr float kAutoClose = 12;
    static constexpr float kFade = 1;

    WelcomeNewQZ(engine::Ref<engine::Button> closeButton, engine::Ref<engine::CanvasGroup> group)
        : closeButton_(closeButton), group_(group) {}
    static WelcomeNewQZ& build(engine::Node& root);
    // The one overlay under that popup layer, made on first use (hidden).
    static WelcomeNewQZ& on(engine::Node& popupLayer);

    void closeClick();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void startCloseSequence(float seconds);

    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::CanvasGroup> group_;
    int64_t secondsofdisplay_ = 0;
};

}  // namespace rummy
