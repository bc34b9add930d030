#pragma once

#include <initializer_list>

namespace engine {
class Node;
class TweenManager;
}  // namespace engine

namespace store {

// The endless wiggle that asks for a tap (the calendar's collect button, the gift box): a pause,
// a rise, a swing through the angles and back down to rest, one step each.
class Wiggle {
  public:
    static void play(engine::TweenManager& tweens, engine::Node& node, float restY, float rise, float step,
                     std::initializer_list<float> angles);
};

}  // namespace store
