#include "games/teenpatti/views/TeenpattiTestScene.h"

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/views/StandInTableViews.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"
#include "table/widgets/CardView.h"

namespace teenpatti {
namespace {

using States = PlayerView::PlayerStates;

// The bench on the table's five seats, stepped on the manual clock.
class TeenpattiTestSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = StandInTableViews::build(*root.find("layer1"), *root.find("layer2"));
        views.fillDefaults();
        bench = &root.addComponent<TeenpattiTestScene>(views);
        engine.step(1.0f / 60);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    engine::Node* part(int chair, const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/TeenpattiPlayerViews/" +
                           StandInTableViews::seatName(chair) + "/" + path);
    }
    std::string code(int chair, int card) {
        engine::Node* n = part(chair, "HandCards/Card" + std::to_string(card));
        return n ? n->getComponent<table::CardView>()->getCardData() : "<none>";
    }
    std::vector<States> states() {
        std::vector<States> all;
        for (const auto& seat : views.seats)
            all.push_back(seat->getState());
        return all;
    }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses no
    // frame: 1.9 s is 114 frames and 0.2 s is 12.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }

    // Must stay declared before the engine, which is constructed from it; members are initialised
    // in declaration order.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    TeenpattiTableViews views;
    // Set in SetUp to the component that addComponent returns; the fixture never deletes it.
    TeenpattiTestScene* bench = nullptr;
};

// Two seconds in every seat plays blind; two more and every seat wins with its open dummy cards
// and the dummy jackpot share.
TEST_F(TeenpattiTestSceneTest, TheStateRunTurnsEverySeatBlindThenAWinnerWithDummyCards) {
    bench->runStates();
    run(1.9f);
    EXPECT_EQ(states(), std::vector<States>(5, States::LEFT));
    // 114 + 12 frames make 2.1 s, so the change is pinned between 1.9 s and 2.1 s after the start.
    run(0.2f);
    EXPECT_EQ(states(), std::vector<States>(5, States::BLIND));
    EXPECT_TRUE(part(0, "HandCards")->activeInHierarchy());
    run(2.0f);
    EXPECT_EQ(states(), std::vector<States>(5, States::WINNERWITHOPEN));
    EXPECT_EQ(views.jackpot->jackPotSplit, TeenpattiTestScene::kDummyJackpotSplit);
    // Ranks run on from seat to seat, three per seat, and start again after 12: chair 3 ends at
    // 12, so chair 4 repeats chair 0's cards. Within a hand the suit letters are c, c, s.
    const char* expected[5][3] = {{"1c", "2c", "3s"},
                                  {"4c", "5c", "6s"},
                                  {"7c", "8c", "9s"},
                                  {"10c", "11c", "12s"},
                                  {"1c", "2c", "3s"}};
    for (int chair = 0; chair < 5; ++chair)
        for (int card = 0; card < 3; ++card)
            EXPECT_EQ(code(chair, card), expected[chair][card]) << "chair " << chair;
}

// The other routines, each after its wait: the deal to all five seats, the chat line and the
// dealer icons.
TEST_F(TeenpattiTestSceneTest, EachRoutineActsAfterItsWait) {
    // The three routines start together and share one run, so a single step across the two-second
    // mark shows the results of all of them.
    bench->runDealing();
    bench->runChatBubbles();
    bench->runDealerIcons();
    run(1.9f);
    EXPECT_FALSE(part(1, "ChatBubble")->activeInHierarchy());
    run(0.2f);
    EXPECT_EQ(states(), std::vector<States>(5, States::DEALME));
    EXPECT_TRUE(engine.find("TeenpattiGameController/layer2/TeenpattiPlayerViews/PlayerView3")->activeSelf())
        << "the seats are shown for the deal";
    // Thrown cards are counted as children of the five Chair nodes under CardDealing, summed over
    // the table.
    int thrown = 0;
    for (int chair = 0; chair < 5; ++chair)
        thrown += static_cast<int>(
            engine.find("TeenpattiGameController/layer2/CardDealing/Chair" + std::to_string(chair))
                ->childCount());
    EXPECT_EQ(thrown, 15) << "three cards to each of five seats";
    for (int chair = 0; chair < 5; ++chair) {
        EXPECT_TRUE(part(chair, "DealerIcon")->activeSelf()) << chair;
        EXPECT_TRUE(part(chair, "ChatBubble")->activeSelf()) << chair;
        EXPECT_EQ(part(chair, "ChatBubble")->getComponent<engine::Text>()->text(),
                  TeenpattiTestScene::kChatLine);
    }
}

}  // namespace
}  // namespace teenpatti
