#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "shell/popups/BasePopup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class ChipsFlying;
}

namespace lobby {

// The coin-to-chip notice played once per game lobby: the profile bar's coins fly in, an equal
// sign and the chip figure pop up, and chips fly back into the bar. Its tweens share one group
// so that stopping it touches nothing else.
class ConversionAnimPopup : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "ConversionAnimPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Common/Popups/ConversionAnimPopup";
    static constexpr const char* kTweenGroup = "ConversionNotice";
    static constexpr float kAutoClose = 7;
    static constexpr float kOpenCloseSeconds = 0.8f;

    struct Parts {
        engine::Ref<engine::Node> chipCountObj, goldChipCountObj;
        engine::Ref<engine::Image> imgChip, chipImg;
        engine::Ref<engine::Text> equalTxt, convertedChipAMnt, coinAMnt, totalConvertedChipAMnt,
            tokensAmountFlying;
        engine::Ref<shell::ChipsFlying> flyer;
    };

    explicit ConversionAnimPopup(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);
    static ConversionAnimPopup* Instance() { return instance_.get(); }

    void setData();
    void delayTokenDisplay();
    // The profile bar's coins arrived: their figure shows here and the equal sign pops up.
    void tokensArrived(int64_t coins);
    void scaleEqualTxt();
    void chipFlyingAnimation();
    void delayChipColideSound();
    void enableProfileChipCount();
    void onCloseComplete() override;
    void killConversionAnimation();
    // The lobby scene it plays in, -1 when it is not playing.
    int playingIn() const { return playingIn_; }
    const Parts& parts() const { return parts_; }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    // Marks this lobby's notice as done, so its back key works from now on.
    void finish();

    static inline engine::Ref<ConversionAnimPopup> instance_;
    Parts parts_;
    engine::TweenHandle chipCountObjTi_, equalTi_;
    int playingIn_ = -1;
    // The bar was told to count its chips up.
    bool chipsCounted_ = false;
};

}  // namespace lobby
