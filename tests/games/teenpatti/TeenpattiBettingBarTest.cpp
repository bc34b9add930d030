#include "games/teenpatti/views/TeenpattiBettingBar.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "games/teenpatti/messages/TeenpattiMessage.h"
#include "shell/controller/ControllerServices.h"

namespace teenpatti {
namespace {

class TeenpattiBettingBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        bar = TeenpattiBettingBar::create(engine.createRoot("Table"));
        bar->onSend = [this](int32_t type, int64_t amount) { sent.emplace_back(type, amount); };
        bar->showInfoBar(false, false);
        bar->setState(BottomBarGamePlayButtons::States::PACK_BLIND);
        bar->setUserTurn(false);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    engine::Node& part(const std::string& path) {
        engine::Node* n = engine.find("Table/BottomBarGamePlayButtons/gamePlayButtons/" + path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    void press(const std::string& path) { part(path).getComponent<engine::Button>()->press(); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine.step(1.0f / 60);
    }
    static TeenpattiMessage::GamePlayTurn turn(std::vector<int64_t> amounts) {
        TeenpattiMessage::GamePlayTurn t;
        t.betAmounts = std::move(amounts);
        t.betAmountMultiplier = 2;
        return t;
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    std::unique_ptr<BottomBarGamePlayButtons> bar;
    std::vector<std::pair<int32_t, int64_t>> sent;
};

// A press on the turn shows its spinner only when the server is slow; the server's answer ends it
// and the turn.
TEST_F(TeenpattiBettingBarTest, TheSpinnerWaitsTwoSecondsForTheServer) {
    bar->updateBottomBar(turn({100, 200}), true);
    press("blindButton");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(1, int64_t{100}));
    run(1.9f);
    EXPECT_FALSE(part("blindButton/LoadingAnimation").activeSelf());
    run(0.2f);
    EXPECT_TRUE(part("blindButton/LoadingAnimation").activeSelf());
    bar->updateServerResponse("chal");
    EXPECT_FALSE(part("blindButton/LoadingAnimation").activeSelf());
    EXPECT_TRUE(part("blindButton/CheckBox").activeSelf()) << "out of turn again";
}

// A ticked Side Show turns into a ticked Show a moment after show is offered, and is then played
// by itself on the turn.
TEST_F(TeenpattiBettingBarTest, ATickedSideShowBecomesATickedShow) {
    TeenpattiMessage::GamePlayTurn side = turn({});
    side.sideShow = true;
    bar->updateBottomBar(side, false);
    press("sideShowButton");
    EXPECT_TRUE(part("sideShowButton/CheckBox/Tick").activeSelf());
    TeenpattiMessage::GamePlayTurn show = turn({});
    show.show = true;
    bar->updateBottomBar(show, false);
    run(0.2f);
    EXPECT_TRUE(part("showButton/CheckBox/Tick").activeSelf());
    TeenpattiMessage::GamePlayTurn mine = turn({100, 200});
    mine.show = true;
    bar->updateBottomBar(mine, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(4, int64_t{100}));
}

}  // namespace
}  // namespace teenpatti
