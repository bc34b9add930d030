/*
 * Builds the menu's layout as plain values: normal mode returns early with the struct's defaults
 * plus button sizes and a caption colour, while switch mode overrides most fields and then derives
 * each tag's key and place from the chosen games.
 */
#include "table/model/BackMenuLayout.h"

namespace table {

namespace {
constexpr int kTeenPatti = 0, kRummy = 1, kPoker = 2;
// Looked up by game index, so the order must match the three constants above.
constexpr BackMenuLayout::Point kTagPlace[3] = {{41, 10}, {60.4f, 10}, {74.3f, 5}};
}  // namespace

const char* BackMenuLayout::playedKeyOf(int gameIndex) {
    switch (gameIndex) {
        case kTeenPatti:
            return "isTeenpattiPlayed";
        case kRummy:
            return "isRummyPlayed";
        case kPoker:
            return "isPokerPlayed";
        default:
            return "";
    }
}

// currentGameId counts from 1 for teen patti, while the game indexes start at 0.
BackMenuLayout BackMenuLayout::of(bool switchMode, int32_t currentGameId) {
    BackMenuLayout l;
    l.switchMode = switchMode;
    if (!switchMode) {
        l.buttons.fill({204, 73});
        l.exitCaptionColour = {0.384f, 0.019f, 0.007f};
        return l;
    }
    l.captionFontSize = 33;
    l.popup = {329, 720};
    l.layoutChanged = true;
    l.layoutTop = -18;
    l.layoutSpacing = 17.26f;
    l.buttons = {Size{315, 131}, Size{315, 131}, Size{305, 131}, Size{305, 131}};
    l.exitCaptionColour = {0.89f, 0.686f, 0.027f};
    l.tagsShown = true;
    l.captionsShown = false;
    l.thirdIcon = 4;
    // The two games other than the current one; poker and any other game offer teen patti and
    // rummy.
    if (currentGameId == 1)
        l.gameIcon = {kRummy, kPoker};
    else if (currentGameId == 2)
        l.gameIcon = {kTeenPatti, kPoker};
    else
        l.gameIcon = {kTeenPatti, kRummy};
    // Both lookups go through gameIcon, so the icons must be chosen first. Current game 1 gives
    // icons 1 and 2, hence tags at (60.4, 10) and (74.3, 5).
    for (std::size_t i = 0; i < 2; ++i) {
        l.playedKey[i] = playedKeyOf(l.gameIcon[i]);
        l.tagPlace[i] = kTagPlace[l.gameIcon[i]];
    }
    return l;
}

}  // namespace table
