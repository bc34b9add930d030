#include "games/teenpatti/views/SideShowScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "games/teenpatti/flow/TeenpattiTableBuilder.h"
#include "games/teenpatti/model/SideShowTimes.h"
#include "shell/controller/ControllerServices.h"
#include "table/TableScene.h"

namespace teenpatti {
namespace {

TEST(SideShowTimesTest, TheRequestBarStartsAtTheTimeAlreadyGoneAndAZeroAnswerTimeIsFull) {
    struct Case {
        int64_t lateMs;
        int32_t answer;
        float scale, seconds;
    };
    for (const Case c :
         {Case{4000, 10, 0.4f, 6}, Case{0, 10, 0, 10}, Case{12000, 10, 1, 0}, Case{10000, 10, 1, 0},
          Case{-300, 10, 0, 10}, Case{500, 0, 1, 0}, Case{500, -2, 1, 0}}) {
        const auto fill = SideShowTimes::requestBar(c.lateMs, c.answer);
        EXPECT_FLOAT_EQ(fill.scale, c.scale) << c.lateMs << " ms of " << c.answer;
        EXPECT_FLOAT_EQ(fill.seconds, c.seconds) << c.lateMs << " ms of " << c.answer;
        EXPECT_TRUE(std::isfinite(fill.scale) && std::isfinite(fill.seconds));
    }
}

TEST(SideShowTimesTest, ABarCatchesUpAfterAPauseUnlessThePauseReachesPastTheAnswerTime) {
    const auto half = SideShowTimes::resumedBar(3000, 2, 10);
    ASSERT_TRUE(half);
    EXPECT_FLOAT_EQ(half->scale, 0.5f);
    EXPECT_FLOAT_EQ(half->seconds, 5);
    EXPECT_FALSE(SideShowTimes::resumedBar(9000, 2, 10)) << "past the answer time";
    EXPECT_FALSE(SideShowTimes::resumedBar(3000, 0, 10)) << "a bar that never started";
    EXPECT_FALSE(SideShowTimes::resumedBar(3000, 1, 0)) << "no answer time: nothing to divide by";
}

TEST(SideShowTimesTest, TheStampSitsOnTheTableSideOfTheSeatAndHigherUnderAHammer) {
    for (int32_t chair = 0; chair < 5; ++chair)
        for (bool hammer : {false, true}) {
            const engine::Vec2 at = SideShowTimes::stampOffset(chair, hammer);
            EXPECT_EQ(at.x, chair >= 2 ? -70 : 70) << chair;
            EXPECT_EQ(at.y, hammer ? 40 : 5) << chair;
        }
    EXPECT_FLOAT_EQ(SideShowTimes::flightSeconds({0, 0, 5}, {300, 400, -9}), 500.0f / 600);
    EXPECT_EQ(SideShowTimes::flightSeconds({10, 10, 0}, {10, 10, 0}), 0) << "the same seat";
}

// The side show on the stand-in table, stepped on the manual clock.
class TeenpattiSideShowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::ControllerServices::instance().reset();
        shell::ControllerServices::instance().writeLog = [](const std::string&) {};
        engine::Node& root = table::TableScene::buildRoot(engine, "TeenpattiGameController");
        views = TeenpattiTableBuilder::build(*root.find("layer1"), *root.find("layer2"));
        views.sideShow->onAnswer = [this](bool accepted) { answers.push_back(accepted); };
        views.sideShow->sideShowTime = 10;
        engine.step(1.0f / 60);
    }
    void TearDown() override { shell::ControllerServices::instance().reset(); }

    SideShowView& sideShow() { return *views.sideShow; }
    PlayerView* seat(int chair) { return views.seats[static_cast<std::size_t>(chair)].get(); }
    engine::Node* part(const std::string& path) {
        return engine.find(std::string("TeenpattiGameController/layer2/SideShow/") + path);
    }
    bool shown(const std::string& path) {
        engine::Node* n = part(path);
        return n && n->activeInHierarchy();
    }
    float scaleX(const std::string& path) { return part(path)->localScale().x; }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    }
    float flight(int from, int to) {
        return SideShowTimes::flightSeconds(seat(from)->node()->position(), seat(to)->node()->position());
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    TeenpattiTableViews views;
    std::vector<bool> answers;
};

// Between two other players the table sees the frames and the caption, but the user is asked
// nothing and waits for nothing; the frames keep flying until the answer comes.
TEST_F(TeenpattiSideShowTest, ASideShowBetweenOthersLoopsUntilTheAnswerAndAsksTheUserNothing) {
    sideShow().sideShowRequestAnimation(seat(0), seat(4), false, {});
    engine.step(1.0f / 60);
    EXPECT_TRUE(shown("Frame0"));
    EXPECT_TRUE(shown("SideShowText"));
    EXPECT_FALSE(shown("ForceSideShowText"));
    EXPECT_FALSE(shown("SideShowPopup"));
    EXPECT_FALSE(shown("SideshowDisplay"));
    EXPECT_FLOAT_EQ(scaleX("Frame0"), 1) << "no one at the user's chair";
    // Several loops later the leading frame is flying again.
    const float loop = flight(0, 4) + 4 * SideShowTimes::kFrameStep;
    run(loop * 3 + 0.05f);
    EXPECT_TRUE(shown("Frame0")) << "still looping";
    sideShow().killSideShowAnim(false);
    engine.step(1.0f / 60);
    for (const char* gone : {"Frame0", "Frame4", "SideShowText"})
        EXPECT_FALSE(shown(gone)) << gone;
    run(loop * 2);
    EXPECT_FALSE(shown("Frame0")) << "the loop is over";
}

// The user is asked 4 s late with 10 s to answer: the question names the asker, the bar starts at
// 40 % and fills over the 6 s left, and the popup stays open until an answer or the timeout.
TEST_F(TeenpattiSideShowTest, TheAskedUserAnswersInThePopupWhoseBarStartsAtTheTimeGone) {
    sideShow().sideShowRequestAnimation(seat(3), seat(2), false, {});
    EXPECT_FLOAT_EQ(scaleX("Frame0"), 1);
    run(flight(3, 2) - 0.05f);
    EXPECT_GT(scaleX("Frame0"), 1.08f) << "grows towards the user";
    sideShow().showSideShowLayout("Ravi", 4000);
    engine.step(1.0f / 60);
    ASSERT_TRUE(shown("SideShowPopup"));
    EXPECT_EQ(part("SideShowPopup/Question")->getComponent<engine::Text>()->text(),
              "Accept sideshow request from Ravi?");
    EXPECT_NEAR(scaleX("SideShowPopup/TimeBar/Line"), 0.4f, 0.01f);
    run(3);
    EXPECT_NEAR(scaleX("SideShowPopup/TimeBar/Line"), 0.7f, 0.02f);
    run(4);
    EXPECT_FLOAT_EQ(scaleX("SideShowPopup/TimeBar/Line"), 1);
    EXPECT_TRUE(shown("SideShowPopup")) << "the server's timeout closes it";

    part("SideShowPopup/AcceptButton")->getComponent<engine::Button>()->press();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(shown("SideShowPopup"));
    sideShow().showSideShowLayout("Ravi", 0);
    part("SideShowPopup/RejectButton")->getComponent<engine::Button>()->press();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// The user asks: the frames start large and shrink away; the waiting bar fills over the answer
// time, and after a 3 s pause with 2 s gone it goes on from 50 % over the 5 s left.
TEST_F(TeenpattiSideShowTest, TheAskersWaitingBarCatchesUpAfterAPause) {
    sideShow().sideShowRequestAnimation(seat(2), seat(0), false, {});
    EXPECT_FLOAT_EQ(scaleX("Frame0"), 1.11f);
    run(flight(2, 0) - 0.05f);
    EXPECT_LT(scaleX("Frame0"), 1.02f) << "shrinks away from the user";
    sideShow().showSideshowDisplay();
    EXPECT_FALSE(shown("SideShowPopup"));
    run(2);
    EXPECT_NEAR(scaleX("SideshowDisplay/Line"), 0.2f, 0.01f);
    sideShow().onAppResume(3000);
    engine.step(1.0f / 60);
    EXPECT_NEAR(scaleX("SideshowDisplay/Line"), 0.5f, 0.01f);
    run(2.5f);
    EXPECT_NEAR(scaleX("SideshowDisplay/Line"), 0.75f, 0.02f);
    // A second pause counts from where the bar really is, not from the restart.
    sideShow().onAppResume(1000);
    engine.step(1.0f / 60);
    EXPECT_NEAR(scaleX("SideshowDisplay/Line"), 0.85f, 0.02f);
    // A pause past the answer time leaves the bar as it is.
    sideShow().onAppResume(60000);
    const float before = scaleX("SideshowDisplay/Line");
    engine.step(1.0f / 60);
    EXPECT_NEAR(scaleX("SideshowDisplay/Line"), before, 0.01f);
    sideShow().killSideShowAnim(false);
    EXPECT_FALSE(shown("SideshowDisplay"));
}

// A forced side show shows its own caption and plays its frames exactly twice.
TEST_F(TeenpattiSideShowTest, AForcedSideShowPlaysItsFramesTwice) {
    sideShow().sideShowRequestAnimation(seat(1), seat(3), true, {});
    engine.step(1.0f / 60);
    EXPECT_TRUE(shown("ForceSideShowText"));
    EXPECT_FALSE(shown("SideShowText"));
    const float loop = flight(1, 3) + 4 * SideShowTimes::kFrameStep;
    run(loop * 1.5f);
    EXPECT_TRUE(shown("Frame0") || shown("Frame4")) << "the second round";
    run(loop);
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(shown("Frame" + std::to_string(k))) << k;
    run(loop);
    EXPECT_FALSE(shown("Frame0")) << "no third round";
}

// The answer leaves a stamp beside the opponent's seat that fades away but stays (transparent)
// past the end of the request animation, until the side show's winner is known.
TEST_F(TeenpattiSideShowTest, TheAnswerStampSitsBesideTheOpponentUntilTheWinnerIsKnown) {
    sideShow().sideShowRequestAnimation(seat(1), seat(3), false, {});
    sideShow().killSideShowAnim(false);
    sideShow().showAcceptRejAnimation(false, seat(3));
    engine.step(1.0f / 60);
    ASSERT_TRUE(shown("Rejected"));
    EXPECT_FALSE(shown("Accepted"));
    const engine::Vec2 expected = seat(3)->node()->transformPoint({-70, 5});
    EXPECT_NEAR(part("Rejected")->position().x, expected.x, 0.01f);
    EXPECT_NEAR(part("Rejected")->position().y, expected.y, 0.01f);
    run(0.4f);
    EXPECT_NEAR(part("Rejected")->getComponent<engine::CanvasGroup>()->alpha(), 1, 0.01f);
    run(1.0f);
    EXPECT_NEAR(part("Rejected")->getComponent<engine::CanvasGroup>()->alpha(), 0, 0.01f);
    sideShow().killSideShowAnim(false);
    EXPECT_TRUE(shown("Rejected")) << "the stop leaves the stamp";

    sideShow().showAcceptRejAnimation(true, seat(1));
    EXPECT_FALSE(shown("Rejected"));
    const engine::Vec2 left = seat(1)->node()->transformPoint({70, 5});
    EXPECT_NEAR(part("Accepted")->position().x, left.x, 0.01f);
    sideShow().killSideShowAfterAnim();
    EXPECT_FALSE(shown("Accepted"));
}

}  // namespace
}  // namespace teenpatti
