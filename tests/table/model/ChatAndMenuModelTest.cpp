// The chat texts and the back menu's layout by mode and current game.

#include <gtest/gtest.h>

#include <string>

#include "table/model/BackMenuLayout.h"
#include "table/model/ChatText.h"

namespace {

using table::BackMenuLayout;
using table::ChatText;

TEST(ChatTextTest, TheFieldKeepsLettersDigitsAndSpacesOnly) {
    // Characters are dropped one by one and markup is not parsed: "<b>you</b>" loses its brackets
    // and slash but keeps the tag letters, giving "byoub". Both bytes of the accented letter go.
    // Tab and newline do not count as spaces, so their neighbours join up.
    const std::pair<const char*, const char*> cases[] = {
        {"Well played 2", "Well played 2"},
        {"hi!!! <b>you</b>", "hi byoub"},
        {"", ""},
        {"caf\xC3\xA9 ok", "caf ok"},
        {"a\tb\nc", "abc"},
        {"%$#@", ""},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(ChatText::filterInput(typed), kept) << typed;
}

TEST(ChatTextTest, AnotherPlayersLineIsShownPlainOnOneLineAndCut) {
    EXPECT_EQ(ChatText::shownLine("<color=red>hi</color>"), "<color=red>hi</color>");
    // The newline and the control byte become one space each, hence the space at the end.
    EXPECT_EQ(ChatText::shownLine("two\nlines\x01"), "two lines ");
    // Bytes that form no valid UTF-8 vanish, and the spaces on both sides of them stay. The
    // complete three-byte character in the next check passes whole.
    EXPECT_EQ(ChatText::shownLine("bad \xFF\xC3 byte"), "bad  byte");
    EXPECT_EQ(ChatText::shownLine("\xE0\xA4\x95"), "\xE0\xA4\x95");
    const std::string exact(ChatText::kMaxShown, 'x');
    EXPECT_EQ(ChatText::shownLine(exact), exact);
    // The dots come on top of the limit, so a cut line is kMaxShown + 3 long.
    EXPECT_EQ(ChatText::shownLine(exact + "yz"), exact + "...");
}

TEST(BackMenuLayoutTest, ModesAndTheOtherTwoGames) {
    struct Case {
        bool switchMode;
        int32_t game;
        int icon0, icon1;
        const char* key0;
        const char* key1;
        float tag0x, tag1x;
    };
    // The icons stand for the two games that are not current, numbered one below the game id: game
    // 2 leaves icons 0 and 2. The key and the tag place follow the icon, so icon 1 goes with 60.4
    // in either slot. Id 5 gets the same row as game 3.
    const Case cases[] = {
        {true, 1, 1, 2, "isRummyPlayed", "isPokerPlayed", 60.4f, 74.3f},
        {true, 2, 0, 2, "isTeenpattiPlayed", "isPokerPlayed", 41, 74.3f},
        {true, 3, 0, 1, "isTeenpattiPlayed", "isRummyPlayed", 41, 60.4f},
        {true, 5, 0, 1, "isTeenpattiPlayed", "isRummyPlayed", 41, 60.4f},
    };
    for (const Case& c : cases) {
        const BackMenuLayout l = BackMenuLayout::of(c.switchMode, c.game);
        EXPECT_EQ(l.gameIcon[0], c.icon0) << c.game;
        EXPECT_EQ(l.gameIcon[1], c.icon1) << c.game;
        EXPECT_STREQ(l.playedKey[0], c.key0);
        EXPECT_STREQ(l.playedKey[1], c.key1);
        EXPECT_FLOAT_EQ(l.tagPlace[0].x, c.tag0x);
        EXPECT_FLOAT_EQ(l.tagPlace[1].x, c.tag1x);
        EXPECT_TRUE(l.tagsShown);
        EXPECT_FALSE(l.captionsShown);
        EXPECT_EQ(l.captionFontSize, 33);
        EXPECT_FLOAT_EQ(l.popup.height, 720);
        EXPECT_FLOAT_EQ(l.buttons[0].width, 315);
        EXPECT_FLOAT_EQ(l.buttons[3].width, 305);
        EXPECT_EQ(l.thirdIcon, 4);
    }
    // Game 2 again with switch mode off, so the differences from its row above come from the mode
    // flag.
    const BackMenuLayout normal = BackMenuLayout::of(false, 2);
    EXPECT_FALSE(normal.tagsShown);
    EXPECT_TRUE(normal.captionsShown);
    EXPECT_EQ(normal.captionFontSize, 25);
    EXPECT_FLOAT_EQ(normal.popup.width, 300);
    EXPECT_FLOAT_EQ(normal.buttons[2].height, 73);
    EXPECT_FALSE(normal.layoutChanged);
    EXPECT_EQ(normal.thirdIcon, 3);
}

}  // namespace
