#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/media/TimeTicker.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace store {

// The lobby's corner button: counts down to the next periodic bonus ("Bonus", dimmed, not
// tappable), then offers it ("Collect", star) and claims it when tapped.
class LobbyBonusScript : public engine::Component, public shell::TimeTicker::MyTimerCallback {
  public:
    static constexpr const char* CLASSNAME = "lobbyBonusScript";
    static constexpr float kCountingAlpha = 0.7f;
    static constexpr float kReadyAnimDelay = 1.0f;

    struct Parts {
        engine::Ref<shell::TimeTicker> bonusTimer;
        engine::Ref<engine::Text> bonusText;
        engine::Ref<engine::Button> bonusBtn;
        engine::Ref<engine::Animator> bonusAnimator;
        engine::Ref<engine::Node> bonusStarImg;
        engine::Ref<engine::CanvasGroup> bonusBtnCanvas;
        engine::Ref<engine::Node> giftImg;
    };

    explicit LobbyBonusScript(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    void setBonusTime(int64_t milliSecond);
    void sendClaimDetRequest();
    void timerEnded() override;
    void onAnimStart();
    void onAppResume(int64_t pauseTime);

    bool ready() const;
    const Parts& parts() const { return parts_; }

  protected:
    void start() override;

  private:
    Parts parts_;
};

}  // namespace store
