#include "lobby/model/StripLayout.h"

namespace lobby {

std::optional<StripLayout> StripLayout::forButtons(int count, float screenWidth, float buttonWidth) {
    if (count <= 0)
        return std::nullopt;
    StripLayout layout;
    if (count <= kSpreadMost) {
        // The edges get a gap too, hence count + 1: three 200-wide buttons on a 1000-wide screen
        // leave 400, so each gap is 100.
        layout.spacing =
            (screenWidth - buttonWidth * static_cast<float>(count)) / static_cast<float>(count + 1);
        return layout;
    }
    layout.spacing = kPackedSpacing;
    layout.scroll = true;
    layout.layoutWidth = buttonWidth;
    return layout;
}

}  // namespace lobby
