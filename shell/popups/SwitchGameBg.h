#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace shell {

// The overlay shown while a game switch runs (the popup layer's switch-game object). Showing it
// lights its parts and closes it again after 7 s unless something hid it first.
class SwitchGameBg : public engine::Component {
  public:
    static constexpr float kAutoCloseSeconds = 7;
    static constexpr const char* kLoadingText = "Switching game...";

    struct Parts {
        engine::Ref<engine::Text> TextLoading;
        engine::Ref<engine::Image> Bg, Logo;
        engine::Ref<engine::Node> Loader;
    };

    explicit SwitchGameBg(Parts parts) : parts_(std::move(parts)) {}
    // Builds the parts on the overlay object and adds the component (left inactive).
    static SwitchGameBg& build(engine::Node& overlay);

    void ShowLoding(bool val);
    void AutoClose();
    const Parts& parts() const { return parts_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Parts parts_;
};

}  // namespace shell
