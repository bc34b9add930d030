#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameModule.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/model/CardRules.h"
#include "tests/games/rummy/RummyFixture.h"

namespace {

// The rummy module fills the shared card rules from the rummy game data while it is registered:
// the wild-joker test and the measured card height.
TEST(RummyGameModule, FillsTheSharedCardRulesFromTheRummyGameData) {
    rummy::RummyGameData& data = rummy::RummyGameData::Instance();
    data.jokerCardValue = "5";
    {
        rummy::RummyGameModule module;
        const table::CardRules& rules = table::CardRules::current();
        EXPECT_TRUE(rules.isJoker("5h"));
        EXPECT_TRUE(rules.isJoker("j"));
        EXPECT_FALSE(rules.isJoker("6h"));
        data.jokerCardValue = "";
        EXPECT_FALSE(rules.isJoker("5h")) << "the test follows the game data";

        engine::ManualClock clock;
        engine::Engine engine(clock);
        module.registerScenes(engine);
        data.setDummyCard();
        EXPECT_FLOAT_EQ(rules.height(), 120) << "the shared card view's height";
        EXPECT_EQ(module.gameId(), 2);
        EXPECT_EQ(module.tableScene(), 7);
    }
    EXPECT_FALSE(table::CardRules::current().isJokerCard) << "the rules go with the module";
    EXPECT_FALSE(table::CardRules::current().isJoker("5h"));
}

using rummy::RummyFixture;

// Tracking events name the place: the lobby, a bet-rummy table, or any other rummy table.
TEST_F(RummyFixture, TheTrackingPlaceTellsABetRummyTableFromTheOthers) {
    rummy::RummyGameModule module;
    struct Case {
        int32_t tableType;
        int scene;
        const char* place;
    };
    for (const Case& c :
         {Case{4, 7, "R_BR"}, Case{1, 7, "R_PR"}, Case{5, 7, "R_PR"}, Case{4, 6, "R_Lobby"}}) {
        SCOPED_TRACE(std::to_string(c.tableType) + " on " + std::to_string(c.scene));
        shell::LocalStorageUtility::storeLocally("tableType", c.tableType);
        EXPECT_EQ(module.trackGameID(c.scene), c.place);
    }
}

}  // namespace
