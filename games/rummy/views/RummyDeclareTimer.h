#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rummy {

// The bar that fills while the other players declare after a finish: it starts at the share of
// the declare time already gone and fills in the time left.
class RummyDeclareTimer : public engine::Component {
  public:
    static constexpr const char* kName = "RummyDeclareTimer";
    static constexpr float kWidth = 420;

    // Built hidden under `parent`.
    static RummyDeclareTimer& create(engine::Node& parent);

    // Seconds. A total of 0 or less shows the bar full; the callback runs when it is full.
    void showDeclareTimer(int64_t totalTime, int64_t timeLeft, std::function<void()> animCompleteCallback);
    void setActivateDeclareTime(bool active);
    bool isShowing() const;
    // The filling share, 0 to 1.
    float fill() const;

    // 1 - left / total in floating point, kept to 0..1; 1 without a total.
    static float startFill(int64_t totalTime, int64_t timeLeft);

  private:
    engine::Ref<engine::Image> green_;
};

}  // namespace rummy
