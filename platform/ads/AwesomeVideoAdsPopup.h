#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace platform {

// The reward popup after a watched ad: the chips won and either an okay button or a button for
// another ad.
class AwesomeVideoAdsPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "AwesomeVideoAdsPopup";
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Common/Popups/AwesomeVideoAdsPopup";

    struct Parts {
        engine::Ref<engine::Button> okayButton, videoAdButton;
        engine::Ref<engine::Text> chipAmount;
    };

    // "0" the first time in a run, then "1".
    static inline std::int32_t okayClickedFirstTime = 0;
    static inline std::int32_t topCloseClickedFirstTime = 0;

    explicit AwesomeVideoAdsPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // The chips and which of the two buttons is offered.
    void setReward(const std::string& chipsText, bool offerAnotherAd);
    void OkayBtn();
    void popupClosed(CloseType closeType) override;

    const Parts& parts() const { return parts_; }

  private:
    Parts parts_;
};

}  // namespace platform
