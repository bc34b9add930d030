#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/twentynine/seep/SeepMessageHandler.h"
#include "games/twentynine/views/TeamHighlight.h"
#include "games/twentynine/views/TrumpFiguring.h"
#include "games/twentynine/views/TwentyNinePlayerView.h"
#include "messages/Frame.h"
#include "table/widgets/RayEffect.h"
#include "table/widgets/ShapeArt.h"

namespace {

using namespace twentynine;

// Builds a hidden row of symbols, each switched off and carrying an Animator, with the figuring
// animation on the row. The clock is declared before the engine because members are initialised in
// declaration order and the engine is constructed from it.
struct Figuring {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node* row = nullptr;
    TrumpFiguring* anim = nullptr;
    std::vector<engine::Node*> symbols;

    explicit Figuring(int count, bool question) {
        engine::Node& root = engine.createRoot("Seat");
        row = &root.addChild("Trumpfiguring");
        for (int i = 0; i < count; ++i) {
            engine::Node& s = row->addChild("Symbol" + std::to_string(i));
            s.addComponent<engine::Animator>();
            s.setActive(false);
            symbols.push_back(&s);
        }
        anim = &row->addComponent<TrumpFiguring>();
        anim->setSymbols(symbols);
        anim->setQuestionMark(question);
        anim->setDelay(0.1f);
        // The row is left hidden so that a test starts the animation itself by activating the row.
        row->setActive(false);
    }
    // Steps of 0.05 s are half the 0.1 s delay set above, so a delay spans about two steps and
    // run(1) makes about twenty.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            engine.step(0.05f);
    }
    // Counts each symbol's own flag rather than its visibility in the tree. A symbol left on under
    // a hidden row would still be counted, so a zero means that the symbols themselves were
    // switched off.
    int shown() const {
        int n = 0;
        for (auto* s : symbols)
            n += s->activeSelf();
        return n;
    }
};

TEST(TrumpFiguring, StepsToThreeThenShowsTheLastTwoOrHidesAQuestionMark) {
    Figuring trump(6, false);
    trump.row->setActive(true);
    // No engine step has happened yet, so activating the row must be enough to start the run.
    EXPECT_TRUE(trump.anim->running());
    trump.run(1);
    EXPECT_FALSE(trump.anim->running());
    // With six symbols, indexes 4 and 5 are the last two.
    EXPECT_TRUE(trump.symbols[4]->activeSelf());
    EXPECT_TRUE(trump.symbols[5]->activeSelf());
    // Hiding returns it to the first symbol for the next showing.
    trump.row->setActive(false);
    EXPECT_EQ(trump.shown(), 0);
    EXPECT_EQ(trump.anim->counter(), 0);

    // The symbol count is the same as before. Only the question flag differs, so the different
    // ending comes from that flag.
    Figuring question(6, true);
    question.row->setActive(true);
    question.run(1);
    EXPECT_FALSE(question.row->activeSelf()) << "a question mark hides itself at the end";

    // Fewer symbols than the steps name: the missing ones show nothing, and it still ends.
    Figuring short_(2, false);
    short_.row->setActive(true);
    short_.run(1);
    EXPECT_FALSE(short_.anim->running());
}

TEST(SeepMessageHandler, LogsEveryFrameUnreadAndKeepsPausedOnes) {
    std::vector<std::string> lines;
    // The callback holds `lines` by reference, so the vector is declared first and outlives the
    // handler.
    SeepMessageHandler seep([&](const std::string& line) { lines.push_back(line); });
    const std::string body = R"({"classID":4194305})";
    CommonLibrary::Frame frame(4194305, 0, std::vector<uint8_t>(body.begin(), body.end()));
    seep.processLobbyMessages(frame);
    seep.processGameMessages(frame);
    // This stops the test on a wrong count, because the next checks index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"(processSeepLobbyMessages : Unprocessed 4194305 : {"classID":4194305})");
    EXPECT_EQ(lines[1], R"(processSeepGameMessages : Unprocessed 4194305 : {"classID":4194305})");
    std::deque<CommonLibrary::Frame> paused;
    // The queue belongs to the caller, and the handler adds the paused frame to it.
    seep.handleGamePause(frame, paused);
    EXPECT_EQ(paused.size(), 1u);
}

// Team A (chairs 0 and 2) swells first, its names after it, and the first name to settle starts
// team B. The step only grows, so every later run shows team B alone.
TEST(TeamHighlight, ShowsTeamAThenTeamBAndAfterThatOnlyTeamB) {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node& root = engine.createRoot("Seats");
    // Each seat gets its name as a child node, and setTeamTexts below splits the names into even
    // and odd chairs.
    std::array<engine::Node*, 4> seats{};
    std::array<engine::Node*, 4> names{};
    for (int i = 0; i < 4; ++i) {
        seats[static_cast<std::size_t>(i)] = &root.addChild("Seat" + std::to_string(i));
        names[static_cast<std::size_t>(i)] = &seats[static_cast<std::size_t>(i)]->addChild("Name");
    }
    auto& highlight = root.addComponent<TeamHighlight>();
    highlight.setSeats(seats);
    highlight.setTeamTexts({names[0], names[2]}, {names[1], names[3]});
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            engine.step(0.05f);
    };
    // Reads the node's own scale, so a name does not count as swollen merely because its parent
    // seat is. The 0.01 margin keeps rounding around 1 from counting as a swell.
    auto swollen = [](const engine::Node* n) { return n->localScale().x > 1.01f; };

    highlight.HighlightTeams();
    // The runs add up: the checks fall at about 0.8, 2.6, 4.8 and 9.8 seconds after the call.
    // Changing one duration shifts every later check in this sequence.
    run(0.8f);
    EXPECT_TRUE(swollen(seats[0]) && swollen(seats[2]));
    EXPECT_FALSE(swollen(seats[1]) || swollen(seats[3]));
    run(1.8f);  // the seats settle, team A's names swell
    EXPECT_FALSE(swollen(seats[0]));
    EXPECT_TRUE(swollen(names[0]) && swollen(names[2]));
    EXPECT_FALSE(swollen(names[1]));
    run(2.2f);  // the names settle and team B swells
    EXPECT_TRUE(swollen(seats[1]) && swollen(seats[3]));
    EXPECT_FALSE(swollen(seats[0]));
    run(5);
    EXPECT_FALSE(swollen(seats[1]) || swollen(names[1]));
    EXPECT_EQ(highlight.counter(), 8) << "four settling names per team";

    // The same component is used again without a reset, so this call starts with the counter
    // already at 8.
    highlight.HighlightTeams();
    run(0.8f);
    EXPECT_TRUE(swollen(seats[1]));
    EXPECT_FALSE(swollen(seats[0])) << "team A is shown once only";
}

}  // namespace

namespace {

// Holds one player view in its own engine. The single short step in the constructor gives the view
// a first update before a test looks at it.
struct Seat {
    engine::ManualClock clock;
    engine::Engine engine{clock};
    twentynine::TwentyNinePlayerView* view = nullptr;
    Seat() {
        engine::Node& root = engine.createRoot("Seats");
        view = &twentynine::TwentyNinePlayerView::create(root, "Seat1", 1);
        engine.step(0.01f);
    }
    std::string text(const char* path) const {
        const engine::Node* n = view->node().find(path);
        const auto* t = n ? n->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Asks for visibility through the whole tree, so a node under a hidden parent is not shown. A
    // path that finds nothing also gives false.
    bool shown(const char* path) const {
        const engine::Node* n = view->node().find(path);
        return n && n->activeInHierarchy();
    }
};

TEST(TwentyNinePlayerView, TheBannerShowsEachResultAndASeatedPlayerHidesIt) {
    using V = twentynine::TwentyNinePlayerView;
    // `scoreShown` picks between two exclusive halves of the banner: ScorePart when true, WinPart
    // when false. A drop shows the score like a loss, yet its state word stays "Playing Player".
    struct Case {
        int32_t result;
        const char* word;
        bool scoreShown;
        const char* state;
    };
    const Case cases[] = {{V::LOST, "Lost", true, "Lost Player"},
                          {V::WON, "Won", false, "Won Player"},
                          {V::PLAYER_DROP, "Drop", true, "Playing Player"}};
    for (const Case& c : cases) {
        // Each case gets a new seat, so no banner or state word carries over from the case before.
        Seat seat;
        seat.view->showPlayerBanner(30, c.result);
        EXPECT_TRUE(seat.shown("BannerGroup")) << c.word;
        EXPECT_EQ(seat.text("BannerGroup/PlayerBannerText"), c.word);
        EXPECT_EQ(seat.shown("BannerGroup/ScorePart"), c.scoreShown) << c.word;
        EXPECT_EQ(seat.shown("BannerGroup/WinPart"), !c.scoreShown) << c.word;
        if (c.scoreShown) {
            EXPECT_EQ(seat.text("BannerGroup/ScorePart/PlayerBannerScore"), "30");
        }
        EXPECT_EQ(seat.view->stateWord(), c.state);
        // A result word brings the banner back; a player sitting down is an observer: hidden.
        seat.view->removeBanner();
        seat.view->resetPlayerProfile(true);
        // After the reset the banner returns for a loss or a win. It stays away for a drop, whose
        // state is not a result word.
        EXPECT_EQ(seat.shown("BannerGroup"), c.result != V::PLAYER_DROP) << c.word;
        seat.view->sitDown(12, "Bimal", false);
        EXPECT_EQ(seat.view->stateWord(), "Observer");
        EXPECT_FALSE(seat.shown("BannerGroup")) << c.word;
    }
}

// The winner's light is the tables' turning rays: it comes with the sparks, turns its kept
// pictures with the node upright, and is gone once the turn is over, the stars with it, so that
// the next game's seat shows no winner.
TEST(TwentyNinePlayerView, AWinnersRaysTurnAsEveryTablesDoAndThenGoWithTheStars) {
    Seat seat;
    seat.view->showWinner();
    for (int i = 0; i < 60; ++i)
        seat.engine.step(1.0f / 60);
    ASSERT_TRUE(seat.shown("RayEffect"));
    const engine::Node* ray = seat.view->node().find("RayEffect");
    const auto* light = ray->getComponent<table::RayEffect>();
    ASSERT_NE(light, nullptr);
    EXPECT_LT(light->angle(), -90) << "it turns";
    EXPECT_FLOAT_EQ(ray->localRotation(), 0);
    EXPECT_EQ(ray->getComponent<engine::Image>()->sprite()->texture,
              table::ShapeArt::turnedRays(light->angle()).texture);
    EXPECT_TRUE(seat.shown("StarAnimation"));
    for (int i = 0; i < 4 * 60; ++i)
        seat.engine.step(1.0f / 60);
    EXPECT_FALSE(seat.shown("RayEffect"));
    EXPECT_FALSE(seat.shown("StarAnimation"));
}

// The label reads the seat's state; the state word behind it only picks the result banner, and
// changing it (a player sitting down, a result) leaves the label as it is.
TEST(TwentyNinePlayerView, ASeatJoinsOnceWithItsStateLabelAndPlates) {
    Seat seat;
    EXPECT_EQ(seat.view->currentState(), twentynine::TwentyNinePlayerView::JOINED);
    EXPECT_EQ(seat.text("StateText"), "JOINED");
    EXPECT_EQ(seat.view->stateWord(), "Seat\nOpen");
    EXPECT_TRUE(seat.shown("StateText"));
    EXPECT_TRUE(seat.shown("ProfileBg"));
    // A player sitting down during the join keeps the plates growing to their end.
    seat.view->sitDown(12, "Bimal", false);
    EXPECT_EQ(seat.view->stateWord(), "Observer");
    EXPECT_EQ(seat.text("StateText"), "JOINED");
    seat.view->showPlayerBanner(30, twentynine::TwentyNinePlayerView::LOST);
    EXPECT_EQ(seat.view->stateWord(), "Lost Player");
    EXPECT_EQ(seat.text("StateText"), "JOINED");
    for (int i = 0; i < 60; ++i)
        seat.engine.step(1.0f / 60);
    EXPECT_TRUE(seat.shown("ScoreBg"));
    EXPECT_FLOAT_EQ(seat.view->node().find("ScoreBg")->localScale().x, 1);
    // The plate is on: joining again changes nothing.
    seat.view->setState(twentynine::TwentyNinePlayerView::JOINED);
    EXPECT_FLOAT_EQ(seat.view->node().find("ProfileBg")->localScale().x, 1);
}

}  // namespace
