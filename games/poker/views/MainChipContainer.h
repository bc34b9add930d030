#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace poker {

// The player's account chips in the table header, with a buy button that opens the chip store
// and the chip icon refill flights start from.
class MainChipContainer : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "MainChipContainer";
    static constexpr const char* kNodeName = "MainChipContainer";
    // Up to this many chips are written in full; more in the short form.
    static constexpr int64_t kFullDigitsUpTo = 99'999;
    // The glow when a pot lands on the player's chair: after a short wait, two pulses up and
    // back down.
    static constexpr float kGlowDelaySeconds = 0.5f;
    static constexpr float kGlowPulseSeconds = 0.8f;
    static constexpr int kGlowPulses = 2;

    struct Parts {
        engine::Ref<engine::Node> chipIcon;
        engine::Ref<engine::Text> mainChipCount;
        engine::Ref<engine::Image> glowImg;
        engine::Ref<engine::Button> buyButton;
    };
    explicit MainChipContainer(Parts parts) : parts_(std::move(parts)) {}
    // The template under parent, hidden until the count is first shown; `buy` runs on a press.
    static MainChipContainer& create(engine::Node& parent, std::function<void()> buy);

    // The counter's text for the chips.
    static std::string chipText(int64_t chips);
    // Shows the counter; without chips the text stays as it was.
    void show(std::optional<int64_t> chips);
    void onButtonClick();
    // The glow pulses; it shows only while it runs.
    void glowAnimation();
    // The glow goes at once (the app comes back).
    void FadeGlowAnimation();

    engine::Node* chipIcon() const { return parts_.chipIcon.get(); }
    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
    std::function<void()> buy_;
};

}  // namespace poker
