#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TweenHandle.h"
#include "games/rummy/RummyGameData.h"

namespace engine {
class Node;
class Image;
}  // namespace engine

namespace rummy {

// The coloured bars under the hand's groups: green under a meld, red or yellow under the rest
// (alternating by bar, so neighbouring loose groups differ), each with an add-here button that
// moves the selected cards into its group. The bars lie over the cards' lower edge, where the
// player sees them; only their buttons take touches.
class RummyGroupHolder : public engine::Component {
  public:
    static constexpr const char* kName = "GroupHolders";
    static constexpr std::size_t POOL_SIZE = 8;
    static constexpr float BAR_HEIGHT = RummyGameData::GROUP_BAR_HEIGHT;
    // The cloth left between two neighbouring bars.
    static constexpr float BAR_SPACING = 8;
    enum class Colour { Green, Red, Yellow };
    struct Bar {
        float left = 0, right = 0;
        Colour colour = Colour::Green;
    };

    // The bars' container under `parent`, on the screen's bottom edge.
    static RummyGroupHolder& create(engine::Node& parent);

    // An add-here button pressed, with its bar's index (which is its group's).
    std::function<void(int32_t index)> onAddHere;

    // One bar per group, left to right: group sizes and whether each is a meld. Groups past the
    // pool get no bar.
    void groupCreation(const std::vector<int32_t>& groupSizes, const std::vector<bool>& valid);
    // Animated: the bars slide down out of sight, are placed anew and rise one after another;
    // `done` runs when the last is up (at once without the animation).
    void groupCreation(const std::vector<int32_t>& groupSizes, const std::vector<bool>& valid, bool animate,
                       std::function<void()> done);
    static constexpr float DOWN_SECONDS = 0.1f;
    static constexpr float UP_SECONDS = 0.2f;
    void clearEverything();
    // A bar's add-here button rises out of the screen's bottom edge onto the bar, or sinks back
    // out of sight and out of play, over `seconds`.
    void animateAddHereButton(std::size_t index, bool show, float seconds);
    static constexpr float ADD_HERE_SECONDS = 0.15f;
    // Where a button waits below its bar, out of sight: its own height down.
    static constexpr float ADD_HERE_DOWN = -1.01f * BAR_HEIGHT;

    // Where each shown bar stands, in pool order.
    std::vector<Bar> activeHolders() const;
    bool addHereShown(std::size_t index) const;

  private:
    struct Parts {
        engine::Ref<engine::Node> bar, addHere;
        engine::Ref<engine::Image> image;
        Bar placed;
    };
    void putDownAddHere(Parts& parts);
    std::array<Parts, POOL_SIZE> bars_;
    engine::TweenHandle slides_;
};

}  // namespace rummy
