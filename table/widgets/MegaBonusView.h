#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "shell/game/MegaBonusModel.h"

namespace CommonMessage {
class MegaBonusDetails;
}
namespace engine {
class Animator;
class Button;
class Image;
class Node;
class SequenceHandle;
class Text;
}  // namespace engine

namespace table {

// The table's mega-bonus counter: the games still to play, animated at each change, and a
// pulsing "Collect" once all are played. A tap claims the bonus, or opens the challenge's
// information popup while games are left.
class MegaBonusView : public engine::Component {
  public:
    static constexpr const char* CLASSNAME = "MegaBonusView";
    static constexpr const char* kNodeName = "MegaBonusView";
    static constexpr engine::Vec2 kSize{150, 110};
    // The mask's rest and end heights, and the change animation's start after a new count.
    static constexpr float kMaskRest = 80;
    static constexpr float kChangeDelaySeconds = 1;

    struct Parts {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> txtGameLeftCount, txtTargetGameCount, txtCollect;
        engine::Ref<engine::Image> bgGlow, bgRedGlow, btnRedGlow;
        engine::Ref<engine::Node> maskGlow;
        engine::Ref<engine::Animator> giftBoxAnim;
    };

    explicit MegaBonusView(Parts parts) : parts_(std::move(parts)) {}
    static MegaBonusView& build(engine::Node& root);
    // The one counter under that layer, made on first use (hidden).
    static MegaBonusView& on(engine::Node& layer);

    void setData(const CommonMessage::MegaBonusDetails& details);
    void onMegaBonusClick();
    // Back from the background: the present state at once, without the change animation.
    void OnAppResume() { resetView(); }

    void CollectIdle();
    void PlayCountChangeAnim();
    void PlayCollectAnim();
    void PlayExpiryAnim();

    const Parts& parts() const { return parts_; }
    int32_t shownCount() const { return currentGCountTextVal_; }

  private:
    void apply();
    void resetView();
    void showCount();
    void showCollect();
    // The glow flash and the mask's sweep that both animations start with.
    void sweep(engine::SequenceHandle& sequence);
    void killTweens();
    void track(const std::string& name, const std::string& st3) const;

    Parts parts_;
    std::optional<shell::MegaBonusChallenge> challenge_;
    int64_t gameLeft_ = 0;
    int32_t currentGCountTextVal_ = -1;
    engine::TweenHandle pulse_;
};

}  // namespace table
