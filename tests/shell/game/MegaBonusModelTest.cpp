/*
 * Checks the rules of the mega bonus challenge as plain functions: its state, games left, time
 * left, popup bookkeeping, close codes and texts. No scene is needed, because the challenge, the
 * present time and the popup keys are all passed in. Server values arrive unchecked, so several
 * tests feed in counts and times that make no sense. Times are whole milliseconds, and a deadline
 * is a point on the clock, not a duration.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "shell/game/MegaBonusModel.h"

namespace shell {
namespace {

// The fixed values come back in the text test, where game 2, boot 500, the target and bonus 25000
// make up the challenge text. Mind the order of the arguments: games played first, then the
// target.
MegaBonusChallenge challenge(int32_t played, int32_t target, int64_t deadline) {
    MegaBonusChallenge c;
    c.gid = 2;
    c.bootAmount = 500;
    c.targetedGCount = target;
    c.currentGCount = played;
    c.deadline = deadline;
    c.bonusAmount = 25000;
    c.gameType = "Points Rummy";
    return c;
}

TEST(MegaBonusModel, ChallengeStates) {
    constexpr int64_t now = 1'000'000;
    struct Case {
        const char* name;
        int32_t played, target;
        int64_t deadline;
        bool collected;
        MegaBonusState expected;
    };
    // The rows fix which rule wins. Collected beats done, and a reached target beats the deadline,
    // so 5 of 5 is Done even 1 ms late. Only an unfinished challenge expires, and it does so at
    // the deadline itself, not one millisecond after.
    const Case cases[] = {
        {"not started", 0, 5, now + 60000, false, MegaBonusState::NotStarted},
        {"running", 3, 5, now + 60000, false, MegaBonusState::Running},
        {"done in time", 5, 5, now + 60000, false, MegaBonusState::Done},
        {"done after the deadline is still collectable", 5, 5, now - 1, false, MegaBonusState::Done},
        {"collected", 5, 5, now + 60000, true, MegaBonusState::Collected},
        {"expired at the deadline", 3, 5, now, false, MegaBonusState::Expired},
        {"expired before starting", 0, 5, now - 5000, false, MegaBonusState::Expired},
        {"server overcounts", 9, 5, now + 60000, false, MegaBonusState::Done},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MegaBonusModel::state(challenge(c.played, c.target, c.deadline), now, c.collected),
                  c.expected)
            << c.name;
}

TEST(MegaBonusModel, GamesLeftStaysInRangeWhateverTheServerSends) {
    // The result is held between 0 and the target: 7 of 5 leaves 0 and -4 of 5 leaves 5, not 9. A
    // negative target leaves nothing to play.
    EXPECT_EQ(MegaBonusModel::gamesLeft(challenge(3, 5, 0)), 2);
    EXPECT_EQ(MegaBonusModel::gamesLeft(challenge(7, 5, 0)), 0);
    EXPECT_EQ(MegaBonusModel::gamesLeft(challenge(-4, 5, 0)), 5);
    EXPECT_EQ(MegaBonusModel::gamesLeft(challenge(0, -3, 0)), 0);
    // Plain 32-bit subtraction would overflow here, which is undefined for signed numbers. The
    // expected result treats the negative count as zero games played.
    EXPECT_EQ(MegaBonusModel::gamesLeft(challenge(INT32_MIN, INT32_MAX, 0)), INT32_MAX);
}

TEST(MegaBonusModel, DeadlineIsAbsoluteOnTheOneClock) {
    engine::ManualClock clock;
    const int64_t received = MegaBonusModel::now(clock);
    EXPECT_EQ(received, clock.localMillisSince0001());
    // The duration from the server is added to the time of receipt once; from then on only the
    // deadline is compared with the clock.
    MegaBonusChallenge c = challenge(0, 5, MegaBonusModel::absoluteDeadline(3600000, received));
    EXPECT_EQ(c.deadline, received + 3600000);
    clock.advance(600.5);
    // 600.5 seconds are 600,500 ms, so 2,999,500 ms remain.
    EXPECT_EQ(MegaBonusModel::remainingMillis(c, MegaBonusModel::now(clock)), 3600000 - 600500);
    EXPECT_FALSE(MegaBonusModel::expired(c, MegaBonusModel::now(clock)));
    // Now 3,600.5 seconds have passed, half a second beyond the hour.
    clock.advance(3000);
    EXPECT_TRUE(MegaBonusModel::expired(c, MegaBonusModel::now(clock)));
}

TEST(MegaBonusModel, ResumeSubtractsWholeElapsedSecondsAndTheTimeAway) {
    // A 90 s countdown that ran 10.9 s on the manual clock, then 20 s in the background.
    engine::ManualClock clock;
    const double started = clock.monotonicSeconds();
    clock.advance(10.9);
    const double elapsed = clock.monotonicSeconds() - started;
    // The 10.9 seconds count as 10 whole ones, while the time away is taken in full: 90,000 -
    // 10,000 - 20,000 = 60,000 ms.
    EXPECT_EQ(MegaBonusModel::resumedMillis(90000, elapsed, 20000), 90000 - 10000 - 20000);
    // 80 + 20 seconds exceed the 90 available, so the result stops at 0. In the next line a
    // negative time away must not add time to the countdown.
    EXPECT_EQ(MegaBonusModel::resumedMillis(90000, 80.0, 20000), 0);
    EXPECT_EQ(MegaBonusModel::resumedMillis(90000, 0.0, -500), 90000);
}

TEST(MegaBonusModel, PopupKeysFollowTheNewReminderAndExpiryPopups) {
    MegaBonusChallenge c = challenge(0, 5, 0);
    // Starts with the new popup not shown but the other two marked, so that the resets made by
    // markNewShown() become visible.
    MegaBonusPopupKeys keys{false, true, true};
    EXPECT_FALSE(MegaBonusModel::newPopupDue(c, keys));
    c.isNew = true;
    EXPECT_TRUE(MegaBonusModel::newPopupDue(c, keys));
    MegaBonusModel::markNewShown(keys);
    EXPECT_TRUE(keys.newInfoShown);
    EXPECT_FALSE(keys.intermediateShown);
    EXPECT_FALSE(keys.expiryShown);
    EXPECT_FALSE(MegaBonusModel::newPopupDue(c, keys)) << "shown once";
    MegaBonusModel::markReminderShown(keys);
    EXPECT_TRUE(keys.intermediateShown);
    // Marking the expiry popup also clears newInfoShown, which allows the next new challenge to be
    // announced.
    MegaBonusModel::markExpiryShown(keys);
    EXPECT_FALSE(keys.newInfoShown);
    EXPECT_TRUE(keys.expiryShown);
}

TEST(MegaBonusModel, CloseCodesMapFromTheFrameworkAndUnknownOnesAreNone) {
    EXPECT_EQ(MegaBonusModel::closeCodeOf(0), MegaBonusCloseCode::CloseButton);
    EXPECT_EQ(MegaBonusModel::closeCodeOf(1), MegaBonusCloseCode::OutsidePress);
    EXPECT_EQ(MegaBonusModel::closeCodeOf(2), MegaBonusCloseCode::BackKey);
    EXPECT_EQ(MegaBonusModel::closeCodeOf(3), MegaBonusCloseCode::Timeout);
    EXPECT_EQ(MegaBonusModel::closeCodeOf(4), MegaBonusCloseCode::Other);
    // The enum has its own numbering: framework code 0 becomes 2 and code 3 becomes 1. A plain
    // cast from the framework's code would give the wrong reason.
    EXPECT_EQ(static_cast<int>(*MegaBonusModel::closeCodeOf(0)), 2);
    EXPECT_EQ(static_cast<int>(*MegaBonusModel::closeCodeOf(3)), 1);
    // Codes outside 0 to 4 give an empty optional, so callers must test the result before using
    // it.
    EXPECT_FALSE(MegaBonusModel::closeCodeOf(5));
    EXPECT_FALSE(MegaBonusModel::closeCodeOf(-1));
}

TEST(MegaBonusModel, Texts) {
    // 4 of 5 played leaves one game, which needs the singular; 3 of 5 below leaves two.
    MegaBonusChallenge c = challenge(4, 5, 0);
    // The figures in yellow runs, the boot's "or" in white.
    EXPECT_EQ(MegaBonusModel::gamesText(c, false), "Complete <color=yellow>1 game</color>");
    EXPECT_EQ(MegaBonusModel::tagGamesWord(c), "Game");
    c.currentGCount = 3;
    EXPECT_EQ(MegaBonusModel::gamesText(c, false), "Complete <color=yellow>2 games</color>");
    EXPECT_EQ(MegaBonusModel::tagGamesWord(c), "Games");
    // With the flag set, the text names the 3 games played, not the 2 that are left.
    EXPECT_EQ(MegaBonusModel::gamesText(c, true),
              "You've completed only <color=yellow>3</color> out of <color=yellow>5 games</color>");
    EXPECT_EQ(MegaBonusModel::gameText(c), "in <color=yellow>" + c.gameType + "</color>");
    // The space in "Points Rummy" is turned into a z, and underscores separate the fields: game,
    // type, boot, target, bonus.
    EXPECT_EQ(MegaBonusModel::challengeText(c), "2_PointszRummy_500_5_25000");
    EXPECT_EQ(MegaBonusModel::bootText(c), "500 <color=white>or</color> <color=yellow>Higher</color>");
    // A boot of 0 gives no text at all, not "0 or Higher".
    c.bootAmount = 0;
    EXPECT_FALSE(MegaBonusModel::bootText(c));
    // Digits are grouped the Indian way, three and then in pairs. From a crore (10,000,000) on,
    // the short form is used: 12,000,000 is 1.2Cr.
    EXPECT_EQ(MegaBonusModel::amount(9999999), "99,99,999");
    EXPECT_EQ(MegaBonusModel::amount(12000000), "1.2Cr");
    EXPECT_EQ(MegaBonusModel::title(3), "Poker Mega Bonus");
    // A game id without a name of its own falls back to the plain title.
    EXPECT_EQ(MegaBonusModel::title(7), "Mega Bonus");
    EXPECT_EQ(MegaBonusModel::gameName(1), "Teenpatti");
    EXPECT_EQ(MegaBonusModel::gameName(0), "Mega Bonus");
}

TEST(MegaBonusModel, PlayNowOnlyInTheMainLobbyOrTheBonusGamesLobby) {
    // With bonus game 2, scenes 3 and 6 qualify; another game's lobby and a table do not.
    EXPECT_TRUE(MegaBonusModel::isPlayNow(3, 2));
    EXPECT_TRUE(MegaBonusModel::isPlayNow(6, 2));
    EXPECT_FALSE(MegaBonusModel::isPlayNow(4, 2));
    EXPECT_FALSE(MegaBonusModel::isPlayNow(7, 2));
    EXPECT_EQ(MegaBonusModel::location(3), "0");
    EXPECT_EQ(MegaBonusModel::location(8), "1");
    EXPECT_EQ(MegaBonusModel::location(9), "2");
}

}  // namespace
}  // namespace shell
