#include "games/teenpatti/views/TeenpattiHammer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "games/teenpatti/model/HammerPath.h"
#include "games/teenpatti/model/SideShowTimes.h"
#include "shell/controller/ControllerServices.h"
#include "tests/games/teenpatti/StandInTable.h"

namespace teenpatti {
namespace {

TEST(HammerPathTest, TheFlightBendsHalfItsLengthAtMost150OnTheUpperSideAndIsDefinedForAnyLine) {
    struct Case {
        engine::Vec2 start, end, bend;
    };
    for (const Case c : {
             Case{{0, 0}, {400, 0}, {200, 150}},   // capped
             Case{{0, 0}, {200, 0}, {100, 100}},   // half the distance
             Case{{200, 0}, {0, 0}, {100, 100}},   // either way along the line
             Case{{0, 0}, {0, 400}, {150, 200}},   // vertical: to the side of greater x
             Case{{0, 400}, {0, 0}, {150, 200}},   // vertical, downwards
             Case{{5, 5}, {5, 5}, {5, 5}},         // zero length: no bend, nothing divided
             Case{{0, 0}, {200, -200}, {200, 0}},  // falling line: still the upper side
         }) {
        const engine::Vec2 p = HammerPath::curvePoint(c.start, c.end);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NEAR(p.x, c.bend.x, 0.01f)
            << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
        EXPECT_NEAR(p.y, c.bend.y, 0.01f)
            << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
    }
    EXPECT_TRUE(HammerPath::mirrored(100, 61)) << "the card lies left of the start, 40 right of the asker";
    EXPECT_FALSE(HammerPath::mirrored(100, 60));
}

// A seat that records the strikes it takes, at a place of its own.
class StruckSeat : public PlayerView {
  public:
    StruckSeat(int32_t chair, engine::Node& parent, engine::Vec2 at)
        : PlayerView(chair), node_(&parent.addChild("Seat" + std::to_string(chair))) {
        node_->setLocalPosition({at.x, at.y, 0});
        card_ = &node_->addChild("Card1");
        card_->setLocalPosition({10, 0, 0});
    }
    engine::Node* node() const override { return node_; }
    engine::Node* handCard(std::size_t index) const override { return index == 1 ? card_ : nullptr; }
    void showHammerHitAnimation() override { ++strikes; }
    int strikes = 0;

  private:
    engine::Node* node_;
    engine::Node* card_;
};

class TeenpattiHammerTest : public ::testing::Test, protected StandInTable {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        buildTable();
        views.sideShow->onHammerClick = [this](int32_t chair) { clicks.push_back(chair); };
        engine.step(1.0f / 60);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    engine::Node* part(const std::string& path) {
        return engine.find("TeenpattiGameController/layer2/SideShow/Hammer" + path);
    }
    bool shown(const std::string& path) {
        return shownAt("TeenpattiGameController/layer2/SideShow/Hammer" + path);
    }
    // Seconds until the hammer sets off: most of the frames' flight.
    static float delay(const StruckSeat& from, const StruckSeat& to) {
        return 0.8f * SideShowTimes::flightSeconds(from.node()->position(), to.node()->position());
    }

    std::vector<int32_t> clicks;
};

// The hammer waits for the frames, flies, strikes the opponent once and rests beside the seat
// with its blue glow lit; the strike's glow is gone. A press on it reports the struck chair.
TEST_F(TeenpattiHammerTest, AForcedSideShowStrikesTheOpponentOnceAndLeavesTheHammerRestingBesideIt) {
    StruckSeat asker(0, *layer2, {-400, 100});
    StruckSeat opponent(3, *layer2, {300, -50});
    views.sideShow->sideShowRequestAnimation(&asker, &opponent, true, {});
    run(delay(asker, opponent) - 0.1f);
    EXPECT_FALSE(shown("")) << "the hammer waits for the frames";
    run(0.2f + HammerPath::kStrike);
    EXPECT_EQ(opponent.strikes, 1);
    EXPECT_TRUE(shown("/Mirror/Spin/YellowGlow")) << "the strike's glow";
    run(HammerPath::kStrikeGlowOff);
    EXPECT_EQ(opponent.strikes, 1) << "the strike runs once";
    EXPECT_EQ(asker.strikes, 0);
    ASSERT_TRUE(shown("/Mirror/Spin/HammerImage"));
    EXPECT_FALSE(shown("/Mirror/Spin/YellowGlow"));
    ASSERT_TRUE(shown("/Mirror/Spin/BlueGlow"));
    EXPECT_FLOAT_EQ(part("/Mirror/Spin/BlueGlow")->getComponent<engine::Image>()->color().a, 1);
    const engine::Vec2 rest = opponent.node()->transformPoint(HammerPath::restOffset(3));
    EXPECT_NEAR(part("")->position().x, rest.x, 0.5f);
    EXPECT_NEAR(part("")->position().y, rest.y, 0.5f);
    EXPECT_FLOAT_EQ(part("/Mirror")->localScale().x, 1) << "the card lies right of the start";
    EXPECT_NEAR(part("/Mirror/Spin")->localRotation(), HammerPath::kRestTurn, 0.5f);

    part("")->getComponent<engine::Button>()->clicked.emit();
    EXPECT_EQ(clicks, std::vector<int32_t>{3});
    views.sideShow->removeHammer();
    EXPECT_FALSE(shown(""));
}

// A second forced side show takes the same hammer to the new opponent, mirrored when that
// opponent's cards lie to the left; the first opponent is not struck again.
TEST_F(TeenpattiHammerTest, ASecondForcedSideShowMovesTheOneHammerToTheNewOpponent) {
    StruckSeat asker(2, *layer2, {0, -250});
    StruckSeat first(4, *layer2, {400, 0});
    StruckSeat second(0, *layer2, {-400, 0});
    views.sideShow->sideShowRequestAnimation(&asker, &first, true, {});
    run(delay(asker, first) + HammerPath::kStrikeGlowOff + 0.2f);
    ASSERT_EQ(first.strikes, 1);
    views.sideShow->sideShowRequestAnimation(&asker, &second, true, {});
    run(delay(asker, second) + HammerPath::kStrikeGlowOff + 0.2f);
    EXPECT_EQ(first.strikes, 1);
    EXPECT_EQ(second.strikes, 1);
    EXPECT_FLOAT_EQ(part("/Mirror")->localScale().x, -1);
    const engine::Vec2 rest = second.node()->transformPoint(HammerPath::restOffset(0));
    EXPECT_NEAR(part("")->position().x, rest.x, 0.5f);
    int hammers = 0;
    const engine::Node* sideShow = engine.find("TeenpattiGameController/layer2/SideShow");
    for (std::size_t i = 0; i < sideShow->childCount(); ++i)
        hammers += sideShow->child(i)->name() == TeenpattiHammer::kName;
    EXPECT_EQ(hammers, 1);
    // An ordinary side show brings no hammer; the end of the round clears the resting one.
    views.sideShow->sideShowRequestAnimation(&first, &second, false, {});
    run(3);
    EXPECT_EQ(second.strikes, 1);
    views.sideShow->removeHammer();
    EXPECT_FALSE(shown(""));
}

// The opponent leaving (or its chair taken anew) takes the resting hammer away; a seat the
// hammer has since moved on from leaves it where it is.
TEST_F(TeenpattiHammerTest, TheRestingHammerGoesWhenTheStruckSeatsPlayerLeaves) {
    PlayerView& asker = *views.seats[2];
    PlayerView& first = *views.seats[0];
    PlayerView& second = *views.seats[4];
    for (PlayerView* seat : {&asker, &first, &second})
        seat->setState(PlayerView::PlayerStates::BLIND);
    views.sideShow->sideShowRequestAnimation(&asker, &first, true, {});
    run(6);
    ASSERT_TRUE(shown("/Mirror/Spin/HammerImage"));
    views.sideShow->sideShowRequestAnimation(&asker, &second, true, {});
    run(6);
    ASSERT_EQ(part("")->getComponent<TeenpattiHammer>()->targetChair(), 4);
    first.setState(PlayerView::PlayerStates::LEFT);
    EXPECT_TRUE(shown("/Mirror/Spin/HammerImage")) << "it rests beside another seat now";
    second.setState(PlayerView::PlayerStates::PACKED);
    EXPECT_TRUE(shown("")) << "packing keeps it";
    second.setState(PlayerView::PlayerStates::LEFT);
    EXPECT_FALSE(shown(""));
    EXPECT_FALSE(second.hammerBeside);
}

}  // namespace
}  // namespace teenpatti
