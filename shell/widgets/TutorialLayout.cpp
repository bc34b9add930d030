/*
 * Turns a size code, a background box and an arrow choice into plain numbers, touching no node and
 * keeping no state. Results are in the box's own space, with x and y as its centre. The box must
 * already have grown by the factor from sizing, or header and arrow are placed against the old
 * edges.
 */
#include "shell/widgets/TutorialLayout.h"

namespace shell {

std::optional<TutorialLayout::Sizing> TutorialLayout::sizing(int32_t size) {
    switch (size) {
        case SIZE_SMALL:
            return Sizing{1.0f, "InfoText1"};
        case SIZE_LARGE:
            return Sizing{1.2f, "InfoText2"};
        case SIZE_XTRA_LARGE:
            return Sizing{1.4f, "InfoText3"};
        default:
            return std::nullopt;
    }
}

// The header stands one and a half of its own heights under the top edge: a box centred on 0 and
// 144 high with a header of 30 gives 72 - 45 = 27.
float TutorialLayout::headerY(Box background, float headerHeight) {
    return background.y + background.height / 2 - 1.5f * headerHeight;
}

float TutorialLayout::arrowTurn(ArrowPointer pointer) {
    switch (pointer) {
        case ArrowPointer::Left:
            return 270;
        case ArrowPointer::Top:
            return 180;
        case ArrowPointer::Right:
            return 90;
        case ArrowPointer::Bottom:
        default:
            return 0;
    }
}

TutorialLayout::Point TutorialLayout::arrowPosition(ArrowPointer pointer, ArrowPosition position, Box b) {
    const float halfW = b.width / 2, halfH = b.height / 2;
    switch (pointer) {
        case ArrowPointer::Left:
        case ArrowPointer::Right: {
            const float x = pointer == ArrowPointer::Left ? b.x - halfW + 10 : b.x + halfW - 11;
            // Top and Right are both 3, so a Right given for a side arrow also takes the Top case;
            // Left (0) is the named value that falls to the default.
            switch (position) {
                case ArrowPosition::Top:
                    return {x, b.y + halfH - 50};
                case ArrowPosition::Center:
                    return {x, b.y};
                case ArrowPosition::Bottom:
                    return {x, b.y - halfH + 60};
                default:
                    return {x, 0};
            }
        }
        case ArrowPointer::Top:
        case ArrowPointer::Bottom: {
            const float y = pointer == ArrowPointer::Top ? b.y + halfH - 10 : b.y - halfH + 12;
            switch (position) {
                case ArrowPosition::Right:
                    return {b.x + halfW - 70, y};
                case ArrowPosition::Center:
                    return {b.x, y};
                case ArrowPosition::Left:
                    return {b.x - halfW + 70, y};
                default:
                    return {0, y};
            }
        }
        default:
            return {0, 0};
    }
}

}  // namespace shell
