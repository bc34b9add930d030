#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace shell {

// A number label that counts from the value it shows to a new one in a third of a second
// whatever the distance, with texts around the number and, past a threshold, the short K, L, Cr
// form. The short form starts strictly above the threshold: a threshold of 9999 shows 9,999 in
// full and 10000 as 10K.
class LabelTick : public engine::Component {
  public:
    static constexpr float DEFAULTSPEED = 60;
    static constexpr int64_t NOTHRESHOLD = -1;
    static constexpr float breakSize = 20;

    // The label it writes; null until set (a label with nothing to write into only counts).
    void setText(engine::Text* text) { text_ = text; }
    engine::Text* text() const { return text_; }

    void setInitialValue(int64_t start, bool startTick);
    // A new target. With later, a startTicking call runs it. Without startTick the target shows
    // at once and becomes the resting value, so the next tick starts from what is on screen.
    void setTick(int64_t end, bool startTick, bool later);
    void startTicking();
    void setSpeed(float speed) { speed_ = speed; }
    void setThresholdValue(int64_t threshold) { thresholdValue_ = threshold; }
    int64_t getCurrentChipCount() const { return start_; }
    int64_t getEnd() const { return end_; }
    bool ticking() const { return ticking_; }
    void setMyText(int64_t newValue);
    // The number as setMyText writes it, texts included.
    std::string format(int64_t value) const;

    std::string preNumberText;
    std::string postNumberText;

  protected:
    void update(float dt) override;

  private:
    engine::Text* text_ = nullptr;
    int64_t start_ = 0;
    int64_t end_ = 0;
    float speed_ = DEFAULTSPEED;
    float breakValue_ = 0;
    float distance_ = 0;
    bool ticking_ = false;
    int64_t thresholdValue_ = NOTHRESHOLD;
};

}  // namespace shell
