#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace engine

namespace lobby {

// The jackpot animation on the teen patti lobby's "NO LIMIT" play button: the last jackpot
// winner's name, picture and amount, played each time the button shows it, with a pause after a
// few seconds and a fresh start after each run.
class NLJackpotAnim : public engine::Component {
  public:
    static constexpr const char* kAnimation = "Jackpot_anim";
    static constexpr float kAnimationSeconds = 2.5f;
    static constexpr float kShownSeconds = 4, kPauseSeconds = 3, kRestartSeconds = 4;

    // The animation's parts under the node: "WinnerName", "WinAmount", "ProfilePic".
    static NLJackpotAnim& create(engine::Node& node);

    // Grouped below 100,000,000, short from there.
    static std::string amountText(int64_t amount);
    // The winner's picture: an avatar picture when one is named, else the social picture of a
    // player who is not a guest, else none.
    static std::string pictureUrl(bool isGuest, const std::string& avatarImage, int64_t facebookID);

  protected:
    void onEnable() override;

  private:
    void build();
    void onEvent(const std::string& name);
    void pause(float resumeAfter, bool fromStart);

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Text> name_;
    engine::Ref<engine::Text> amount_;
    engine::Ref<engine::Image> picture_;
    engine::TweenHandle timer_;
};

}  // namespace lobby
