/*
 * Runs the betting bar's view on an engine with a manual clock, pressing its buttons by node path
 * and checking which nodes show. Presses in turn mode come out through onSend and are collected in
 * sent, while ticks made out of turn go to onCheckBox. The fixture leaves the bar dealt in and out
 * of turn, so a test first gives it a turn message and then steps frames where a delay matters.
 */
#include "games/teenpatti/views/TeenpattiBettingBar.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayTurn.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableInfo.h"
#include "shell/controller/ControllerServices.h"

namespace teenpatti {
namespace {

class TeenpattiBettingBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The services are one shared instance, so they are reset before and after each test to
        // keep callbacks from leaking into the next one.
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        bar = TeenpattiBettingBar::create(engine.createRoot("Table"));
        // Set before the first turn, so no action is lost. The callback holds this fixture, which
        // owns the bar.
        bar->onSend = [this](int32_t type, int64_t amount) { sent.emplace_back(type, amount); };
        bar->showInfoBar(false, false);
        bar->setState(BottomBarGamePlayButtons::States::PACK_BLIND);
        bar->setUserTurn(false);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    // Paths start below gamePlayButtons, and an empty path gives that container itself.
    engine::Node& part(const std::string& path) {
        engine::Node* n = engine.find("Table/BottomBarGamePlayButtons/gamePlayButtons/" + path);
        EXPECT_NE(n, nullptr) << path;
        return *n;
    }
    void press(const std::string& path) { part(path).getComponent<engine::Button>()->press(); }
    // Time passes in frames of a sixtieth of a second, and a fraction of a frame left over is
    // dropped.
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
    // The press is sent at once with the first stake; only the spinner waits.
    EXPECT_EQ(sent[0], std::make_pair(1, int64_t{100}));
    run(1.9f);
    EXPECT_FALSE(part("blindButton/LoadingAnimation").activeSelf());
    // The two runs add up to about 2.1 seconds, just past the two-second wait.
    run(0.2f);
    EXPECT_TRUE(part("blindButton/LoadingAnimation").activeSelf());
    bar->updateServerResponse("chal");
    EXPECT_FALSE(part("blindButton/LoadingAnimation").activeSelf());
    // The check box is back because the answer ended the turn, so the next press would tick it.
    EXPECT_TRUE(part("blindButton/CheckBox").activeSelf()) << "out of turn again";
}

// Out of turn each tick and untick is reported by the button's short id; ticking a second box
// unticks the first without a report of its own, and a press in turn mode reports nothing.
TEST_F(TeenpattiBettingBarTest, TicksAndUnticksOutOfTurnAreReported) {
    std::vector<std::pair<std::string, bool>> boxes;
    bar->onCheckBox = [&boxes](const std::string& id, bool selected) { boxes.emplace_back(id, selected); };
    // Passing false keeps the bar out of turn, so the presses below tick boxes instead of sending.
    bar->updateBottomBar(turn({100, 200}), false);
    press("packButton");
    press("blindButton");
    press("blindButton");
    // The first press on blind also unticks pack, yet there is no {"pack", false} entry. A
    // listener has to infer that from the new tick.
    EXPECT_EQ(boxes,
              (std::vector<std::pair<std::string, bool>>{{"pack", true}, {"blind", true}, {"blind", false}}));
    boxes.clear();
    bar->updateBottomBar(turn({100, 200}), true);
    press("blindButton");
    EXPECT_TRUE(boxes.empty());
    // In turn mode the same press goes to onSend, once, and not to the check box callback.
    EXPECT_EQ(sent.size(), 1u);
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
    // The tick moves after a short delay, so frames must run before it can be seen.
    run(0.2f);
    EXPECT_TRUE(part("showButton/CheckBox/Tick").activeSelf());
    TeenpattiMessage::GamePlayTurn mine = turn({100, 200});
    mine.show = true;
    bar->updateBottomBar(mine, true);
    // No button was pressed on this turn: the ticked Show was sent by the turn message itself.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(4, int64_t{100}));
}

TEST_F(TeenpattiBettingBarTest, TheInformationBarShowsTheTableLimits) {
    struct Case {
        int64_t chaalLimit, potLimit, ante;
        const char *chaal, *pot, *boot;
    };
    // A limit of 0 or below reads "No Limit". Digits are grouped the Indian way, so 200000 is
    // "2,00,000", and the boot is shortened at 25000 to "25K" but still written out at 10000.
    const Case cases[] = {
        {1000, 8000, 100, "1,000", "8,000", "100"},
        {0, 0, 25000, "No Limit", "No Limit", "25K"},
        {0, -1, 9999, "No Limit", "No Limit", "9,999"},
        {200000, 1500000, 10000, "2,00,000", "15,00,000", "10,000"},
    };
    const std::string info = "Table/BottomBarGamePlayButtons/InfoBar/";
    auto read = [&](const char* name) {
        return engine.find(info + name)->getComponent<engine::Text>()->text();
    };
    for (const Case& c : cases) {
        TeenpattiMessage::TableInfo table;
        table.chaalLimit = c.chaalLimit;
        table.potLimit = c.potLimit;
        table.ante = c.ante;
        bar->updateInfoBar(table);
        EXPECT_EQ(read("MaxChaalValue"), c.chaal);
        EXPECT_EQ(read("MaxPotValue"), c.pot);
        EXPECT_EQ(read("BootAmountValue"), c.boot);
        // The message sets no blind limit here, and the bar shows 4 for every row.
        EXPECT_EQ(read("MaxBlindValue"), "4");
    }
    // The information bar and the buttons take turns: showing one hides the other.
    bar->showInfoBar(true, false);
    EXPECT_TRUE(engine.find(info)->activeSelf());
    EXPECT_FALSE(part("").activeSelf()) << "the buttons give way";
}

}  // namespace
}  // namespace teenpatti
