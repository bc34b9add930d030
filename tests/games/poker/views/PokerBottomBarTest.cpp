// The action bar on the headless engine: the boxes ticked by a press and sent at the player's
// turn, a turn the bar cannot show, and the raise slider's amount sent by bet-active.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/poker/messages/PokerMessage/GamePlayNotif.h"
#include "games/poker/messages/PokerMessage/GamePlayTurn.h"
#include "games/poker/messages/PokerMessage/TableInfo.h"
#include "games/poker/views/PokerBottomBar.h"
#include "shell/controller/ControllerServices.h"
#include "shell/state/GameData.h"

namespace {

namespace PM = PokerMessage;
using poker::PokerActionBar;
using poker::PokerBottomBar;

// The id of the player whose bar is under test. Turn notices for a different id, such as 11 below,
// must not make the bar act.
constexpr int64_t kMe = 77;

// Builds a fresh bar on a headless engine for each test and records what leaves it: actions in
// sent_, log lines in logs_ and tracking events in tracked_. Tests feed in server messages, press
// buttons by node path, then read the captions and active nodes back.
class PokerBottomBarTest : public ::testing::Test {
  protected:
    // One call of the bar's action callback. The defaulted comparison lets a test check the whole
    // ordered list at once, which also catches an extra or repeated send.
    struct Sent {
        int32_t action;
        int64_t amount;
        bool operator==(const Sent&) const = default;
    };

    // The engine works on clock_, so clock_ must stay declared before engine_: members are built
    // in declaration order and destroyed in reverse.
    PokerBottomBarTest() : engine_(clock_) {}
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [this](const std::string& line) {
            logs_.push_back(line);
        };
        engine::Node& root = engine_.createRoot("Table");
        // Flattens an event to name, st1 and st3 for easy comparison, e.g. "PokerRaiseTap 900_3
        // 40".
        shell::ControllerServices::instance().trackAction = [this](const CommonLibrary::TrackingEvent& e) {
            tracked_.push_back(e.name + " " + e.st1 + " " + e.st3);
        };
        // Clear first, then set: the game data is a singleton shared between tests, and the table
        // id 900 shows up in the tracked events.
        shell::GameData::instance().clearData();
        shell::GameData::instance().gameId = 3;
        shell::GameData::instance().setCurrTableID(900);
        bar_ = &PokerBottomBar::create(root, [this](int32_t a, int64_t b) { sent_.push_back({a, b}); });
        engine_.step(1.0f / 60);
    }
    // The hooks set in SetUp capture this fixture, so they are dropped before it is destroyed.
    void TearDown() override {
        shell::ControllerServices::instance().reset();
        shell::GameData::instance().setCurrTableID(0);
    }

    // Fold is on in each turn made here, while allIn and bet are left for the caller to set. The
    // time picks the kind of face: 0 gives the boxes ticked ahead of the turn, 15000 the live
    // buttons. The bet amounts are deliberately out of order, so the largest is not the last.
    static PM::GamePlayTurn turn(bool check, bool call, bool raise, int64_t callValue, int64_t time) {
        PM::GamePlayTurn t;
        t.fold = true;
        t.check = check;
        t.call = call;
        t.raise = raise;
        t.callValue = callValue;
        t.allInValue = 900;
        t.betAmounts = std::vector<int64_t>{100, 1000, 250};
        t.time = time;
        return t;
    }
    static PM::GamePlayNotif playerTurn(int64_t player, int64_t toCall) {
        PM::GamePlayNotif n;
        n.notifType = 1;
        n.playingUser = player;
        n.betAmount = toCall;
        return n;
    }
    // The result of find is dereferenced unchecked, so the name must be one of the bar's existing
    // buttons.
    engine::Node& button(const std::string& name) { return *bar_->node().find("GamePlayButtons/" + name); }
    // The path starts at the bar's own node, so it reaches the slider's buttons as well as the
    // action buttons.
    void press(const std::string& path) { bar_->node().find(path)->getComponent<engine::Button>()->press(); }
    std::string label(const std::string& name) {
        return button(name).find("Label")->getComponent<engine::Text>()->text();
    }
    // The amount under the caption, or "" when none shows.
    std::string value(const std::string& name) {
        const engine::Node* v = button(name).find("Value");
        return v && v->activeSelf() ? v->getComponent<engine::Text>()->text() : "";
    }
    // Names come in the order of kObjectNames, not from left to right. It reads activeSelf, so a
    // button whose parent is hidden still counts as shown.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const auto name : PokerActionBar::kObjectNames)
            if (button(std::string(name)).activeSelf())
                names.emplace_back(name);
        return names;
    }

    engine::ManualClock clock_;
    engine::Engine engine_;
    // Points into the engine's node tree and is not owned here.
    PokerBottomBar* bar_ = nullptr;
    std::vector<Sent> sent_;
    std::vector<std::string> logs_;
    std::vector<std::string> tracked_;
};

TEST_F(PokerBottomBarTest, ATickedBoxIsSentAtThePlayersTurnAndTheTurnThenShowsNoButtons) {
    bar_->handleGamePlayTurn(turn(false, true, false, 30, 0));
    EXPECT_EQ(shown(), (std::vector<std::string>{"checkFold", "checkCall", "callAny"}));
    EXPECT_EQ(label("checkCall"), "Call");
    EXPECT_EQ(value("checkCall"), "30");
    press("GamePlayButtons/checkCall");
    EXPECT_EQ(label("checkCall"), "\u2713 Call");
    // Ticking another box unticks the first.
    press("GamePlayButtons/callAny");
    EXPECT_EQ(label("checkCall"), "Call");
    press("GamePlayButtons/checkCall");
    EXPECT_EQ(bar_->model().preselected(), "checkCall");

    // Another player's turn sends nothing and leaves the tick in place for the next notice.
    bar_->startPlayerTurn(playerTurn(11, 30), kMe);
    EXPECT_TRUE(sent_.empty());
    bar_->startPlayerTurn(playerTurn(kMe, 30), kMe);
    // The ticked call goes out as action 5 with the 30 to call, the same action a press of the
    // live call button sends.
    EXPECT_EQ(sent_, (std::vector<Sent>{{5, 30}}));
    // The answer has already gone, so this live turn must not offer buttons for a second one.
    bar_->handleGamePlayTurn(turn(false, true, true, 30, 15000));
    EXPECT_TRUE(shown().empty());  // Each tick and untick is tracked with the table and the box.
    // Three presses give three events: moving the tick to another box reports the new box only,
    // with no event for the one it unticks.
    EXPECT_EQ(tracked_,
              (std::vector<std::string>{"PreSelectsButton 900_0 checkCall", "PreSelectsButton 900_0 callAny",
                                        "PreSelectsButton 900_0 checkCall"}));
    bar_->handleGamePlayTurn(turn(false, true, false, 30, 0));
    // The first press ticks the box and the second unticks it, which has its own event name.
    press("GamePlayButtons/callAny");
    press("GamePlayButtons/callAny");
    EXPECT_EQ(tracked_.back(), "UnselectsButton 900_0 callAny");
}

TEST_F(PokerBottomBarTest, ATurnWhoseFlagsMatchNoRuleHidesTheButtonsAndLogs) {
    // A valid face first, so that there are buttons for the next turn to hide.
    bar_->handleGamePlayTurn(turn(false, true, true, 40, 15000));
    EXPECT_EQ(shown(), (std::vector<std::string>{"foldButton", "callButton", "raiseButton"}));
    // Only fold is left on, and fold alone matches no face.
    bar_->handleGamePlayTurn(turn(false, false, false, 40, 15000));
    EXPECT_TRUE(shown().empty());
    // An assert, not an expect, because back() on an empty vector is undefined.
    ASSERT_FALSE(logs_.empty());
    EXPECT_NE(logs_.back().find("Error ! Unknown state encountered{"), std::string::npos) << logs_.back();
    EXPECT_TRUE(sent_.empty());
}

TEST_F(PokerBottomBarTest, RaiseOpensTheSliderAndBetActiveSendsItsAmount) {
    bar_->handleGamePlayTurn(turn(false, true, true, 40, 15000));
    press("GamePlayButtons/raiseButton");
    // The raise button only opens the slider and gives its place to betActiveButton; nothing is
    // sent until that one is pressed.
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(tracked_, (std::vector<std::string>{"PokerRaiseTap 900_3 40"}));
    EXPECT_TRUE(bar_->sliderNode()->activeSelf());
    EXPECT_EQ(shown(), (std::vector<std::string>{"foldButton", "callButton", "betActiveButton"}));
    // The scale under the slider: 100 to 1,000 in thirds.
    std::vector<std::string> scale;
    for (const char* mark : {"MinBet", "StepOne", "StepTwo", "MaxBet"})
        scale.push_back(
            bar_->node().find(std::string("RaiseSlider/") + mark)->getComponent<engine::Text>()->text());
    // The span is 1000 - 100 = 900, so a third is 300: 100, 400, 700 and 1000, the last shortened
    // to "1K".
    EXPECT_EQ(scale, (std::vector<std::string>{"100", "400", "700", "1K"}));
    // Seven up and one down leave six positions: 6 x 45 = 270 above the minimum of 100.
    for (int i = 0; i < 7; ++i)
        press("RaiseSlider/SliderUp");
    press("RaiseSlider/SliderDown");
    // Six of twenty positions of 45 is 370, which snaps down to 100 + 250.
    EXPECT_EQ(bar_->node().find("RaiseSlider/BetAmount")->getComponent<engine::Text>()->text(), "350");
    press("GamePlayButtons/betActiveButton");
    EXPECT_EQ(sent_, (std::vector<Sent>{{6, 350}}));
    EXPECT_FALSE(bar_->sliderNode()->activeSelf());
    // The bar waits for the server: a second press sends nothing.
    press("GamePlayButtons/callButton");
    EXPECT_EQ(sent_.size(), 1u);
    // The same turn again instead of an answer: the unchanged buttons take presses again.
    bar_->handleGamePlayTurn(turn(false, true, true, 40, 15000));
    press("GamePlayButtons/callButton");
    EXPECT_EQ(sent_, (std::vector<Sent>{{6, 350}, {5, 40}}));
}

// Each face puts its buttons in the bar's three places: no two on one place, the all-in beside
// fold when it is the only other button and last of three otherwise. The amounts stand under
// their captions.
TEST_F(PokerBottomBarTest, EveryFacePlacesItsButtonsApartWithTheAllInWhereTheLayoutSays) {
    // The flags follow the order of turn()'s arguments, then allIn and bet. The places must be
    // listed in the order shown() returns them, since the vectors are compared element by element.
    struct Case {
        bool check, call, raise, allIn, bet;
        std::vector<std::pair<std::string, float>> places;
    };
    const Case cases[] = {
        {true, false, true, false, false, {{"foldButton", 206}, {"checkButton", 352}, {"raiseButton", 498}}},
        {false, true, true, false, false, {{"foldButton", 206}, {"callButton", 352}, {"raiseButton", 498}}},
        {false, false, false, true, false, {{"foldButton", 206}, {"allInButton", 352}}},
        {false, true, false, true, false, {{"foldButton", 206}, {"callButton", 352}, {"allInButton", 498}}},
        {false, true, false, false, false, {{"foldButton", 206}, {"callButton", 352}}},
        {true, false, false, false, true, {{"foldButton", 206}, {"checkButton", 352}, {"betButton", 498}}},
        {false, true, false, false, true, {{"foldButton", 206}, {"callButton", 352}, {"betButton", 498}}},
        {true, false, false, true, false, {{"foldButton", 206}, {"checkButton", 352}, {"allInButton", 498}}},
        {true, false, false, false, false, {{"foldButton", 206}, {"checkButton", 352}}},
    };
    int64_t callValue = 10;
    for (const Case& c : cases) {
        // The value rises before it is used, so the nine rows call for 20, 30 and so on up to 100.
        // An amount left over from an earlier row would therefore fail the check.
        PM::GamePlayTurn t = turn(c.check, c.call, c.raise, callValue += 10, 15000);
        t.allIn = c.allIn;
        t.bet = c.bet;
        // One bar serves all the rows, so each face must also clear away the buttons of the one
        // before.
        bar_->handleGamePlayTurn(t);
        std::vector<std::pair<std::string, float>> places;
        for (const std::string& name : shown())
            places.emplace_back(name, button(name).localPosition().x);
        EXPECT_EQ(places, c.places) << "check " << c.check << " call " << c.call << " allIn " << c.allIn;
        EXPECT_FALSE(bar_->infoBarShown());
        if (c.allIn) {
            EXPECT_EQ(value("allInButton"), "900");
        }
        if (c.call) {
            EXPECT_EQ(value("callButton"), std::to_string(callValue));
        }
        EXPECT_EQ(value("foldButton"), "");
    }
    // The boxes between turns take the same places.
    bar_->handleGamePlayTurn(turn(true, false, false, 0, 0));
    std::vector<float> xs;
    for (const std::string& name : shown())
        xs.push_back(button(name).localPosition().x);
    // The check box comes first in the name order but stands in the middle, hence 352 before 206.
    EXPECT_EQ(xs, (std::vector<float>{352, 206, 498})) << "check, check-or-fold, call any";
}

// The information bar: the table's blinds and buy-ins in place of the buttons, until a face
// takes its place.
TEST_F(PokerBottomBarTest, TheInformationBarShowsTheTablesLimitsInPlaceOfTheButtons) {
    // The information bar is up from the start, before the first message arrives.
    EXPECT_TRUE(bar_->infoBarShown());
    PM::TableInfo info;
    // This field fills the small blind, and the big blind is twice it: 600 and 1200, shown as
    // "1.2K". The buy-ins of 999 and 1000 sit on either side of the point where amounts are
    // shortened.
    info.jackpotValue = 600;
    info.minBuyin = 999;
    info.maxBuyin = 1000;
    bar_->updateInfoBar(info);
    std::vector<std::string> values;
    for (const char* name : {"SmallBlindValue", "BigBlindValue", "MinBuyInValue", "MaxBuyInValue"})
        values.push_back(
            bar_->node().find(std::string("InfoBar/") + name)->getComponent<engine::Text>()->text());
    EXPECT_EQ(values, (std::vector<std::string>{"600", "1.2K", "999", "1K"}));
    bar_->handleGamePlayTurn(turn(false, true, true, 40, 15000));
    EXPECT_FALSE(bar_->infoBarShown());
    EXPECT_TRUE(button("foldButton").activeInHierarchy());
    bar_->showInfoBar(true, true);
    // Checked through the hierarchy, so it holds whether the button itself or a parent is hidden.
    EXPECT_FALSE(button("foldButton").activeInHierarchy());
    EXPECT_TRUE(bar_->node().find("InfoBar/SmallBlindValue")->activeInHierarchy());
    // With the second argument false the limits are hidden even though the first is still true.
    bar_->showInfoBar(true, false);
    EXPECT_FALSE(bar_->node().find("InfoBar/SmallBlindValue")->activeInHierarchy());
}

// A call still unanswered 2 s after the press shows the call button's spinner; the server's
// answer takes it away with the buttons.
TEST_F(PokerBottomBarTest, AnUnansweredPressShowsItsSpinnerAfterTwoSeconds) {
    bar_->handleGamePlayTurn(turn(false, true, true, 40, 15000));
    press("GamePlayButtons/callButton");
    ASSERT_EQ(sent_, (std::vector<Sent>{{5, 40}}));
    // 114 frames make 1.9 s, just short of the wait; the 12 after them bring it to 2.1 s. The
    // margin keeps the test off the exact frame.
    for (int i = 0; i < 114; ++i)
        engine_.step(1.0f / 60);
    EXPECT_FALSE(bar_->spinnerShown(PokerActionBar::Call));
    for (int i = 0; i < 12; ++i)
        engine_.step(1.0f / 60);
    EXPECT_TRUE(bar_->spinnerShown(PokerActionBar::Call));
    // Only the pressed button gets a spinner.
    EXPECT_FALSE(bar_->spinnerShown(PokerActionBar::Fold));
    bar_->updateServerResponse();
    EXPECT_FALSE(bar_->spinnerShown(PokerActionBar::Call));
}

}  // namespace
