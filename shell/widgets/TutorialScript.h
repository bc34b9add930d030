#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "shell/widgets/TutorialLayout.h"

namespace engine {
class Node;
}

namespace shell {

// A tooltip bubble with an arrow towards what it explains: a header, one of three info texts
// (one per bubble size) and the arrow, laid out on the bubble's first child, its background.
// The other parts are found by name, so any bubble built this way can carry the script.
class TutorialScript : public engine::Component {
  public:
    using ArrowPointer = TutorialLayout::ArrowPointer;
    using ArrowPosition = TutorialLayout::ArrowPosition;
    static constexpr int32_t SIZE_SMALL = TutorialLayout::SIZE_SMALL;
    static constexpr int32_t SIZE_LARGE = TutorialLayout::SIZE_LARGE;
    static constexpr int32_t SIZE_XTRA_LARGE = TutorialLayout::SIZE_XTRA_LARGE;
    static constexpr const char* kPotHint = "All bets are collect here. Winning Pot";

    // The bubble's template, hidden texts and all, at the parent's centre.
    static TutorialScript& build(engine::Node& parent);
    // The table's hint at its pot, left of the bubble's upper end, on the given layer.
    static TutorialScript& addPotHint(engine::Node& layer);

    void initTutorial(const std::string& headerTextStr, const std::string& infoTextStr,
                      ArrowPointer arrowPointer, ArrowPosition arrowPosition, int32_t size);
    void initTutorial(const std::string& infoTextStr, ArrowPointer arrowPointer, ArrowPosition arrowPosition,
                      int32_t size);

    int32_t arrowIndex = -1;
    std::string infoTextName = "InfoText1";
    std::string arrowName = "Arrow";
    std::string headerTextName = "HeaderText";
};

}  // namespace shell
