/*
 * Checks the jackpot animation's text and picture helpers directly, then plays the widget through
 * one run, its rest and the restart. The winner comes from a message in GameData, and a manual
 * clock lets the seconds pass in fixed frames.
 */
#include "lobby/widgets/NLJackpotAnim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "messages/common/CommonMessage/JackpotWinnerDetails.h"
#include "shell/state/GameData.h"

namespace lobby {
namespace {

TEST(NLJackpotAnimTest, TheAmountIsGroupedBelowAHundredMillionAndThePictureNamedByTheWinner) {
    // Below 100,000,000 the digits are grouped the Indian way, three and then twos; from there the
    // amount is counted in crores of 10,000,000, which gives 10Cr.
    EXPECT_EQ(NLJackpotAnim::amountText(99999999), "9,99,99,999");
    EXPECT_EQ(NLJackpotAnim::amountText(100000000), "10Cr");
    EXPECT_NE(NLJackpotAnim::pictureUrl(true, "lion 1", 42).find("/images/avatar/lion%201.png"),
              std::string::npos);
    EXPECT_EQ(NLJackpotAnim::pictureUrl(true, "na", 42), "") << "a guest without an avatar";
    EXPECT_NE(NLJackpotAnim::pictureUrl(false, "", 42).find("/42/picture"), std::string::npos);
    EXPECT_NE(NLJackpotAnim::pictureUrl(false, "owl", 42).find("/images/avatar/owl.png"), std::string::npos);
}

// Each showing plays the animation with the last winner; a few seconds in it rests, then goes
// on, and every run ends with a rest before it starts again.
TEST(NLJackpotAnimTest, ShowingTheButtonPlaysTheLastWinnerThenRestsAndStartsAgain) {
    auto details = std::make_shared<CommonMessage::JackpotWinnerDetails>();
    details->name = "Ravi";
    details->jackpotAmtWon = 1250000;
    details->isGuest = true;
    shell::GameData::instance().setSocketMessage(details);
    engine::ManualClock clock;
    engine::Engine engine{clock};
    engine::Node& button = engine.createRoot("Button");
    engine::Node& node = button.addChild("JackpotAnim");
    // Hidden before the widget is added, so that its first showing is the setActive(true) below.
    node.setActive(false);
    NLJackpotAnim::create(node);
    auto* animator = node.getComponent<engine::Animator>();
    node.setActive(true);
    auto run = [&](float seconds) {
        // Adding a half rounds to the nearest frame, so a float product just under a whole number
        // loses none.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.step(1.0f / 60);
    };
    run(0.1f);
    EXPECT_EQ(node.find("WinnerName")->getComponent<engine::Text>()->text(), "Ravi WON");
    EXPECT_EQ(node.find("WinAmount")->getComponent<engine::Text>()->text(), "12,50,000");
    EXPECT_EQ(animator->currentState(), NLJackpotAnim::kAnimation);
    // The run ends at 2.5 s and rests for 4 s.
    run(NLJackpotAnim::kAnimationSeconds);
    EXPECT_FALSE(animator->enabled());
    run(NLJackpotAnim::kRestartSeconds);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentState(), NLJackpotAnim::kAnimation);
    // The winner sits in a singleton and would otherwise still be there for later tests.
    shell::GameData::instance().clearAllSocketMessages();
}

}  // namespace
}  // namespace lobby
