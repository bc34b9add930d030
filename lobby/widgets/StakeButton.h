#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

// One stake of the stake row: locked or open, the ante, the current game's chip and the
// mega-bonus mark. A tap hands the template to the lobby, which joins or explains why not.
class StakeButton : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "StakeButton";
    // At or above this the ante shows in the short form.
    static constexpr int32_t kShortFormFrom = 9999;
    static constexpr float kWidth = 200;
    static constexpr float kChipY = 30;

    struct Parts {
        engine::Ref<engine::Image> lockedState, unlockedState;
        std::vector<engine::Ref<engine::Image>> chipImages;
        engine::Ref<engine::Text> chipAmount;
        // The buy-in range, shown on the poker lobby only.
        engine::Ref<engine::Text> buyInText;
        engine::Ref<engine::Node> megaStakeAnim;
        engine::Ref<engine::Button> button;
        // Centred like the ante under it, in either state.
        int32_t unlockXPos = 0;
    };

    explicit StakeButton(Parts parts) : parts_(std::move(parts)) {}
    static StakeButton& build(engine::Node& parent, std::string name);

    void setStake(const CommonMessage::TemplateDetailResponse& stake, bool enable, bool isMegaBonusEnabled);
    void onStakeClick();
    float getWidth() const;
    bool isEnabled() const { return isEnabled_; }
    const CommonMessage::TemplateDetailResponse& stakeTemplate() const { return template_; }
    const Parts& parts() const { return parts_; }
    // The ante's text: short form at or above 9999, digit grouping below; "/pt" on the rummy lobby.
    static std::string anteText(int32_t ante, int sceneIndex);
    // The poker lobby's stake: "small/big" blinds (digits up to 999, the short form above) and
    // the buy-in range in the short form.
    static std::string blindsText(int32_t smallBlind);
    static std::string buyInText(int32_t minBuyin, int32_t maxBuyin);

  protected:
    void awake() override;

  private:
    Parts parts_;
    bool isEnabled_ = false;
    CommonMessage::TemplateDetailResponse template_;
    float yPos_ = kChipY;
    bool staked_ = false;
};

}  // namespace lobby
