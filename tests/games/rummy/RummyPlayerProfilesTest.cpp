/*
 * Seats players at a small table built in code and checks what each chair shows: name, state,
 * banner, marks, stake, chat line and picture. The tests call the profiles object, step the engine
 * to a chosen moment, and read nodes by their path or values from the chair's own view. Many
 * effects are timed, so the waits add up to one timeline, and several tests start a second effect
 * while the first is running. Table type, order of play and a few flags come from shared data and
 * have to be in place before the call that reads them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/views/RummyHandCards.h"
#include "games/rummy/views/RummyPlayerProfiles.h"
#include "games/rummy/views/RummyPlayerView.h"
#include "games/rummy/views/RummySingleChipStack.h"
#include "games/rummy/views/RummyTableChips.h"
#include "shell/controller/ControllerServices.h"
#include "shell/media/ImageDownloader.h"
#include "shell/state/NameConstants.h"
#include "shell/util/CommonData.h"
#include "shell/util/LocalStorageUtility.h"
#include "table/players/PlayerImageData.h"
#include "table/widgets/CardView.h"
#include "table/widgets/RayEffect.h"
#include "tests/engine/TempDir.h"
#include "tests/games/rummy/RummyFixture.h"
#include "tests/support/HttpFakeClient.h"

namespace rummy {
namespace {

class PlayerProfiles : public RummyFixture {
  protected:
    void SetUp() override {
        RummyFixture::SetUp();
        // Decides whether a loser is greyed and lives in a singleton, so it is put back both
        // before and after each test.
        RummyGameData::Instance().everyOneDeclaring = false;
        seats = &RummyPlayerProfiles::create(engine.createRoot("Table"));
        // One frame, so that the new nodes have been through an update before a test looks at
        // them.
        engine.step(1.0f / 60);
    }
    void TearDown() override {
        RummyGameData::Instance().everyOneDeclaring = false;
        RummyFixture::TearDown();
    }

    // Seats a player without the joining animation, so the chair can be checked at once. Tests
    // about the animation call setPlayer themselves.
    void sit(int chair, int64_t id, const std::string& name) {
        RummyMessage::Player player;
        player.userID = id;
        player.loginID = name;
        seats->setPlayer(chair, player, 500, false);
    }
    // Looks at the whole chain of parents: a part that is switched on inside a hidden chair still
    // counts as hidden. A missing node gives false as well.
    bool shown(int chair, const std::string& part = "") const {
        const engine::Node* node = engine.find("Table/PlayerProfiles/RummyPlayerView" +
                                               std::to_string(chair) + (part.empty() ? "" : "/" + part));
        return node && node->activeInHierarchy();
    }
    // Returns null when the chair lacks the part, which the hint test uses.
    engine::Node* part(int chair, const std::string& name) const {
        return engine.find("Table/PlayerProfiles/RummyPlayerView" + std::to_string(chair) + "/" + name);
    }
    void run(double seconds) {
        // The small margin absorbs the rounding of the added sixtieths. Without it, a wait of 0.2
        // s could take 13 frames instead of 12, and the tight time windows below would shift.
        for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60)
            engine.step(1.0f / 60);
    }
    float scale(int chair) const { return seats->view(chair)->node().localScale().x; }
    // A missing node gives the same empty text as a cleared one.
    std::string text(int chair, const std::string& part) const {
        const engine::Node* node =
            engine.find("Table/PlayerProfiles/RummyPlayerView" + std::to_string(chair) + "/" + part);
        return node ? node->getComponent<engine::Text>()->text() : "";
    }

    engine::ManualClock clock;
    engine::Engine engine{clock};
    RummyPlayerProfiles* seats = nullptr;
};

TEST_F(PlayerProfiles, ChairsShowTheirPlayersAndEmptyChairsStayHidden) {
    for (int chair = 0; chair < RummyPlayerProfiles::kChairs; ++chair)
        EXPECT_FALSE(shown(chair)) << chair;
    sit(0, 77, "Guest");
    sit(2, 11, "Priyanka");
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(text(0, "Name"), "Guest");
    EXPECT_EQ(text(2, "Name"), "Priyan") << "six characters at most";
    // Sitting down makes an observer; only a role turns the chair into a playing one.
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::OBSERVER);
    seats->setRole(2, RummySeatsView::Role::Playing);
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::PLAYING);
    EXPECT_FALSE(shown(1));
    const engine::Vec3 p = engine.find("Table/PlayerProfiles/RummyPlayerView2")->localPosition();
    EXPECT_EQ(p.xy(), RummyPlayerProfiles::PLAYER_POSITION[2]);

    seats->clearPlayer(2, false);
    EXPECT_FALSE(shown(2));
    // Clearing resets the state and the name too, not just the visibility, so nothing of the last
    // player shows when the chair is used again.
    EXPECT_EQ(seats->view(2)->playerState(), RummyPlayerView::SEAT_OPEN);
    EXPECT_EQ(text(2, "Name"), "");
}

TEST_F(PlayerProfiles, AChairFadesInFromSmallWhenAPlayerSitsAndShrinksAwayWhenThePlayerGoes) {
    RummyMessage::Player asha;
    asha.userID = 11;
    asha.loginID = "Asha";
    seats->setPlayer(1, asha, 500, true);
    RummyPlayerView& view = *seats->view(1);
    EXPECT_TRUE(shown(1));
    EXPECT_FLOAT_EQ(view.alpha(), 0);
    EXPECT_FLOAT_EQ(scale(1), RummyPlayerView::JOIN_START_SCALE);
    // Waits up to here total 0.2 s, half way through the fade. At 0.41 s the fade is done while
    // the scale is still above its final size, and at 0.81 s both have settled.
    run(0.2);
    EXPECT_GT(view.alpha(), 0.2f);
    EXPECT_LT(view.alpha(), 0.95f);
    run(0.21);
    EXPECT_FLOAT_EQ(view.alpha(), 1);
    EXPECT_GT(scale(1), 1.05f) << "it overshoots before it settles";
    run(0.4);
    EXPECT_FLOAT_EQ(scale(1), 1);

    // Going: the record is dropped at once, the chair shrinks and then hides.
    seats->clearPlayer(1, true);
    EXPECT_FALSE(view.occupied());
    EXPECT_EQ(view.playerState(), RummyPlayerView::SEAT_OPEN);
    EXPECT_TRUE(shown(1));
    // A quarter second in, the chair is between 0.3 and 0.8 of its size. By 0.55 s it is hidden,
    // and its scale is back at 1 so that a later player without animation does not sit down tiny.
    run(0.25);
    EXPECT_LT(scale(1), 0.8f);
    EXPECT_GT(scale(1), 0.3f);
    run(0.3);
    EXPECT_FALSE(shown(1));
    EXPECT_FLOAT_EQ(scale(1), 1);

    // Someone sits down while the last one's chair is still shrinking: the new player stays.
    seats->setPlayer(2, asha, 500, false);
    seats->clearPlayer(2, true);
    run(0.2);
    RummyMessage::Player ravi;
    ravi.userID = 22;
    ravi.loginID = "Ravi";
    seats->setPlayer(2, ravi, 500, true);
    // Long enough for the old shrink to have ended. If it were still allowed to finish, it would
    // hide the chair with the new player in it.
    run(1.0);
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(text(2, "Name"), "Ravi");
    EXPECT_FLOAT_EQ(scale(2), 1);
    EXPECT_FLOAT_EQ(seats->view(2)->alpha(), 1);
}

// The table sends a leaver's chips to the pot before it clears the chair; the chair itself
// leaves them alone, or the pot would count them twice.
TEST_F(PlayerProfiles, ALeaversChairEmptiesAtOnceAndLeavesTheTableChipsToTheTable) {
    RummyTableChips& chips = RummyTableChips::create(engine.createRoot("Chips"));
    seats->setTableChips(chips);
    engine.step(1.0f / 60);
    sit(1, 11, "Asha");
    sit(2, 22, "Ravi");
    seats->setRole(1, RummySeatsView::Role::Playing);
    seats->setRole(2, RummySeatsView::Role::Playing);
    // Puts chips in front of chair 1, so that there is something the leaving chair could wrongly
    // send to the pot.
    chips.createChip(20, 400, 1, false, nullptr);
    seats->clearPlayer(1, true);
    EXPECT_FALSE(seats->view(1)->occupied());
    // Well past the half second or so of shrinking, so a late chip movement would have arrived as
    // well.
    run(3);
    EXPECT_FALSE(shown(1)) << "shrunk away";
    EXPECT_EQ(chips.dealerStack()->currChipCount(), 0) << "nothing reached the pot from the chair";
}

TEST_F(PlayerProfiles, AWinnersStarsShineThenTheRayTurnsAndTheSparklesPlayUntilTheyStop) {
    struct Case {
        int chair;
        const char* trigger;
    };
    // Chair 0 belongs to the player and uses a different trigger from the others; chair 3 stands
    // for those.
    for (const Case c : {Case{0, "Mine"}, Case{3, "Opponent"}}) {
        SCOPED_TRACE(c.chair);
        sit(c.chair, 11 + c.chair, "Asha");
        seats->showWinner(c.chair, false);
        engine::Node* stars = part(c.chair, "starAnimation");
        engine::Node* ray = part(c.chair, "rayeffect");
        engine::Node* sparkles = part(c.chair, "particleAnimation");
        ASSERT_TRUE(stars && ray && sparkles);
        EXPECT_EQ(text(c.chair, "bannerGroup/playerBannerText"), "WON");
        EXPECT_TRUE(stars->activeSelf());
        const auto& calls = stars->getComponent<engine::Animator>()->calls();
        // An assertion, because reading the last call of an empty list would be undefined.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().name, c.trigger);
        EXPECT_FALSE(ray->activeSelf());
        // The waits add up from the start of the win: the ray is on by 0.85 s and has turned past
        // 90 degrees by 1.35 s, the stars are still there at 4.15 s, and everything is off by 4.35
        // s.
        run(0.85);
        EXPECT_TRUE(ray->activeSelf()) << "the ray comes with the shine";
        run(0.5);
        EXPECT_LT(ray->getComponent<table::RayEffect>()->angle(), -90) << "the ray turns";
        EXPECT_TRUE(sparkles->getComponent<engine::ParticleEffect>()->isPlaying());
        run(2.8);
        EXPECT_TRUE(stars->activeSelf());
        run(0.2);
        EXPECT_FALSE(stars->activeSelf());
        EXPECT_FALSE(ray->activeSelf());
        EXPECT_FALSE(sparkles->activeSelf());
        EXPECT_FALSE(sparkles->getComponent<engine::ParticleEffect>()->isPlaying());
        seats->resetAll();
    }

    // A win started again is not cut short by the stop the first one had pending.
    seats->showWinner(3, false);
    run(3.5);
    // Restarted at 3.5 s. The check comes 5 s after the first start, when that win would have
    // ended, but only 1.5 s after the second, so the stars must still be there.
    seats->view(3)->startWinAnimation();
    run(1.5);
    EXPECT_TRUE(shown(3, "starAnimation"));
    // A new game clears a win under way; after a reconnection only the banner shows.
    seats->resetAll();
    EXPECT_FALSE(shown(3, "starAnimation"));
    EXPECT_FALSE(shown(3, "bannerGroup"));
    // The flag marks a win that is told again and not happening now, so the banner appears without
    // the animation.
    seats->showWinner(3, true);
    EXPECT_TRUE(shown(3, "bannerGroup"));
    EXPECT_FALSE(shown(3, "starAnimation"));
}

TEST_F(PlayerProfiles, DealsTableWinnerAndRunnerUpMarksShowUntilTheResults) {
    sit(1, 11, "Asha");
    sit(2, 22, "Ravi");
    seats->showTournamentWinner(1, true);
    seats->showTournamentWinner(2, false);
    struct Case {
        int chair;
        const char* mark;
        bool shown;
    };
    // Each chair is asked for both marks, because showing the right one is not enough if the other
    // shows too.
    for (const Case c : {Case{1, "DR_WinnerWinAnim", true}, Case{1, "DR_RunnerWinAnim", false},
                         Case{2, "DR_WinnerWinAnim", false}, Case{2, "DR_RunnerWinAnim", true}})
        EXPECT_EQ(shown(c.chair, c.mark), c.shown) << c.chair << " " << c.mark;
    seats->stopDealsWinAnim();
    for (int chair : {1, 2})
        for (const char* mark : {"DR_WinnerWinAnim", "DR_RunnerWinAnim"})
            EXPECT_FALSE(shown(chair, mark)) << chair << " " << mark;
}

TEST_F(PlayerProfiles, ABannerSlidesUpTheVeilFadesInAndTheDealerMarkDropsIn) {
    sit(1, 11, "Asha");
    seats->showDropped(1, 20, 0, false);
    engine::Node* banner = part(1, "bannerGroup");
    engine::CanvasGroup* veil = part(1, "dropState")->getComponent<engine::CanvasGroup>();
    // The starting values are checked before any frame has run: the call itself has to put banner
    // and veil in place, or they would flash at their final position first.
    EXPECT_FLOAT_EQ(banner->localPosition().y, RummyPlayerView::BANNER_OUT_POS);
    EXPECT_FLOAT_EQ(veil->alpha(), 0);
    run(0.55);
    EXPECT_FLOAT_EQ(banner->localPosition().y, 0);
    EXPECT_FLOAT_EQ(veil->alpha(), 1);

    seats->showDealer(1, true);
    engine::Node* dealer = part(1, "dealerIcon");
    // The mark starts at five times its size and fully clear. At 0.45 s it is opaque but still
    // bouncing, and at 0.65 s it rests at size 1.
    EXPECT_FLOAT_EQ(dealer->localScale().x, 5);
    EXPECT_FLOAT_EQ(dealer->getComponent<engine::CanvasGroup>()->alpha(), 0);
    run(0.45);
    EXPECT_FLOAT_EQ(dealer->getComponent<engine::CanvasGroup>()->alpha(), 1);
    EXPECT_GT(dealer->localScale().x, 1.1f) << "it bounces";
    run(0.2);
    EXPECT_FLOAT_EQ(dealer->localScale().x, 1);
}

TEST_F(PlayerProfiles, ABetRummyRaiseFliesACopyOfTheStakeToThePotUnderTheBlinkingArrow) {
    const int32_t bet = static_cast<int32_t>(RummyGameData::RummyGameTableType::EXTREME_STAKES_TABLE);
    // The stored table type is what makes this bet rummy. It is written before the player sits,
    // and the assertion confirms it, since the stake effects below rely on it.
    shell::LocalStorageUtility::storeLocally(shell::NameConstants::TABLE_TYPE, bet);
    ASSERT_TRUE(RummyGameData::isBetsRummy());
    sit(2, 11, "Asha");
    RummyPlayerView& view = *seats->view(2);
    seats->showStake(2, 500, true);
    engine::Node* arrow = part(2, "betArrow");
    engine::Node* flying = part(2, "dynamicBet");
    engine::Image* arrowImage = arrow->getComponent<engine::Image>();
    EXPECT_EQ(text(2, "staticBet/staticBetAmount"), "500");
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FLOAT_EQ(arrowImage->color().a, 1);
    EXPECT_FLOAT_EQ(arrow->localScale().x, RummyPlayerView::ARROW_RAISE_SCALE);
    EXPECT_FALSE(flying->activeSelf());
    // The arrow's frames take turns every quarter second, round and round.
    std::vector<std::size_t> frames;
    // Samples 0.3 s apart each fall into the next picture: 0.3 s shows 0, 1.2 s shows 3, and 1.5 s
    // is back at 0, as there are four.
    for (int i = 0; i < 6; ++i) {
        run(0.3);
        frames.push_back(view.arrowFrame());
    }
    EXPECT_EQ(frames, (std::vector<std::size_t>{0, 1, 2, 3, 0, 1}));
    run(0.1);  // 1.9 s
    ASSERT_TRUE(flying->activeSelf());
    EXPECT_EQ(text(2, "dynamicBet/dynamicBetAmount"), "500");
    // The copy starts exactly on the resting bubble, so it seems to lift off from there.
    EXPECT_EQ(flying->localPosition().xy(), part(2, "staticBet")->localPosition().xy());
    run(1.25);  // 3.15 s: nearly at the pot, fading
    const engine::Vec2 pot = RummyGameData::Instance().BETS_RUMMY_CHIP_POS;
    const engine::Vec2 chair = RummyPlayerProfiles::PLAYER_POSITION[2];
    // The copy is a child of the chair, so its position is relative to the chair; the pot's place
    // on the table has to be reduced by that of the chair before the two compare.
    EXPECT_NEAR(flying->localPosition().x, pot.x - chair.x, 20);
    EXPECT_LT(flying->getComponent<engine::CanvasGroup>()->alpha(), 0.9f);
    run(0.1);
    EXPECT_FALSE(flying->activeSelf());
    run(0.35);
    // At 3.6 s from the raise the arrow has settled: dimmed, normal size, first picture.
    EXPECT_FLOAT_EQ(arrowImage->color().a, RummyPlayerView::ARROW_FINAL_ALPHA);
    EXPECT_FLOAT_EQ(arrow->localScale().x, 1);
    EXPECT_FALSE(view.arrowAnimating());
    EXPECT_EQ(view.arrowFrame(), 0u);

    // A second raise before the first has settled starts over: the first's ending does not
    // calm the arrow of the second.
    seats->showStake(2, 1000, true);
    run(2.5);
    seats->showStake(2, 2000, true);
    // Now 3.5 s after the first raise, close to its end, but only 1 s after the second. An ending
    // left over from the first would dim the arrow here.
    run(1.0);
    EXPECT_FLOAT_EQ(arrowImage->color().a, 1);
    EXPECT_TRUE(view.arrowAnimating());
    // A stake told again is shown at once; none hides bubbles and arrow.
    seats->showStake(2, 2500, false);
    EXPECT_EQ(text(2, "staticBet/staticBetAmount"), "2,500");
    seats->showStake(2, 0, false);
    for (const char* p : {"staticBet", "dynamicBet", "betArrow"})
        EXPECT_FALSE(shown(2, p)) << p;

    // A declaration clears the dealer marks and the stake bubbles with them; a new dealer's
    // mark leaves the bubbles.
    seats->showStake(2, 500, false);
    seats->showDealer(2, false);
    EXPECT_TRUE(shown(2, "staticBet"));
    seats->clearDealer();
    EXPECT_FALSE(shown(2, "staticBet"));
    EXPECT_FALSE(shown(2, "dealerIcon"));
}

TEST_F(PlayerProfiles, TheDeclarationHintShowsOnlyBesideThePlayersOwnChair) {
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    EXPECT_EQ(part(1, "nujSpeachBubble"), nullptr) << "only the player's chair has one";
    const struct {
        bool firstDeclarer;
        std::string text;
    } cases[] = {{true, RummyPlayerView::FIRST_DECLARER_HINT}, {false, RummyPlayerView::LOW_SCORE_HINT}};
    for (const auto& c : cases) {
        // The text is chosen from this flag when the bubble is shown, so it has to be set first.
        RummyGameUtils::Instance().iAmFirstDeclarer = c.firstDeclarer;
        seats->showHintBubble(true);
        EXPECT_TRUE(shown(0, "nujSpeachBubble"));
        EXPECT_EQ(text(0, "nujSpeachBubble/txtNujMessage"), c.text);
        seats->showHintBubble(false);
        EXPECT_FALSE(shown(0, "nujSpeachBubble"));
    }
    // The last round leaves the shared flag at false; it is set to true again for the tests that
    // follow.
    RummyGameUtils::Instance().iAmFirstDeclarer = true;
}

TEST_F(PlayerProfiles, AResultBannerStaysUntilTheChairsAreReset) {
    sit(1, 11, "Asha");
    seats->showDropped(1, 20, 0, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_TRUE(shown(1, "dropState"));
    // The game's results call the dropped player lost; the drop stays.
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "DROP 20");
    EXPECT_EQ(seats->view(1)->playerState(), RummyPlayerView::DROPPED);

    seats->resetAll();
    EXPECT_FALSE(shown(1, "bannerGroup"));
    EXPECT_FALSE(shown(1, "dropState"));
    seats->showState(1, 80, 0, 0, false, false);
    EXPECT_EQ(text(1, "bannerGroup/playerBannerText"), "LOST 80");
    EXPECT_TRUE(shown(1, "dropState"));

    // A winner is not greyed; while everyone declares, neither is a loser.
    sit(2, 22, "Ravi");
    seats->showWinner(2, false);
    EXPECT_EQ(text(2, "bannerGroup/playerBannerText"), "WON");
    EXPECT_FALSE(shown(2, "dropState"));
    sit(3, 33, "Mina");
    // Set before the state is shown. The chair then gets its "LOST 12" banner but no grey veil.
    RummyGameData::Instance().everyOneDeclaring = true;
    seats->showState(3, 12, 0, 0, false, false);
    EXPECT_EQ(text(3, "bannerGroup/playerBannerText"), "LOST 12");
    EXPECT_FALSE(shown(3, "dropState"));
}

TEST_F(PlayerProfiles, OneTurnRingAndOneDealerMarkAtATime) {
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    // Starting the ring of one chair ends that of another, and the dealer mark moves in the same
    // way, so callers need not stop the old one.
    seats->startTurnRing(1, 20, 30);
    EXPECT_TRUE(shown(1, "TurnTimer/ColorFill"));
    seats->startTurnRing(0, 30, 30);
    EXPECT_TRUE(shown(0, "TurnTimer/ColorFill"));
    EXPECT_FALSE(shown(1, "TurnTimer/ColorFill"));
    seats->stopAllTurnRings();
    EXPECT_FALSE(shown(0, "TurnTimer/ColorFill"));

    seats->showDealer(1, false);
    seats->showDealer(0, false);
    EXPECT_TRUE(shown(0, "dealerIcon"));
    EXPECT_FALSE(shown(1, "dealerIcon"));
    // Takes no chair number, as the hand score belongs to chair 0.
    seats->setMyScore(42);
    EXPECT_EQ(text(0, "handScore"), "42");
}

TEST_F(PlayerProfiles, AChatLineShowsAsPlainTextForFiveSecondsFromTheLatestAndABlankOneHides) {
    sit(1, 11, "Asha");
    auto stepSeconds = [&](double seconds) {
        // Tenths of a second are fine enough here, as the checks keep clear of the five-second
        // limit.
        for (double t = 0; t < seconds; t += 0.1)
            engine.step(0.1f);
    };
    EXPECT_FALSE(seats->showChatText(99, "nobody")) << "no chair shows that player";
    // Id 0 must not match a chair without a player, or a line from nobody would open a bubble
    // there.
    EXPECT_FALSE(seats->showChatText(0, "empty chair"));
    ASSERT_TRUE(seats->showChatText(11, "<b>hi</b>"));
    // The tags stay visible as typed, so a player cannot style the text.
    EXPECT_EQ(text(1, "ChatBubble"), "<b>hi</b>");
    stepSeconds(3);
    seats->showChatText(11, "again");
    // Seven seconds after the first line but four after the second, so the bubble is still up; 1.2
    // s later the second line has passed its five seconds. A bubble that kept the first line's
    // timer would be gone by now.
    stepSeconds(4);
    EXPECT_TRUE(shown(1, "ChatBubble")) << "five seconds from the second line";
    stepSeconds(1.2);
    EXPECT_FALSE(shown(1, "ChatBubble"));
    seats->showChatText(11, "back");
    seats->showChatText(11, "  ");
    EXPECT_FALSE(shown(1, "ChatBubble"));
}

TEST_F(PlayerProfiles, KnockOutChairsOutOfTheGameAreDimmedAndBetRummyChairsShowTheirStake) {
    using LS = shell::LocalStorageUtility;
    const int32_t knockOut = static_cast<int32_t>(RummyGameData::RummyGameTableType::KNOCK_OUT_RUMMY);
    LS::storeLocally(shell::NameConstants::TABLE_TYPE, knockOut);
    RummyMessage::PlayerSeq order;
    // Only player 11 is in the order of play. It is stored before anyone sits, because the chair
    // decides between playing and knocked out while seating: 11 stays bright, 77 is dimmed.
    order.playerIdList = std::vector<int64_t>{11};
    shell::GameData::instance().setSocketMessage(order);
    sit(0, 77, "Guest");
    sit(1, 11, "Asha");
    EXPECT_EQ(seats->view(1)->playerState(), RummyPlayerView::PLAYING) << "in the order of play";
    EXPECT_FLOAT_EQ(seats->view(1)->alpha(), 1);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), RummyPlayerView::OBSERVER_ALPHA) << "knocked out";
    seats->setRole(0, RummySeatsView::Role::Playing);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), 1);

    // Elsewhere nobody is dimmed; bet rummy shows the stakes.
    const int32_t bet = static_cast<int32_t>(RummyGameData::RummyGameTableType::EXTREME_STAKES_TABLE);
    LS::storeLocally(shell::NameConstants::TABLE_TYPE, bet);
    // The same role that would dim the chair in a knock-out game leaves it at full strength here,
    // since the dimming depends on the table type as well.
    seats->setRole(0, RummySeatsView::Role::Observer);
    EXPECT_FLOAT_EQ(seats->view(0)->alpha(), 1);
    ASSERT_TRUE(RummyGameData::isBetsRummy());
    seats->showStake(1, 2500, false);
    EXPECT_TRUE(shown(1, "staticBet"));
    EXPECT_EQ(text(1, "staticBet/staticBetAmount"), "2,500");
    seats->showStake(1, 0, false);
    EXPECT_FALSE(shown(1, "staticBet"));
    EXPECT_EQ(seats->view(1)->playerStake(), 0);
}

TEST_F(PlayerProfiles, PictureAddressesEscapeTheServersNameAndNeverReachTheLog) {
    // A recognisable token makes it easy to search for, both in the picture address and in the log
    // lines.
    table::PlayerImageData::setTokenSource([] { return std::string("SECRET-TOKEN"); });
    std::vector<std::string> logs;
    // The hook writes into a local list, so it has to be removed again before the test ends.
    shell::ControllerServices::instance().writeLog = [&](const std::string& line) { logs.push_back(line); };
    TempDir dir;
    HttpFakeClient http(engine);
    engine.createRoot("Boot").addComponent<shell::ImageDownloader>(http, dir.path());
    engine.step(1.0f / 60);

    RummyMessage::Player named;
    named.userID = 11;
    named.loginID = "Asha";
    named.imageURL = "../x y?z";
    seats->setPlayer(1, named, 500, false);
    const std::string avatar = seats->view(1)->profilePicURL();
    // The name from the server stays one part of the path: the slash becomes %2F, the space %20
    // and the question mark %3F, so it can neither reach another folder nor start a query.
    EXPECT_EQ(avatar, "http://" + shell::CommonData::IMAGE_LOAD_URL + "/images/avatar/..%2Fx%20y%3Fz.png");
    RummyMessage::Player social;
    social.userID = 22;
    social.loginID = "Ravi";
    social.fbuid = 5001;
    seats->setPlayer(2, social, 500, false);
    const std::string socialUrl = seats->view(2)->profilePicURL();
    EXPECT_NE(socialUrl.find("5001/picture"), std::string::npos);
    EXPECT_NE(socialUrl.find("SECRET-TOKEN"), std::string::npos) << "the sign-in's token goes to the host";
    RummyMessage::Player low = social;
    // An id of 1000 does not count as a social one, whereas 5001 did. With the name empty too, no
    // address is left. Only the address is computed here, so no third request is made.
    low.fbuid = 1000;
    low.imageURL = "";
    EXPECT_EQ(RummyPlayerView::pictureAddress(low), "") << "no social id, no name: the placeholder stays";

    // Both downloads fail; the log says so without the token.
    ASSERT_EQ(http.requests().size(), 2u);
    for (const auto& request : http.requests())
        http.complete(request, {404, "", ""});
    // A few frames for the failures to be reported.
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60);
    // Without this, an empty log would let the loop below pass without checking a line.
    ASSERT_FALSE(logs.empty());
    for (const std::string& line : logs)
        EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
    table::PlayerImageData::setTokenSource(nullptr);
    shell::ControllerServices::instance().reset();
}

TEST_F(PlayerProfiles, ALatePictureForAnAddressTheChairNoLongerShowsIsDropped) {
    TempDir dir;
    HttpFakeClient http(engine);
    engine.createRoot("Boot").addComponent<shell::ImageDownloader>(http, dir.path());
    engine.step(1.0f / 60);
    RummyMessage::Player first;
    first.userID = 11;
    first.imageURL = "first";
    seats->setPlayer(1, first, 500, false);
    // The chair changes hands while the first picture is still on its way, so two requests are
    // open for one chair.
    seats->clearPlayer(1, false);
    RummyMessage::Player second;
    second.userID = 12;
    second.imageURL = "second";
    seats->setPlayer(1, second, 500, false);
    ASSERT_EQ(http.requests().size(), 2u);
    // Square pictures of one grey, told apart by their width: 3 for the second player, 2 for the
    // first.
    auto png = [](int size) {
        engine::Texture t{size, size, std::vector<uint8_t>(std::size_t(size * size * 4), 200)};
        auto bytes = engine::ImageCodec::encodePng(t);
        return std::string(bytes->begin(), bytes->end());
    };
    auto width = [&] {
        const engine::Sprite* sprite = seats->view(1)->picture()->sprite();
        return sprite ? sprite->region.width : 0;
    };
    auto runFor = [&](const std::function<bool()>& done) {
        // Sleeps a little real time between frames, so work that does not follow the engine's
        // clock can finish. It gives up after 2000 rounds, which is at least 0.6 s of sleeping.
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    };
    http.complete(http.requests()[1], {200, png(3), ""});
    ASSERT_TRUE(runFor([&] { return width() == 3; }));
    // The first player's picture arrives after the second one's: it is not put up.
    bool delivered = false;
    // Asks for the first address again with a callback of its own, which adds a third request.
    // Once it reports delivery, a width of 3 means that the late picture was turned away and not
    // merely slow.
    shell::ImageDownloader::Instance()->loadImage(
        http.requests()[0]->url(), [&](const engine::Sprite&, const std::string&) { delivered = true; }, "",
        false);
    http.complete(http.requests()[0], {200, png(2), ""});
    http.complete(http.requests()[2], {200, png(2), ""});
    ASSERT_TRUE(runFor([&] { return delivered; }));
    EXPECT_EQ(width(), 3);
}

TEST_F(PlayerProfiles, AnotherPlayersPickFliesToTheChairAndTheDiscardOntoThePile) {
    sit(2, 11, "Asha");
    table::CardView* card = seats->flyingCard();
    ASSERT_TRUE(card);
    // Hides the fixture's run and lacks its rounding margin, so a wait here may last one frame
    // longer.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            engine.step(1.0f / 60);
    };
    const engine::Vec2 chair = RummyPlayerProfiles::PLAYER_POSITION[2];

    seats->pickACard(2, "4c", true);
    EXPECT_TRUE(card->node().activeSelf());
    EXPECT_EQ(card->cardPosition(), RummyGameData::Instance().openDeckPosition);
    EXPECT_TRUE(card->frontShown()) << "a card from the pile shows its face";
    // The flight has ended on the chair by now, yet the card is still visible; it disappears
    // within the next tenth of a second.
    run(0.27);
    EXPECT_EQ(card->cardPosition(), chair);
    run(0.1);
    EXPECT_FALSE(card->node().activeSelf()) << "hidden a moment after it arrives";

    seats->pickACard(2, "", false);
    EXPECT_FALSE(card->frontShown()) << "a card from the closed deck shows its back";
    run(0.5);

    int landed = 0;
    // The same card object now flies the other way, from the chair to the pile, and the callback
    // comes on landing: not by 0.2 s, but once by 0.4 s.
    seats->discardACard(2, "9s", [&] { ++landed; });
    EXPECT_EQ(card->cardPosition(), chair);
    EXPECT_TRUE(card->frontShown());
    run(0.2);
    EXPECT_EQ(landed, 0);
    run(0.2);
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(card->cardPosition().x, RummyHandCards::kPilePosition.x, 0.5f) << "moves end on whole pixels";
    EXPECT_NEAR(card->cardPosition().y, RummyHandCards::kPilePosition.y, 0.5f);
    EXPECT_FALSE(card->node().activeSelf());

    // An empty chair flies nothing, and the pile still takes the card.
    seats->discardACard(4, "9s", [&] { ++landed; });
    EXPECT_EQ(landed, 2);
    seats->pickACard(4, "9s", true);
    EXPECT_FALSE(card->node().activeSelf());
}

}  // namespace
}  // namespace rummy
