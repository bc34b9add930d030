/*
 * Drives the row of play buttons as a table would: a test sets the table state and the shared game
 * flags, tells the buttons to update, then reads which nodes are active, where they stand and what
 * was sent or tracked. The buttons reach the outside through callbacks, which the fixture replaces
 * with counters and lists. State and flags must be set before the update call, because the buttons
 * read them at that time. Most tests run with slides off, so positions are final at once; the last
 * three turn them on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/Declare.h"
#include "games/rummy/views/RummyGamePlayButtons.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"
#include "transport/ClientServices.h"

namespace rummy {
namespace {

class GamePlayButtons : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // The flags live in a singleton, so they are cleared both before and after each test; the
        // fixture below this one does not reset them.
        resetFlags();
        buttons = &RummyGamePlayButtons::create(engine.createRoot("Table"));
        // The buttons ask for the state on demand, so a test assigns `state` and calls an update
        // instead of building new buttons.
        buttons->tableState = [this] { return state; };
        buttons->onDrop = [this] { ++drops; };
        // An event is kept as its name, followed by st3 after a space where there is one, as in
        // "FinishNUJAction Discard".
        buttons->track = [this](const CommonLibrary::TrackingEvent& event) {
            events.push_back(event.name + (event.st3.empty() ? "" : " " + event.st3));
        };
        // A fixed hand of two groups, which the Declare test expects to find in the message.
        buttons->handGroups = [] { return CardGroups{{"1s", "2s", "3s"}, {"kd"}}; };
        buttons->send = [this](CommonLibrary::AbstractMessage& message) {
            if (auto* declare = dynamic_cast<RummyMessage::Declare*>(&message))
                declares.push_back(*declare);
        };
        // The slides have their own tests; the rest reads where buttons end up.
        buttons->setAnimate(false);
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        resetFlags();
        RummyFixture::TearDown();
    }
    static void resetFlags() {
        RummyGameData& data = RummyGameData::Instance();
        data.cardPicked = data.everyOneDeclaring = data.AnyOneDeclaring = data.isDeclaring = false;
    }

    // Looks at the whole chain of parents: a check box that is itself active still counts as not
    // shown when its panel is hidden.
    bool shown(const std::string& path) const {
        const engine::Node* node = engine.find("Table/GamePlayButtons/" + path);
        return node && node->activeInHierarchy();
    }
    void press(const std::string& path) {
        engine.find("Table/GamePlayButtons/" + path)->getComponent<engine::Button>()->press();
    }
    std::string text(const std::string& path) const {
        return engine.find("Table/GamePlayButtons/" + path)->getComponent<engine::Text>()->text();
    }
    // Steps in frames of 0.1 s, so a time between two frames is rounded up: 0.25 runs three
    // frames, which is 0.3 s.
    void stepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            engine.step(0.1f);
    }

    // Must stand before the engine, which is constructed from it.
    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyGamePlayButtons* buttons = nullptr;
    // In order: whether it is the player's turn, whether the player is playing, whether someone is
    // declaring, and the stake. The start is another player's turn at a stake of 5.
    RummyGamePlayButtons::TableState state{false, true, false, 5};
    int drops = 0;
    std::vector<RummyMessage::Declare> declares;
    std::vector<std::string> events;
};

// In these cases the panel needs a player who is in the game and has not picked yet. On the
// player's own turn it comes without the check box; on another's turn it brings the check box,
// unless someone is declaring, when both stay away.
TEST_F(GamePlayButtons, TheDropPanelFollowsTheTurnThePickAndTheDeclarations) {
    struct Case {
        const char* what;
        bool picked, playing, myTurn, anyoneDeclaring;
        bool panel, checkBox;
    };
    for (const Case& c : {
             Case{"the player's turn before the pick", false, true, true, false, true, false},
             Case{"another's turn", false, true, false, false, true, true},
             Case{"another's turn while someone declares", false, true, false, true, false, false},
             Case{"after the pick", true, true, true, false, false, false},
             Case{"watching", false, false, false, false, false, false},
         }) {
        RummyGameData::Instance().cardPicked = c.picked;
        state = {c.myTurn, c.playing, c.anyoneDeclaring, 5};
        buttons->updateDropButtonStates(false);
        EXPECT_EQ(shown("DropView"), c.panel) << c.what;
        EXPECT_EQ(buttons->isCheckBoxOffered(), c.checkBox) << c.what;
        // The box can be seen only inside a visible panel, so both conditions are joined here.
        EXPECT_EQ(shown("DropView/DropCheckBox"), c.panel && c.checkBox) << c.what;
    }

    // With Declare up a turn does not bring the panel back, and Declare is the only button.
    RummyGameData::Instance().cardPicked = false;
    state = {true, true, false, 5};
    // Declare goes up before the update, which then has to leave the drop panel hidden although it
    // is the player's turn before the pick. Showing it also sets the shared isDeclaring flag.
    buttons->showDeclareButton(true);
    buttons->updateDropButtonStates(true);
    EXPECT_FALSE(shown("DropView"));
    EXPECT_TRUE(shown("DeclareButton"));
    EXPECT_TRUE(RummyGameData::Instance().isDeclaring);
    // One raised card after the pick would normally bring Finish, so its absence shows that
    // Declare holds it back.
    RummyGameData::Instance().cardPicked = true;
    buttons->selectedCards(1);
    EXPECT_FALSE(shown("FinishButton"));
    // Takes Declare down and clears isDeclaring with it; a flag left set would outlast the button.
    buttons->hideEverything();
    EXPECT_FALSE(shown("DeclareButton"));
    EXPECT_FALSE(RummyGameData::Instance().isDeclaring);
}

TEST_F(GamePlayButtons, RaisedCardsBringFinishAndDiscardAfterThePickAndGroupForTwoOrMore) {
    struct Case {
        int32_t count;
        bool picked;
        bool group, finishAndDiscard;
    };
    // Group depends on the count alone, two or more. Finish and Discard need exactly one raised
    // card and a card already picked, so three raised cards after the pick bring Group and neither
    // of the others.
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, false, false, false}, Case{1, true, false, true},
          Case{2, false, true, false}, Case{3, true, true, false}}) {
        RummyGameData::Instance().cardPicked = c.picked;
        buttons->selectedCards(c.count);
        EXPECT_EQ(shown("GroupButton"), c.group) << c.count << " picked " << c.picked;
        EXPECT_EQ(shown("FinishButton"), c.finishAndDiscard) << c.count << " picked " << c.picked;
        EXPECT_EQ(shown("DiscardButton"), c.finishAndDiscard) << c.count << " picked " << c.picked;
    }
    // Shown buttons stand inside the right edge.
    const engine::Node& finish = *engine.find("Table/GamePlayButtons/GroupButton");
    // The position is the button's centre, so half the width is added to reach its right edge.
    // That edge stands 8 units inside the screen edge at 640. The last case left Group shown, so
    // it is the one measured.
    EXPECT_FLOAT_EQ(finish.localPosition().x + finish.rectSize().x / 2, 640 - 8);
}

// The price is the points times the stake: 20 x 7 = 140 at first, and 40 x 7 = 280 once
// hasPlayedMyTurn is stored.
TEST_F(GamePlayButtons, TheDropPriceIsTwentyPointsOfTheStakeAndFortyOnceThePlayerHasPlayed) {
    state = {true, true, false, 7};
    buttons->updateDropButtonStates(false);
    EXPECT_EQ(buttons->dropPrice(), 140);
    EXPECT_EQ(text("DropView/DropPointView/txtDropPoint"), "20 Points");
    EXPECT_EQ(text("DropView/DropPointView/txtDropPrice"), "140");
    shell::LocalStorageUtility::storeLocally("hasPlayedMyTurn", true);
    buttons->updateDropButtonStates(false);
    EXPECT_EQ(buttons->dropPrice(), 280);
    EXPECT_EQ(text("DropView/DropPointView/txtDropPoint"), "40 Points");
    // A stake of zero makes the price zero, whatever the points.
    state.myStake = 0;
    buttons->updateDropButtonStates(false);
    EXPECT_EQ(buttons->dropPrice(), 0);
    // A stake past what the price can hold does not overflow.
    state.myStake = std::numeric_limits<int64_t>::max() / 2;
    buttons->updateDropButtonStates(false);
    // Forty times half the largest value does not fit in 64 bits, so the price stops at the
    // largest value and does not wrap round to a negative one.
    EXPECT_EQ(buttons->dropPrice(), std::numeric_limits<int64_t>::max());
}

TEST_F(GamePlayButtons, DropOnTheTurnDropsAndOffTheTurnTogglesTheAutoDropChoice) {
    state = {false, true, false, 5};
    buttons->updateDropButtonStates(false);
    // Off the turn the Drop button and the check box work on the same choice: the first press
    // turns it on, the second turns it off, and no drop is asked for.
    press("DropView/DropButton");
    EXPECT_TRUE(buttons->isCheckBoxSelected());
    EXPECT_TRUE(shown("DropView/DropCheckBox/imgDropCheckBoxEnabled"));
    press("DropView/DropCheckBox");
    EXPECT_FALSE(buttons->isCheckBoxSelected());
    EXPECT_FALSE(shown("DropView/DropCheckBox/imgDropCheckBoxEnabled"));
    EXPECT_EQ(drops, 0);

    // The same button now drops for real. The update in between is what tells the buttons that the
    // turn has come.
    state.myTurn = true;
    buttons->updateDropButtonStates(false);
    press("DropView/DropButton");
    EXPECT_EQ(drops, 1);
    // The loader shows only when the answer takes longer than a second.
    stepSeconds(0.5);
    EXPECT_FALSE(shown("DropView/DropButton/Loader"));
    // Brings the wait since the press to about 1.2 s, past the one-second delay.
    stepSeconds(0.7);
    EXPECT_TRUE(shown("DropView/DropButton/Loader"));
    int deckLoaderRemoved = 0;
    buttons->removeDeckLoader = [&] { ++deckLoaderRemoved; };
    buttons->hideAllButtons();
    EXPECT_FALSE(shown("DropView/DropButton/Loader"));
    EXPECT_EQ(deckLoaderRemoved, 1) << "the deck's loader goes with the buttons";
}

TEST_F(GamePlayButtons, DeclareSendsTheHandsGroupsAndPutsAwayTheChairsHint) {
    int hintsHidden = 0;
    buttons->hideHintBubble = [&] { ++hintsHidden; };
    buttons->showDeclareButton(true);
    press("DeclareButton");
    ASSERT_EQ(declares.size(), 1u);
    // The groups travel in wire form, so they are read back before comparing; both the grouping
    // and the card order must survive.
    EXPECT_EQ(GroupCards::fromWire(declares[0].groupCards), (CardGroups{{"1s", "2s", "3s"}, {"kd"}}));
    EXPECT_EQ(hintsHidden, 1);
}

// A deals table may disable the drop: the check box then says so, keeps the choice off, and the
// press is still tracked.
TEST_F(GamePlayButtons, TheCheckBoxOfADisabledDropKeepsTheChoiceAndTracksThePress) {
    // Type 5 is a deals table, the kind on which the drop can be disabled.
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{5});
    std::vector<std::string> lines;
    buttons->announce = [&](const std::string& text, int) { lines.push_back(text); };
    buttons->setDropDisabled(true);
    state = {false, true, false, 5};
    buttons->updateDropButtonStates(false);
    press("DropView/DropCheckBox");
    // The press is answered with a line of text and an event, but the choice stays off and its
    // mark hidden.
    EXPECT_FALSE(buttons->isCheckBoxSelected());
    EXPECT_FALSE(shown("DropView/DropCheckBox/imgDropCheckBoxEnabled"));
    EXPECT_EQ(lines, std::vector<std::string>{"Drop has been disabled for this game"});
    EXPECT_EQ(events, std::vector<std::string>{"FinishDropUntick"});
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{1});
}

TEST_F(GamePlayButtons, TheFinishHintClosesOnDiscardAndThePressesAreTracked) {
    state = {false, true, false, 5};
    buttons->updateDropButtonStates(false);
    // Two presses tick and untick the choice, which gives the first two tracked events and leaves
    // it off for the rest of the test.
    press("DropView/DropCheckBox");
    press("DropView/DropCheckBox");

    int discards = 0;
    buttons->onDiscard = [&] { ++discards; };
    // Discard needs a card already picked and exactly one raised, so both are set before the hint
    // is shown.
    RummyGameData::Instance().cardPicked = true;
    buttons->selectedCards(1);
    buttons->showFinishToolTip();
    EXPECT_TRUE(shown("FinishToolTip"));
    press("DiscardButton");
    EXPECT_EQ(discards, 1);
    EXPECT_FALSE(shown("FinishToolTip"));
    // A discard without the hint showing is not the hint's answer.
    press("DiscardButton");
    EXPECT_EQ(discards, 2);
    buttons->showDeclareButton(true);
    press("DeclareButton");
    // Discard was pressed twice, but its event stands in the list once, for the press made while
    // the hint was showing.
    EXPECT_EQ(events, (std::vector<std::string>{"FinishDropTick", "FinishDropUntick", "",
                                                "FinishNUJAction Discard", "BtnDeclare"}));
}

// The right edge of a button, and whether it takes part, as a frame shows them.
struct Seen {
    float right;
    bool active;
};

// Runs each button through the same path: waiting off screen and inactive, active and moving in,
// at rest, still active while moving out, and inactive again. The positions are read as right
// edges, so the same numbers hold for buttons of different widths.
TEST_F(GamePlayButtons, EachButtonSlidesInFromBeyondTheRightEdgeAndOutAgainInHalfASecond) {
    buttons->setAnimate(true);
    struct Case {
        const char* path;
        // The calls that make this button come and go, as the buttons offer no direct way to slide
        // one by name.
        std::function<void()> in, out;
    };
    RummyGameData& data = RummyGameData::Instance();
    const std::vector<Case> cases{
        {"DropView", [&] { buttons->updateDropButtonStates(false); }, [&] { buttons->hideDropButton(); }},
        {"GroupButton", [&] { buttons->selectedCards(2); }, [&] { buttons->selectedCards(0); }},
        {"FinishButton",
         [&] {
             data.cardPicked = true;
             buttons->selectedCards(1);
         },
         [&] { buttons->hideAllButtons(); }},
        {"DiscardButton",
         [&] {
             data.cardPicked = true;
             buttons->selectedCards(1);
         },
         [&] { buttons->hideAllButtons(); }},
        {"DeclareButton", [&] { buttons->showDeclareButton(true); }, [&] { buttons->hideEverything(); }},
    };
    for (const Case& c : cases) {
        // An earlier case may have left a card picked or a declaration running, and either would
        // keep some of the next buttons away.
        resetFlags();
        const engine::Node& button = *engine.find("Table/GamePlayButtons/" + std::string(c.path));
        const float width = button.rectSize().x;
        auto seen = [&] { return Seen{button.localPosition().x + width / 2, button.activeSelf()}; };
        ASSERT_FALSE(button.activeSelf()) << c.path;
        // Right edge minus width is the left edge. It waits at 648, which is 8 units past the
        // screen edge, so no part of the button can be seen.
        EXPECT_FLOAT_EQ(seen().right - width, 640 + 8) << c.path << ": waits beyond the edge";

        c.in();
        // The node must be active from the first moment, or the slide in would not be visible.
        EXPECT_TRUE(seen().active) << c.path << ": in play as the slide starts";
        stepSeconds(0.25);
        EXPECT_GT(seen().right, 640 - 8) << c.path;
        EXPECT_LT(seen().right - width, 640 + 8) << c.path << ": half way, partly on the screen";
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(seen().right, 640 - 8) << c.path << ": in after 0.5 s";

        c.out();
        stepSeconds(0.25);
        // It may be switched off only when the slide out is done; doing so earlier would make it
        // vanish on the spot.
        EXPECT_TRUE(seen().active) << c.path << ": still in sight while sliding out";
        EXPECT_GT(seen().right, 640 - 8) << c.path;
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(seen().right - width, 640 + 8) << c.path;
        EXPECT_FALSE(seen().active) << c.path << ": out of play once out";
    }
}

// Sends the button in, out after 0.2 s and in again after another 0.2 s, each time before the
// running slide can finish. The last wait of 0.6 s is longer than a whole slide, so an ending left
// over from the slide out would have switched the button off by then.
TEST_F(GamePlayButtons, ASlideTurnedBackEndsWhereTheLastCallSentIt) {
    buttons->setAnimate(true);
    const engine::Node& group = *engine.find("Table/GamePlayButtons/GroupButton");
    buttons->selectedCards(2);
    stepSeconds(0.2);
    buttons->selectedCards(0);
    stepSeconds(0.2);
    buttons->selectedCards(3);
    stepSeconds(0.6);
    EXPECT_TRUE(group.activeSelf()) << "the earlier slide out did not take it out of play";
    EXPECT_FLOAT_EQ(group.localPosition().x + group.rectSize().x / 2, 640 - 8);
}

TEST_F(GamePlayButtons, WithSlidesOffAndOnResumeTheButtonsJumpToTheirPlaces) {
    const engine::Node& drop = *engine.find("Table/GamePlayButtons/DropView");
    // Half the width turns the centre position into the right edge when added and into the left
    // edge when taken away.
    const float half = drop.rectSize().x / 2;
    // Slides off, as in the background: the panel is in at once.
    buttons->updateDropButtonStates(false);
    EXPECT_FLOAT_EQ(drop.localPosition().x + half, 640 - 8);

    // A slide under way when the app comes back: the resume puts every button in place at once
    // and the slides are on again afterwards.
    buttons->setAnimate(true);
    buttons->hideDropButton();
    stepSeconds(0.2);
    // After a pick the panel belongs off screen, so this is the place the resume must jump to
    // although the slide out was cut short at 0.2 s.
    RummyGameData::Instance().cardPicked = true;
    buttons->onResume();
    EXPECT_FALSE(drop.activeSelf());
    EXPECT_FLOAT_EQ(drop.localPosition().x - half, 640 + 8);
    RummyGameData::Instance().cardPicked = false;
    buttons->updateDropButtonStates(false);
    stepSeconds(0.2);
    // With slides still off the panel would already be in place; after 0.2 s it is short of it.
    EXPECT_GT(drop.localPosition().x + half, 640 - 8) << "sliding again";
}

}  // namespace
}  // namespace rummy
