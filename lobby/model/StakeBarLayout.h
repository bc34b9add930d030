#pragma once

namespace lobby {

// The stake bar's chip icon and amount, centred together with a gap of 0.15 icon widths.
struct StakeBarLayout {
    float iconX = 0;
    float textX = 0;
    static StakeBarLayout place(float textWidth, float iconWidth);
};

}  // namespace lobby
