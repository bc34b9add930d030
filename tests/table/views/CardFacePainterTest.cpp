/*
 * Checks how a card code such as "10h" becomes a number, a suit, a rank text and a colour, and how
 * the painter draws that card. The parsing tests use the static functions alone and need no
 * set-up. The painting test goes through the static calls of engine::NodePainters, so its steps
 * have an order: nothing is painted before install(), the card is painted after it, and the
 * painter is removed at the end.
 */
#include <gtest/gtest.h>

#include "table/views/CardFacePainter.h"

#include "engine/NodePainters.h"

using table::CardFacePainter;
using Suit = CardFacePainter::Suit;

TEST(CardFacePainter, ParsesEveryCardCode) {
    struct Case {
        const char* code;
        int number;
        Suit suit;
        const char* rank;
        bool red;
    };
    const Case cases[] = {
        {"1s", 1, Suit::Spades, "A", false},   {"10h", 10, Suit::Hearts, "10", true},
        {"13c", 13, Suit::Clubs, "K", false},  {"12d", 12, Suit::Diamonds, "Q", true},
        {"11h", 11, Suit::Hearts, "J", true},  {"7c", 7, Suit::Clubs, "7", false},
        {"j", 0, Suit::Joker, "JOKER", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto f = CardFacePainter::parse(c.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->number, c.number);
        EXPECT_EQ(f->suit, c.suit);
        EXPECT_EQ(f->rankText(), c.rank);
        EXPECT_EQ(f->red(), c.red);
    }
    EXPECT_EQ(CardFacePainter::parse("1s")->suitSymbol(), "\u2660");
    EXPECT_EQ(CardFacePainter::parse("1d")->suitSymbol(), "\u2666");
}

TEST(CardFacePainter, RefusesWhatIsNotACode) {
    // Each string breaks one rule: the number runs from 1 to 13 without sign, space or leading
    // zero, a lower-case suit letter follows it, and the joker is exactly "j".
    for (const char* code :
         {"", "s", "0s", "14h", "01s", "100h", "1x", "-1s", "1 s", "J", "jj", "1S", "+1s", "h1"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(CardFacePainter::parse(code));
    }
}

TEST(CardFacePainter, ReadsTheCodeAtTheEndOfAPictureName) {
    EXPECT_EQ(CardFacePainter::fromPictureName("RummyHandCards/10h")->number, 10);
    EXPECT_EQ(CardFacePainter::fromPictureName("cards/faces/j")->suit, Suit::Joker);
    EXPECT_EQ(CardFacePainter::fromPictureName("5d")->suit, Suit::Diamonds);
    // The last part of the path decides: "back" is no code, although "10h" stands before it.
    EXPECT_FALSE(CardFacePainter::fromPictureName("10h/back"));
    EXPECT_FALSE(CardFacePainter::fromPictureName("RummyHandCards/"));
}

TEST(CardFacePainter, PaintsInsideItsRectangleWithTheSuitColourOnceInstalled) {
    std::vector<engine::PaintPiece> list;
    EXPECT_FALSE(engine::NodePainters::paint("RummyHandCards/10h", {-40, -60}, {40, 60}, list));
    CardFacePainter::install();
    EXPECT_FALSE(engine::NodePainters::paints("Lobby/Banner"));
    ASSERT_TRUE(engine::NodePainters::paint("RummyHandCards/10h", {-40, -60}, {40, 60}, list));
    ASSERT_GE(list.size(), 3u);
    bool rankShown = false;
    for (const auto& item : list) {
        EXPECT_GE(item.min.x, -40);
        EXPECT_GE(item.min.y, -60);
        EXPECT_LE(item.max.x, 40);
        EXPECT_LE(item.max.y, 60);
        if (item.kind == engine::PaintPiece::Kind::Text) {
            EXPECT_GT(item.color.r, item.color.g);  // hearts are red
            rankShown = rankShown || item.text == "10";
        }
    }
    EXPECT_TRUE(rankShown);
    // Without this the painter would stay registered, and the first expectation of this test would
    // fail on a second run in the same process.
    engine::NodePainters::remove("card faces");
}
