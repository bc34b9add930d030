#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

// Where the parts of the arrow tooltip bubble go, worked out from its background alone, so the
// bubble's layout is checked without building one.
class TutorialLayout {
  public:
    static constexpr int32_t SIZE_SMALL = 1;
    static constexpr int32_t SIZE_LARGE = 2;
    static constexpr int32_t SIZE_XTRA_LARGE = 3;
    // How far the info text moves down to make room for a header.
    static constexpr float kInfoDropUnderHeader = 10;

    // The side of the bubble the arrow points from.
    enum class ArrowPointer : int32_t { Left = 1, Top = 2, Right = 3, Bottom = 4 };
    // Where along that side it stands: the far end of either kind of side is 3.
    enum class ArrowPosition : int32_t { Left = 0, Bottom = 1, Center = 2, Right = 3, Top = 3 };

    struct Point {
        float x = 0, y = 0;
        friend bool operator==(Point, Point) = default;
    };
    // The background in its parent: centre and size.
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Sizing {
        float factor = 1;
        std::string_view infoTextName;
    };

    // The background's growth and the info text made for it; none for a size it has no design for.
    static std::optional<Sizing> sizing(int32_t size);
    // The header's height from its own height, near the background's top edge.
    static float headerY(Box background, float headerHeight);
    // Degrees added to the arrow's turn; the drawn arrow points down.
    static float arrowTurn(ArrowPointer pointer);
    static Point arrowPosition(ArrowPointer pointer, ArrowPosition position, Box background);
};

}  // namespace shell
