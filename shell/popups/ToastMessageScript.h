#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace engine {
class Node;
}

namespace shell {

// A short message over the scene, the desktop's stand-in for the phone's toast: a strip at the
// top of the popup canvas, in the header's band, above every popup layer, that hides itself after
// a few seconds and never takes the pointer. A new message replaces the one shown and restarts the
// time. The strip stands in the widest stretch of the band that the scene's header widgets leave
// free, so it covers none of their buttons and stays clear of the table and the lobby below.
class ToastMessageScript : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "ToastMessageScript";
    static constexpr float kShowSeconds = 3.0f;
    // The strip's largest size, in design units; narrower where the band leaves less room.
    static constexpr engine::Vec2 kSize{480, 72};
    // The band along the window's top that the strip stands in: as high as a table's header.
    static constexpr float kBandHeight = 90;
    // The room kept between the strip and a widget beside it.
    static constexpr float kGap = 12;
    static constexpr engine::Color kColor{0.24f, 0.27f, 0.33f, 1};

    explicit ToastMessageScript(engine::Text& text) : text_(&text) {}
    // Builds the (hidden) toast on the popup canvas; the canvas keeps it across scenes.
    static ToastMessageScript& build(engine::Node& canvas);
    static ToastMessageScript* Instance() { return instance_.get(); }

    // A layer of the current scene whose widgets in the band (its header's buttons, a chip box)
    // the strip keeps clear of, while the layer lives.
    static void keepClearOf(engine::Node& layer);

    void show(const std::string& message);
    std::string message() const;

  protected:
    void awake() override { instance_ = this; }
    // Every frame it shows: a header's buttons come and go (a table's free-chips button).
    void lateUpdate(float dt) override;
    void onDestroy() override;

  private:
    void place();

    engine::Ref<engine::Text> text_;
    static inline engine::Ref<ToastMessageScript> instance_;
    static inline std::vector<engine::Ref<engine::Node>> clearOf_;
};

}  // namespace shell
