#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rummy {

// After a deals tournament: the countdown to the next one, with its joining amount. It counts
// whole seconds down and hides once less than a second is left.
class DealsRummyBottomBar : public engine::Component {
  public:
    static constexpr const char* kName = "DealsRummyBottomBar";
    static constexpr float kHeight = 44;

    // Built hidden under `parent`.
    static DealsRummyBottomBar& create(engine::Node& parent);

    // `time` in milliseconds.
    void setData(bool isVisible, int64_t chips, int64_t time);
    // The whole seconds of the time away come off at the next frame.
    void onAppResume(int64_t pauseTimeMs);
    // Counts from `time` seconds, the amount unchanged.
    void startTimer(float time);

    float timeLeft() const { return timeLeft_; }
    bool isCounting() const { return updateText_; }

  protected:
    void update(float dt) override;

  private:
    void writeText();

    engine::Ref<engine::Text> chipsText_;
    int64_t minBuyIn_ = 0;
    float timeLeft_ = 0;
    bool updateText_ = false;
    float pauseTime_ = 0;
};

}  // namespace rummy
