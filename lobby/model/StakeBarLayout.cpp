/*
 * Centres icon and text as one group around 0: text 100 and icon 40 give iconX -53, textX 23.
 */
#include "lobby/model/StakeBarLayout.h"

namespace lobby {

StakeBarLayout StakeBarLayout::place(float textWidth, float iconWidth) {
    const float gap = 0.15f * iconWidth;
    StakeBarLayout layout;
    layout.iconX = (iconWidth - (textWidth + iconWidth + gap)) / 2.0f;
    layout.textX = layout.iconX + 0.5f * iconWidth + gap + 0.5f * textWidth;
    return layout;
}

}  // namespace lobby
