#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace engine {
class Node;
}

namespace shell {

// A short message over the scene, the desktop's stand-in for the phone's toast: a strip under the
// header of the popup canvas, above every popup layer, that hides itself after a few seconds and
// never takes the pointer. A new message replaces the one shown and restarts the time.
class ToastMessageScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "ToastMessageScript";
    static constexpr float kShowSeconds = 3.0f;
    // The strip's size and where its middle stands, in design units.
    static constexpr engine::Vec2 kSize{480, 72};
    static constexpr float kCentreY = 188;

    explicit ToastMessageScript(engine::Text& text) : text_(&text) {}
    // Builds the (hidden) toast on the popup canvas; the canvas keeps it across scenes.
    static ToastMessageScript& build(engine::Node& canvas);
    static ToastMessageScript* Instance() { return instance_.get(); }

    void show(const std::string& message);
    std::string message() const;

  protected:
    void awake() override { instance_ = this; }
    void onDestroy() override;

  private:
    engine::Ref<engine::Text> text_;
    static inline engine::Ref<ToastMessageScript> instance_;
};

}  // namespace shell
