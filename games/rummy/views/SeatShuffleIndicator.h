#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace rummy {

// The needle in the middle of the rummy table that spins, at a new game's seating, from the chair
// where the first player sat to the chair where that player sits now. It steps one frame of the
// spin every 0.05 s on frame updates, fades in before and out after.
class SeatShuffleIndicator : public engine::Component {
  public:
    static constexpr const char* kName = "SeatShuffleIndicator";
    static constexpr float TIME_PER_FRAME = 0.05f;
    static constexpr float FADE_IN = 0.5f, START_DELAY = 0.5f, END_DELAY = 0.5f, FADE_OUT = 0.3f;

    static SeatShuffleIndicator& create(engine::Node& parent);

    // Chairs 0 to 4; an unknown chair gives no spin.
    void setShuffleSeatData(int initialPosition, int finalPosition);
    // The callback runs when the spin ends (at once when there is nothing to spin).
    void startShufflingAnimation(std::function<void()> callback);
    // Hides the needle; a spin under way stops without its callback.
    void stopAnimations();

    const std::vector<int32_t>& animFrames() const { return animFrames_; }
    // The frame on show, -1 before the spin.
    int32_t shownFrame() const { return shownFrame_; }
    bool isAnimStarted() const { return isAnimStarted_; }

  protected:
    void update(float dt) override;

  private:
    void showFrame(std::size_t index);

    std::vector<int32_t> animFrames_;
    std::size_t startFrame_ = 0;
    float timeElapsed_ = 0;
    bool isAnimStarted_ = false;
    int32_t shownFrame_ = -1;
    std::function<void()> shuffleCallback_;
    engine::Ref<engine::Node> needle_, fan_;
    engine::Ref<engine::CanvasGroup> needleAlpha_;
};

}  // namespace rummy
