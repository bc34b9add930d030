/*
 * Checks the questions the rummy game data answers: which variant is played, whether a card is a
 * joker, what a quick chat key says and how large a card is. The variant answers are static calls
 * that follow the stored table type, and the maximum-bets one also needs a stored feature message.
 * The joker test and the card size belong to the singleton, so these tests set its fields first
 * and then ask.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/rummy/RummyGameData.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "shell/state/GameData.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"

namespace rummy {
namespace {

using shell::LocalStorageUtility;
using GameData = RummyGameData;

class RummyGameDataTest : public RummyFixture {};

TEST_F(RummyGameDataTest, VariantTestsFollowTheStoredTableType) {
    struct Case {
        // Empty means the key is absent from storage, a case apart from a stored 0.
        std::optional<int32_t> stored;
        bool deals, knockOut, bets, playNow;
    };
    // Types 4, 5 and 6 each answer to one variant test, and 1 and 2 share isPlayNow. Type 3, type
    // 0 and a missing type answer to none.
    const Case cases[] = {
        {std::nullopt, false, false, false, false},
        {1, false, false, false, true},
        {2, false, false, false, true},
        {3, false, false, false, false},
        {4, false, false, true, false},
        {5, true, false, false, false},
        {6, false, true, false, false},
        {0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        // The key is written or cleared on each pass, so the type of the previous case cannot leak
        // into this one.
        if (c.stored)
            LocalStorageUtility::storeLocally("tableType", *c.stored);
        else
            LocalStorageUtility::clearData("tableType");
        EXPECT_EQ(GameData::isDealsRummy(), c.deals);
        EXPECT_EQ(GameData::isKnockOutRummy(), c.knockOut);
        EXPECT_EQ(GameData::isBetsRummy(), c.bets);
        EXPECT_EQ(GameData::isPlayNow(), c.playNow);
    }
}

// Both conditions are needed, so each is taken away in turn: first no message at all, then the
// switch on with table type 2, then type 4 with the switch off.
TEST_F(RummyGameDataTest, MaxBetsNeedsTheFeatureSwitchesAndBetRummy) {
    LocalStorageUtility::storeLocally("tableType", 4);
    EXPECT_FALSE(GameData::isMaxBets()) << "no switches received";
    CommonMessage::ABFeatures features;
    features.maxBetsEnabled = true;
    shell::GameData::instance().setSocketMessage(features);
    EXPECT_TRUE(GameData::isMaxBets());
    LocalStorageUtility::storeLocally("tableType", 2);
    EXPECT_FALSE(GameData::isMaxBets());
    LocalStorageUtility::storeLocally("tableType", 4);
    features.maxBetsEnabled = false;
    // The changed switch has to be stored again before the next question is asked.
    shell::GameData::instance().setSocketMessage(features);
    EXPECT_FALSE(GameData::isMaxBets());
}

TEST_F(RummyGameDataTest, JokerTestFollowsTheTablesWildValue) {
    GameData& data = GameData::Instance();
    // The fixture has cleared the wild value, so at this point the printed joker is the one joker
    // here.
    EXPECT_TRUE(data.isJokerCard("j"));
    EXPECT_FALSE(data.isJokerCard("5h"));
    data.jokerCardValue = "5";
    EXPECT_TRUE(data.isJokerCard("5c"));
    EXPECT_FALSE(data.isJokerCard("1c"));
    // The wild number is compared whole: with "1" wild the 1c is a joker, but 10h is not, although
    // its code also starts with 1.
    data.jokerCardValue = "1";
    EXPECT_TRUE(data.isJokerCard("1c"));
    EXPECT_FALSE(data.isJokerCard("10h"));
}

// The number is the code without its last letter, so 10h gives the two digits "10". The printed
// joker counts as "1", and a code with nothing before the suit gives an empty text.
TEST_F(RummyGameDataTest, TheWildNumberOfAJokerCard) {
    EXPECT_EQ(GameData::jokerNumberOf("j"), "1");
    EXPECT_EQ(GameData::jokerNumberOf("5d"), "5");
    EXPECT_EQ(GameData::jokerNumberOf("10h"), "10");
    EXPECT_EQ(GameData::jokerNumberOf("h"), "");
    EXPECT_EQ(GameData::jokerNumberOf(""), "");
}

// Keys match by exact case, so "PlayFast" finds nothing, and an unknown or empty key gives an
// empty text.
TEST_F(RummyGameDataTest, QuickChatTexts) {
    EXPECT_EQ(GameData::getChatTemplateData("playFast"), "Please play fast");
    EXPECT_EQ(GameData::getChatTemplateData("thatsHowYouWin"), "That's how you win it!");
    EXPECT_EQ(GameData::getChatTemplateData("youGotLucky"), "You got lucky!");
    EXPECT_EQ(GameData::getChatTemplateData("PlayFast"), "");
    EXPECT_EQ(GameData::getChatTemplateData(""), "");
}

TEST_F(RummyGameDataTest, TheCardIsMeasuredOnOneViewKeptForTheRun) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    int made = 0;
    GameData& data = GameData::Instance();
    engine::Node* view = nullptr;
    // The factory counts its calls and keeps the node, so the test can resize the very view that
    // is measured.
    data.makeCardView = [&]() -> engine::Node* {
        ++made;
        view = &engine.createRoot("RummyCardView");
        view->setSize({120, 168});
        return view;
    };
    data.setDummyCard();
    data.setDummyCard();
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(data.cardWidth(), 120);
    EXPECT_FLOAT_EQ(data.cardHeight(), 168);
    // The view is kept but its size is not: another setDummyCard measures the same node again and
    // the width goes from 120 to 100.
    view->setSize({100, 140});
    data.setDummyCard();
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(data.cardWidth(), 100);
    // The factory refers to locals of this test while the singleton lives on, so it is taken out
    // before they end.
    data.makeCardView = nullptr;
}

}  // namespace
}  // namespace rummy
