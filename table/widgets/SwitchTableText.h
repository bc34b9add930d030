#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace table {

// The look of the back menu's switch-table button: enabled or disabled, in normal or switch
// mode. Index 0 and 1 serve normal mode (enabled, disabled), 2 and 3 switch mode.
class SwitchTableText : public engine::Component {
  public:
    SwitchTableText(engine::Ref<engine::Text> text, engine::Ref<engine::Image> image,
                    std::array<engine::Color, 4> buttonColours, std::array<engine::Color, 4> captionColours)
        : text_(std::move(text)),
          image_(std::move(image)),
          buttonColours_(buttonColours),
          captionColours_(captionColours) {}

    void SetEnabled(bool val);
    // The index of the look for that state in the current mode.
    static int spriteIndex(bool enabled);
    static int colourIndex(bool enabled);

  private:
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::Image> image_;
    std::array<engine::Color, 4> buttonColours_;
    std::array<engine::Color, 4> captionColours_;
};

}  // namespace table
