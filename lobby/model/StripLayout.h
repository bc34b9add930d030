#pragma once

#include <optional>

namespace lobby {

// How the play strip spaces its buttons: up to three are spread evenly across the screen with
// no scrolling; four or more sit 90 units apart in a scroll that starts at its left end.
struct StripLayout {
    static constexpr int kSpreadMost = 3;
    static constexpr float kPackedSpacing = 90.0f;

    float spacing = 0;
    bool scroll = false;
    // The layout rectangle's new width when packed (one button's width); none when spread.
    std::optional<float> layoutWidth;

    // none for no buttons (the layout is left as it is).
    static std::optional<StripLayout> forButtons(int count, float screenWidth, float buttonWidth);
};

}  // namespace lobby
