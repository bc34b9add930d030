/*
 * Checks the pure layout rules of the result window without an engine: the order of the rows, the
 * shortened names and result words, how a card code turns into a card face, and where the cards of
 * a hand stand. The functions are called directly on plain values, so the tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/rummy/model/ResultWindowLayout.h"

namespace rummy {
namespace {

using L = ResultWindowLayout;

// The base id is searched over all rows before any user id is considered. The row found swaps
// places with the first one instead of pushing the others down: a match at index 2 gives 2, 1, 0
// and not 2, 0, 1.
TEST(ResultWindowLayout, PutsThePlayersOwnRowFirstByTheBasePlayerIdThenByTheUserId) {
    constexpr int64_t me = 77;
    struct Case {
        const char* what;
        std::vector<L::RowIds> rows;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases{
        {"the base id finds the row", {{11, 11}, {22, 22}, {me, 5}}, {2, 1, 0}},
        {"the base id wins over another row's user id", {{0, me}, {me, 9}}, {1, 0}},
        {"without base ids the user id finds it", {{0, 11}, {0, me}, {0, 22}}, {1, 0, 2}},
        {"with neither the server's order stays", {{0, 11}, {0, 22}}, {0, 1}},
        {"already first", {{me, me}, {0, 22}}, {0, 1}},
        {"no rows", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(L::rowOrder(c.rows, me), c.order) << c.what;
    EXPECT_EQ(L::rowOrder({{0, 0}, {0, 11}}, 0), (std::vector<std::size_t>{0, 1}))
        << "a player without an id matches no empty record";
}

// Eight characters still fit. From nine on, the first seven are kept and three dots added, so
// "Abcdefghi" becomes "Abcdefg...".
TEST(ResultWindowLayout, CutsLongNamesAndNamesTheResult) {
    EXPECT_EQ(L::shortName("Abcdefgh"), "Abcdefgh");
    EXPECT_EQ(L::shortName("Abcdefghi"), "Abcdefg...");
    EXPECT_EQ(L::shortName(""), "");
    const std::vector<std::pair<int32_t, std::string>> words{{0, "Lost"},      {1, "Won"}, {2, "Drop"},
                                                             {3, "Declaring"}, {4, ""},    {-1, ""}};
    // A status outside 0 to 3, such as 4 or -1, gives an empty word.
    for (const auto& [status, word] : words)
        EXPECT_EQ(L::resultWord(status), word) << status;
}

// The wild mark depends on the number alone, never on the suit. With joker "7d", "7s" has number 7
// and is marked, while "j" is a printed joker with no number or suit and stays unmarked even when
// the joker card is itself "j".
TEST(ResultWindowLayout, ReadsACodeAsASmallCardAndMarksOnlyTheWildJokers) {
    struct Case {
        const char* code;
        const char* joker;
        std::string number;
        char suit;
        bool printed, wild, red;
    };
    const std::vector<Case> cases{
        {"7d", "7d", "7", 'D', false, true, true},      // the joker card itself
        {"7s", "7d", "7", 'S', false, true, false},     // every seven is wild
        {"j", "7d", "", 0, true, false, false},         // a printed joker shows its text, no mark
        {"1h", "j", "A", 'H', false, true, true},       // the printed joker as joker: aces are wild
        {"j", "j", "", 0, true, false, false},          //   and printed jokers get no mark
        {"10c", "10h", "10", 'C', false, true, false},  // two-digit numbers
        {"11c", "5d", "J", 'C', false, false, false},
        {"12h", "5d", "Q", 'H', false, false, true},
        {"13s", "5d", "K", 'S', false, false, false},
        {"j", "", "", 0, true, false, false},  // without a joker card nothing is wild
        {"7d", "", "7", 'D', false, false, true},
        {"3x", "5d", "3", 0, false, false, true},  // an unknown suit keeps the picture
    };
    for (const Case& c : cases) {
        const L::CardFace f = L::face(c.code, c.joker);
        EXPECT_EQ(f.number, c.number) << c.code << " / " << c.joker;
        EXPECT_EQ(f.suit, c.suit) << c.code;
        EXPECT_EQ(f.printedJoker, c.printed) << c.code;
        EXPECT_EQ(f.wild, c.wild) << c.code << " / " << c.joker;
        EXPECT_EQ(f.red, c.red) << c.code;
    }
    // The suit letter is dropped and the number stays text. A printed joker stands for the ace,
    // hence "1", and no joker card gives "", which matches no card.
    EXPECT_EQ(L::jokerNumber("13d"), "13");
    EXPECT_EQ(L::jokerNumber("j"), "1");
    EXPECT_EQ(L::jokerNumber(""), "");
}

// Positions are x values around the centre of the window. With a card width of 54 and a window of
// 600, the first card stands at 54 - 300 = -246 and the last at 246. Cards inside a group are 54 *
// 0.6 = 32.4 apart.
TEST(ResultWindowLayout, CentresTheHandGroupByGroupAndPlacesAtMostFourteenCards) {
    constexpr float w = 54, W = 600, d = 0.6f;
    const float step = w * d;
    // One group starts at the left edge; no gap is needed.
    EXPECT_EQ(L::cardPositions({{"1s", "2s", "3s"}}, w, W, d),
              (std::vector<float>{w - W / 2, w - W / 2 + step, w - W / 2 + 2 * step}));
    // Several groups: the first card at the left edge, the last at the right, the space shared.
    const CardGroups hand{{"1s", "2s", "3s"}, {"9h", "9d"}, {"j"}, {"4c", "5c", "6c", "7c"}};
    // Ten cards in four groups take 2+1+0+3 = 6 steps, or 194.4 of the 492 between the outer
    // cards. The remaining 297.6 is split over three gaps of 99.2.
    const std::vector<float> xs = L::cardPositions(hand, w, W, d);
    ASSERT_EQ(xs.size(), 10u);
    EXPECT_FLOAT_EQ(xs.front(), w - W / 2);
    EXPECT_FLOAT_EQ(xs.back(), W / 2 - w);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], step);
    // The indices straddle the group borders: cards 2 and 3, 4 and 5, 5 and 6. The single joker at
    // index 5 has a gap on both sides.
    const float gap = xs[3] - xs[2];
    EXPECT_FLOAT_EQ(xs[5] - xs[4], gap);
    EXPECT_FLOAT_EQ(xs[6] - xs[5], gap);
    EXPECT_GT(gap, step);
    // An empty group takes no place.
    EXPECT_EQ(L::cardPositions({{"1s"}, {}, {"2s"}}, w, W, d), (std::vector<float>{w - W / 2, W / 2 - w}));
    // No groups and one empty group both give no positions, so neither may lead to a division by a
    // count of zero.
    EXPECT_TRUE(L::cardPositions({}, w, W, d).empty());
    EXPECT_TRUE(L::cardPositions({{}}, w, W, d).empty());
    // Two groups of eight make 16 cards, over the limit; the surplus gets no position.
    CardGroups big{{}, {}};
    for (int i = 0; i < 8; ++i) {
        big[0].push_back("2s");
        big[1].push_back("3h");
    }
    EXPECT_EQ(L::cardPositions(big, w, W, d).size(), L::MAX_CARDS);
}

}  // namespace
}  // namespace rummy
