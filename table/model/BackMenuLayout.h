#pragma once

#include <array>
#include <cstdint>

namespace table {

// How the in-table back menu lays itself out. Normal mode offers the store and the settings on
// its two mode buttons; switch mode (the switch-game feature on) offers the two games other than
// the current one, each tagged by whether the player has played it.
struct BackMenuLayout {
    struct Size {
        float width = 0, height = 0;
    };
    struct Point {
        float x = 0, y = 0;
    };

    bool switchMode = false;
    int captionFontSize = 25;
    Size popup{300, 650};
    // Switch mode only: the layout group's top inset and spacing.
    bool layoutChanged = false;
    float layoutTop = 0, layoutSpacing = 0;
    std::array<Size, 4> buttons{};
    // Opaque red, green, blue of the exit caption.
    std::array<float, 3> exitCaptionColour{};
    bool tagsShown = false;
    bool captionsShown = true;
    // 3: the third button's normal icon, 4: its switch-mode icon.
    int thirdIcon = 3;
    // Switch mode: the game index (0 teen patti, 1 rummy, 2 poker) on mode buttons 0 and 1, the
    // stored "played" key of each and where its tag sits.
    std::array<int, 2> gameIcon{0, 0};
    std::array<const char*, 2> playedKey{"", ""};
    std::array<Point, 2> tagPlace{};

    static BackMenuLayout of(bool switchMode, int32_t currentGameId);
    // The stored "played" key of a game index, "" for none.
    static const char* playedKeyOf(int gameIndex);
};

}  // namespace table
