#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace rummy {

class QZtoXJNujPopup;

// The hint towards the other games for a rummy-edition player the server marked for the upgrade:
// a pulsing home button at the lobby's left that goes back to the main lobby, and its message.
class QZtoXJNuj : public engine::Component {
  public:
    static constexpr const char* kNodeName = "QZtoXJNuj";
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.35f;

    explicit QZtoXJNuj(engine::Ref<engine::Button> homeButton) : homeButton_(homeButton) {}
    static QZtoXJNuj& build(engine::Node& root);
    // The one hint under that popup layer, made on first use (hidden).
    static QZtoXJNuj& on(engine::Node& popupLayer);

    void showAll();
    void onHomeButtonClick();
    void killHomeButtonTween();
    // The message has closed.
    void popupCloseComplete();
    QZtoXJNujPopup* popup() const { return popup_.get(); }

  protected:
    void onDisable() override { killHomeButtonTween(); }

  private:
    engine::Ref<engine::Button> homeButton_;
    engine::Ref<QZtoXJNujPopup> popup_;
};

}  // namespace rummy
