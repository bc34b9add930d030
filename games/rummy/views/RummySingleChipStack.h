#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine
namespace shell {
class LabelTick;
}  // namespace shell

namespace rummy {

// One stack of chips on the rummy table: a few chip images, the amount under them and, for a
// player's stack, the caption of points times the value of a point. It flies as one piece.
class RummySingleChipStack : public engine::Component {
  public:
    static constexpr std::size_t CHIP_IMAGES = 6;
    // A count takes 1 s.
    static constexpr float LABEL_SPEED = 20;
    static constexpr float FLIGHT_SECONDS = 1;

    // A stack's node under `parent`: "Chip0" to "Chip5", "txtChipCount" and the caption
    // "chipCalculationHolder/txtChipCalculation". It starts hidden.
    static RummySingleChipStack& create(engine::Node& parent, std::string name, bool withCaption);

    // Shows the stack at (x, y) with its first n images and the amount, counting when forced
    // or already shown; the caption reads the points, "x" and the value of a point.
    void createChips(int numberOfChips, int64_t chipCount, int64_t score, float x, float y, bool forceTick);
    void setNumberOfChips(int n);
    void setChipCount(int64_t chipCount, bool tick);
    void appendChipCount(int64_t chipCount);
    void setChipCalculation(int64_t chipCount, int64_t score);
    // The shown images above the first rise and fall back one after another.
    void animateChips();
    // Flies to (x, y) after startDelay on a clock eased out over the whole flight; at the arrival
    // the callback runs once (with shrinkChips the stack then fades and sinks); the stack hides at
    // the end. A new flight replaces the running one, whose arrival never runs.
    void moveChipsTo(float startDelay, float x, float y, std::function<void()> callback, bool shrinkChips);
    void killMoveAnimation();
    void hide();

    int64_t currChipCount() const { return currentChipCount_; }
    bool isShown() const;
    bool captionShown() const;
    engine::Vec2 position() const;

  private:
    void setCaptionAlpha(float alpha);

    int numberOfChips_ = 0;
    int64_t currentChipCount_ = 0;
    bool withCaption_ = true;
    std::array<float, CHIP_IMAGES> baseYPos_{};
    std::array<engine::Ref<engine::Node>, CHIP_IMAGES> chips_;
    engine::Ref<engine::CanvasGroup> stackGroup_, captionGroup_;
    engine::Ref<engine::Text> caption_;
    engine::Ref<shell::LabelTick> label_;
    engine::TweenHandle moveSequence_;
};

}  // namespace rummy
