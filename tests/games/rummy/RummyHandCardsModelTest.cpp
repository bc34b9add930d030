/*
 * Drives the hand model with fake cards and compares the grouping, scores and saved text it ends
 * up with. The tests describe a hand as lists of card codes; the fixture turns these into fake
 * cards, gives them to the model as groups and reads the result back as codes. The model is a
 * singleton that keeps its state, so within a test each step builds on the grouping the last one
 * left. The wild joker value and the layout sizes come from shared game data and have to be set
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/model/RummyHandCardsModel.h"
#include "shell/util/CommonUtility.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

// Carries only what the model asks of a card: its data, whether it takes touches, and its x. The
// last two are writable, so a test can put a card in flight or mid-drag without a view.
class FakeCard : public HandCard {
  public:
    FakeCard(const std::string& code, bool joker) : data_(code, joker, true) {}
    const table::CardData& cardData() const override { return data_; }
    bool hasListeners() const override { return listeners; }
    float getX() const override { return x; }

    bool listeners = true;
    float x = 0;

  private:
    table::CardData data_;
};

class HandModel : public RummyFixture {
  protected:
    RummyHandCardsModel& model = RummyHandCardsModel::Instance();

    FakeCard* card(const std::string& code) {
        // The joker flag is fixed here from the current wild value, so jokerCardValue has to be
        // set before a hand is dealt; changing it later leaves these cards as they were.
        return &cards_.emplace_back(code, RummyGameData::Instance().isJokerCard(code));
    }
    std::vector<RummyHandCardsModel::Group> groups(const CardGroups& codes) {
        std::vector<RummyHandCardsModel::Group> out;
        for (const auto& group : codes) {
            auto& g = out.emplace_back();
            for (const auto& code : group)
                g.push_back(card(code));
        }
        return out;
    }
    void deal(const CardGroups& codes) { model.setNewCards(groups(codes)); }
    CardGroups hand() const { return model.getHandCardsData(nullptr); }

  private:
    // A deque, because the model keeps pointers to these cards: growing at the end moves no
    // existing element, where a vector could reallocate and leave the pointers dangling.
    std::deque<FakeCard> cards_;
};

TEST_F(HandModel, SortingADealtHand) {
    struct Case {
        std::vector<std::string> dealt;
        std::string wild;
        CardGroups sorted;
    };
    // An ace ends up low or high depending on the rest of its suit. Beside 3s alone it stays low,
    // beside 5s alone it goes high; 2s keeps it low next to 9s, but not next to 12s.
    const Case cases[] = {
        // Ends with queen and king: the ace goes high.
        {{"1h", "2h", "3h", "9h", "12h", "13h", "7s", "5s"},
         "",
         {{"5s", "7s"}, {"2h", "3h", "9h", "12h", "13h", "1h"}}},
        {{"7s", "3s", "1s", "2s"}, "", {{"1s", "2s", "3s", "7s"}}},
        {{"9s", "1s", "2s"}, "", {{"1s", "2s", "9s"}}},
        {{"12s", "2s", "1s"}, "", {{"2s", "12s", "1s"}}},
        {{"5s", "1s"}, "", {{"5s", "1s"}}},
        {{"3s", "1s"}, "", {{"1s", "3s"}}},
        {{"13d", "1d"}, "", {{"13d", "1d"}}},
        {{"13d", "1d", "2d"}, "", {{"2d", "13d", "1d"}}},
        {{"5d", "3d", "1d"}, "", {{"1d", "3d", "5d"}}},
        {{"5d", "4d", "1d"}, "", {{"4d", "5d", "1d"}}},
        // Only the first of two aces is looked at.
        {{"5c", "1c", "1c"}, "", {{"1c", "5c", "1c"}}},
        // Printed jokers in their own group at the right; a wild joker stays in its suit.
        {{"j", "4d", "j", "6h", "5h", "5d"}, "5", {{"5h", "6h"}, {"4d", "5d"}, {"j", "j"}}},
        // Suits with one card end up among the single cards.
        {{"3s", "7h", "10c", "9c", "j"}, "", {{"9c", "10c"}, {"3s", "7h", "j"}}},
        // A card of no known suit stays in the hand.
        {{"3s", "5x", "2s"}, "", {{"2s", "3s"}, {"5x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealt.front() + "... wild '" + c.wild + "'");
        RummyGameData::Instance().jokerCardValue = c.wild;
        deal({c.dealt});
        model.sortCards();
        EXPECT_EQ(hand(), c.sorted);
        EXPECT_EQ(model.getTotalCards(), static_cast<int32_t>(c.dealt.size()));
    }
}

TEST_F(HandModel, NormalisingGathersSingleCardsAndKeepsTheFlyingCardLast) {
    model.Init(7);
    deal({{"1s", "2s", "3s"}, {"7h"}, {}, {"9c", "10c"}, {"13d"}});
    model.refreshCardsList(false);
    // The empty group disappears, and 7h and 13d, each alone in its group, are gathered into one
    // last group, behind 9c 10c although 7h was dealt before them.
    EXPECT_EQ(hand(), (CardGroups{{"1s", "2s", "3s"}, {"9c", "10c"}, {"7h", "13d"}}));

    // A picked card without its touch listener stays rightmost whatever is regrouped.
    FakeCard* picked = card("5d");
    // hasListeners() returning false is how the model tells a card that is still flying in.
    picked->listeners = false;
    model.addNewCard(picked);
    EXPECT_EQ(hand(), (CardGroups{{"1s", "2s", "3s"}, {"9c", "10c"}, {"7h", "13d", "5d"}}));
    EXPECT_TRUE(model.hasPickedACard());
    model.groupSelectedCards({model.getSingleCard("7h"), model.getSingleCard("13d")}, -1);
    EXPECT_EQ(hand(), (CardGroups{{"7h", "13d"}, {"1s", "2s", "3s"}, {"9c", "10c"}, {"5d"}}));
    // Past the end the card joins the last group; the flying card still goes last.
    model.addToCardsList(model.getSingleCard("10c"), 8, false);
    model.refreshCardsList(true);
    EXPECT_EQ(hand(), (CardGroups{{"7h", "13d"}, {"1s", "2s", "3s"}, {"10c"}, {"9c", "5d"}}));
    EXPECT_EQ(model.getHandCards().back()->back(), picked);
    picked->listeners = true;
    // Discarding regroups by itself: with 5d gone, 10c and 9c meet in one group without another
    // refresh.
    model.discard(picked);
    EXPECT_EQ(hand(), (CardGroups{{"7h", "13d"}, {"1s", "2s", "3s"}, {"10c", "9c"}}));
    EXPECT_FALSE(model.hasPickedACard());
}

TEST_F(HandModel, EvaluationReportsPointsFlagsAndWhichMeldsAreNew) {
    struct Report {
        int32_t points;
        bool first, second;
    };
    std::vector<Report> reports;
    model.onHandScore = [&](int32_t points, bool first, bool second) {
        reports.push_back({points, first, second});
    };
    deal({{"2s", "3s", "4s"}, {"7h", "7s", "7d"}, {"9c", "j", "11c"}, {"5c", "6d", "13c", "1h"}});
    // getHandCards() gives pointers to the model's own groups, so their contents are copied;
    // keeping the pointers would compare each group with itself.
    const std::vector<RummyHandCardsModel::Group> before = [&] {
        std::vector<RummyHandCardsModel::Group> copy;
        for (const auto& g : model.getHandCards())
            copy.push_back(*g);
        return copy;
    }();
    model.refreshCardsList(true);
    ASSERT_EQ(reports.size(), 1u);
    // The three melds count nothing, with j filling the place of 10c; the rest is 5 + 6 + 10 + 10,
    // king and ace counting ten each.
    EXPECT_EQ(reports[0].points, 31);
    EXPECT_TRUE(reports[0].first);
    EXPECT_TRUE(reports[0].second);
    EXPECT_EQ(model.currentHandScore, 31);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(model.isValidSet(i)) << i;
        EXPECT_TRUE(model.isNewValidSet(i)) << i;
        EXPECT_FALSE(model.isNewValidSet(i)) << "read once";
    }
    EXPECT_FALSE(model.isValidSet(3));
    EXPECT_FALSE(model.isValidSet(4));
    EXPECT_FALSE(model.isValidSet(-1));
    // Evaluating never reorders a group.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(*model.getHandCards()[i], before[i]);

    // The same melds again are not new; a meld rebuilt from other cards is.
    model.refreshCardsList(true);
    EXPECT_FALSE(model.isNewValidSet(0));
    // 13 is past the end, so 7d goes to the last group. 5c then takes position 4: 2s 3s 4s fill 0
    // to 2, 7h is 3, and 7s is pushed to 5, which breaks the meld of sevens.
    model.addToCardsList(model.getSingleCard("7d"), 13, false);
    model.addToCardsList(model.getSingleCard("5c"), 4, false);
    model.refreshCardsList(true);
    EXPECT_EQ(
        hand(),
        (CardGroups{{"2s", "3s", "4s"}, {"7h", "5c", "7s"}, {"9c", "j", "11c"}, {"6d", "13c", "1h", "7d"}}));
    EXPECT_FALSE(model.isValidSet(1));
    EXPECT_EQ(reports.back().points, 7 + 5 + 7 + 6 + 10 + 10 + 7);

    // A failing report leaves the results in place.
    model.onHandScore = [](int32_t, bool, bool) { throw std::runtime_error("seat gone"); };
    model.refreshCardsList(true);
    EXPECT_EQ(model.currentHandScore, 52);
    EXPECT_NE(shell::CommonUtility::warningLog().find("RummyHandCardsModel : prepareValidSets() : seat gone"),
              std::string::npos);
}

TEST_F(HandModel, MovingADraggedCard) {
    struct Case {
        const char* name;
        std::string moved;
        int32_t index;
        bool left;
        CardGroups after;
    };
    // Position 3 can be read two ways, as behind 3s or as before 7h. The direction flag settles
    // it: false keeps the card with the group on its left, true puts it into the group on its
    // right.
    const Case cases[] = {
        {"right, just past a group's end: joins that group",
         "10c",
         3,
         false,
         {{"1s", "2s", "3s", "10c"}, {"7h", "8h"}, {"9c"}}},
        {"left, the same position: first card of the next group",
         "10c",
         3,
         true,
         {{"1s", "2s", "3s"}, {"10c", "7h", "8h"}, {"9c"}}},
        {"to the very left", "8h", 0, true, {{"8h", "1s", "2s", "3s"}, {"7h"}, {"9c", "10c"}}},
        {"out of range: kept at the end of the last group",
         "1s",
         40,
         false,
         {{"2s", "3s"}, {"7h", "8h"}, {"9c", "10c", "1s"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal({{"1s", "2s", "3s"}, {"7h", "8h"}, {"9c", "10c"}});
        model.addToCardsList(model.getSingleCard(c.moved), c.index, c.left);
        EXPECT_EQ(hand(), c.after);
    }
}

TEST_F(HandModel, PositionsAndNeighbours) {
    RummyGameData::CARDS_AREA = 1254.4f;
    RummyGameData::CARD_START_X = -577;
    EXPECT_EQ(model.getCardGap(), 0) << "no cards";
    EXPECT_EQ(model.getCardAtIndex(0), nullptr);
    deal({{"5h"}});
    FakeCard* only = static_cast<FakeCard*>(model.getSingleCard("5h"));
    EXPECT_EQ(model.getCardGap(), 0) << "one card";
    // With one card there are no neighbours, and both searches return the card itself rather than
    // null.
    EXPECT_EQ(model.getPreviousCard(only), only);
    EXPECT_EQ(model.getNextCard(only), only);

    deal({{"1s", "2s", "3s"}, {"7h", "8h"}});
    const float gap = model.getCardGap();
    EXPECT_GT(gap, 0);
    FakeCard* dragged = static_cast<FakeCard*>(model.getSingleCard("7h"));
    // 1.5 gaps from the start is halfway between slots 1 and 2, so the neighbours are 2s and 3s.
    dragged->x = RummyGameData::CARD_START_X + gap * 1.5f;
    EXPECT_EQ(model.getPreviousCard(dragged), model.getSingleCard("2s"));
    EXPECT_EQ(model.getNextCard(dragged), model.getSingleCard("3s"));
    // Slot 4 holds 8h, the last card; at 4.2 nothing follows, and the dragged card itself is the
    // answer. Further out, at 9, the search to the left gives null, so callers have to handle both
    // results.
    dragged->x = RummyGameData::CARD_START_X + gap * 4.2f;
    EXPECT_EQ(model.getNextCard(dragged), dragged) << "nothing right of the last card";
    dragged->x = RummyGameData::CARD_START_X + gap * 9;
    EXPECT_EQ(model.getPreviousCard(dragged), nullptr);
    EXPECT_EQ(model.getCardAtIndex(-1), nullptr);
    EXPECT_EQ(model.getCardIndex(model.getSingleCard("8h")), 4);
    FakeCard stranger("9d", false);
    // A card that is not in the hand gets the number of cards as its index, 5 here and not -1, so
    // a result has to be compared with the card count.
    EXPECT_EQ(model.getCardIndex(&stranger), 5);
    EXPECT_FALSE(model.removeFromCardsList(&stranger));
}

TEST_F(HandModel, TheGroupingTravelsAsCodesAndIsSavedPerTable) {
    model.setTableID(512);
    deal({{"1s", "2s", "3s"}, {"7h", "7d", "7c"}, {"j", "9c"}});
    FakeCard* discarded = static_cast<FakeCard*>(model.getSingleCard("9c"));
    // The card passed in is left out of the returned grouping while the hand itself keeps it; the
    // saved text below still lists 9c.
    EXPECT_EQ(model.getHandCardsData(discarded), (CardGroups{{"1s", "2s", "3s"}, {"7h", "7d", "7c"}, {"j"}}));
    model.groupSelectedCards({model.getSingleCard("7c")}, 0);
    // The table id ends the storage key, and regrouping saves at once without a separate call.
    EXPECT_EQ(shell::LocalStorageUtility::getStringValue("rummyHandCardsList512"),
              R"([["1s","2s","3s","7c"],["7h","7d"],["j","9c"]])");
    EXPECT_EQ(model.getJSONHandCards(), R"([["1s","2s","3s","7c"],["7h","7d"],["j","9c"]])");
    // Grouping one card alone leaves it among the single cards.
    model.groupSelectedCards({model.getSingleCard("1s")}, -1);
    EXPECT_EQ(hand(), (CardGroups{{"2s", "3s", "7c"}, {"7h", "7d"}, {"j", "9c"}, {"1s"}}));
    model.groupSelectedCards({}, 0);
    EXPECT_EQ(hand(), (CardGroups{{"2s", "3s", "7c"}, {"7h", "7d"}, {"j", "9c"}, {"1s"}}));
}

// The hand spreads over the screen's width and stands on the group bars, inside the screen.
TEST_F(HandModel, LayoutRestsTheHandOnTheGroupBarsInsideTheScreen) {
    RummyGameData::Instance().makeCardView = nullptr;
    model.Init(13);
    const float w = RummyGameData::Instance().cardWidth(), h = RummyGameData::Instance().cardHeight();
    EXPECT_FLOAT_EQ(RummyGameData::CARDS_AREA, shell::GameData::TOTAL_SCREEN_WIDTH * 0.98f);
    // Card positions are centres, so half a width or height leads to the edge that must stay on
    // screen.
    EXPECT_GE(RummyGameData::CARD_START_X - w / 2, static_cast<float>(shell::GameData::LEFT_END));
    const float bottom = static_cast<float>(RummyGameData::CARD_START_Y) - h / 2;
    EXPECT_GE(bottom, static_cast<float>(shell::GameData::BOTTOM_END) + RummyGameData::GROUP_BAR_HEIGHT)
        << "the bars leave the cards' corners free";
    EXPECT_LE(bottom, static_cast<float>(shell::GameData::BOTTOM_END) + 2 * RummyGameData::GROUP_BAR_HEIGHT);
}

}  // namespace
}  // namespace rummy
