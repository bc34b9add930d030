#pragma once

#include "shell/popups/BasePopup.h"

namespace engine {
class Node;
}

namespace twentynine {

// The twenty-nine help: how the game goes, in a few lines, in the shared popup frame. The table
// header's info button opens it.
class InfoPopup_TwentyNine : public shell::BasePopup {
  public:
    static constexpr const char* CLASSNAME = "InfoPopup_TwentyNine";
    static constexpr const char* kTemplatePath = "InfoPopup_TwentyNine";
    static constexpr const char* kRules[] = {
        "Four players in two teams: partners sit opposite each other.",
        "Bid from 16 to 28 for the points your team will take; the highest bid chooses the trump.",
        "Follow the suit led when you can; when you cannot, you may ask to see the trump.",
        "Card points: Jack 3, Nine 2, Ace 1, Ten 1. The bidding team must reach its bid.",
    };

    static void build(engine::Node& root);
};

}  // namespace twentynine
