/*
 * Tests the rummy table as a whole: server messages and taps go into its seating, turns, stakes
 * and game end, and the checks read what reached the fake views and services. The fixture seats
 * three players and clears the log before each test, so a test sees only its own calls. State is
 * also kept outside the table, in RummyGameData, the stored socket messages and local storage, and
 * the tests set or remove it before the step that depends on it. A second fixture reuses the first
 * for the side features, such as hints, the objective panel and raises.
 */
#include "games/rummy/flow/RummyTable.h"

#include <gtest/gtest.h>

#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyGameEnd.h"
#include "games/rummy/flow/RummyTableSeating.h"
#include "games/rummy/flow/RummyTurnFlow.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Picko.h"
#include "games/rummy/messages/RummyMessage/PingServer.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "games/rummy/messages/RummyMessage/TrnPlayerList.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/XJMainLobbyResponse.h"
#include "shell/util/ConversionUtility.h"
#include "shell/util/LocalStorageUtility.h"
#include "tests/games/rummy/RummyFixture.h"
#include "tests/games/rummy/RummyTableFakes.h"
#include "tests/games/rummy/RummyTableMessages.h"

namespace rummy {
namespace {

using Notif = RummyGameData::GamePlayNotifTypes;
constexpr int64_t kMe = 4321;  // the fixture's player
constexpr int64_t kA = 11, kB = 22;

// The message carries the type as a plain number, so the enum value is converted for it.
int32_t t(Notif type) {
    return static_cast<int32_t>(type);
}

// A table of three: the player in seat 2, A in seat 0, B in seat 4.
class RummyTableTest : public RummyFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, because the lines below write to the game data and the
        // storage.
        RummyFixture::SetUp();
        RummyGameData& data = RummyGameData::Instance();
        // These flags live in one shared instance, so a test that ends in the middle of a
        // declaration could otherwise change the next one.
        data.cardPicked = data.isDeclaring = data.AnyOneDeclaring = data.everyOneDeclaring = false;
        data.onGameCompleteOnPause = false;
        data.myCurrentStake = 0;
        // The stored variant, where 1 is a points table, 4 bet rummy, 5 deals and 6 knock-out. The
        // type in the server's TableInfo is numbered differently.
        shell::LocalStorageUtility::storeLocally("tableType", int32_t{1});
        // With two turns counted the first-turn hints stay away. The test about the hints removes
        // this value.
        shell::LocalStorageUtility::storeLocally("playerTurnCount", int32_t{2});
        // Seat 1 is sent as free and seat 3 is not sent at all, so both kinds of unused seat are
        // covered.
        table.seating().onTableSeats(
            msg::seats({msg::seat(0, kA), msg::seat(1, 0), msg::seat(2, kMe), msg::seat(4, kB)}), true);
        // Has to follow the seats, as it orders the players who sit there. Starting from the
        // player it gives chair 0 to the player, 1 to B and 2 to A, the numbers used in the
        // expected lines.
        table.seating().onPlayerSeq(msg::sequence({kMe, kB, kA}));
        // Drops the lines of the seating, so that counts and checks for silence start from zero.
        fakes.log.calls.clear();
    }
    // No chair is given as -1, which equals none of the real chair numbers.
    int chairOf(int64_t player) const { return table.chairOfPlayer(player).value_or(-1); }

    // Declared before the table, so the fakes exist when it is built and are destroyed after it.
    RummyTableFakes fakes;
    RummyTable table{fakes.views(), fakes.services};
};

TEST_F(RummyTableTest, SeatsKeepThePlayerInChairZeroAndFollowTheOrderOfPlay) {
    // The sequence 4321, 22, 11 becomes chairs 0, 1 and 2, whatever the seat ids 2, 4 and 0 say.
    EXPECT_EQ(chairOf(kMe), 0);
    EXPECT_EQ(chairOf(kB), 1);
    EXPECT_EQ(chairOf(kA), 2);
    // The two seats nobody plays in follow, smallest first.
    EXPECT_EQ(table.chairs()[3].seatID, 1);
    // The ids run from 0 to 4. Seats 0, 2 and 4 are taken, which leaves 1 for chair 3 and 3 for
    // chair 4, even though the server never sent seat 3.
    EXPECT_EQ(table.chairs()[4].seatID, 3);
    EXPECT_TRUE(table.amPlaying());
}

TEST_F(RummyTableTest, SeatsDrawOnlyFiveChairsAndNoPlayerForIdsOfZeroOrBelow) {
    // A second table with fakes of its own, because the one in the fixture already has its players
    // seated.
    RummyTableFakes f;
    RummyTable fresh{f.views(), f.services};
    // Seat 5 lies beyond the five chairs with the ids 0 to 4, so player 99 must not appear.
    auto list = msg::seats({msg::seat(0, kA), msg::seat(1, 0), msg::seat(2, kMe), msg::seat(5, 99)});
    // A taken seat whose player id is 0 is nobody.
    (*list.seats)[1]->state = 1;
    (*list.seats)[1]->player.emplace();
    fresh.seating().onTableSeats(list, true);
    EXPECT_FALSE(fresh.chairOfPlayer(99));
    EXPECT_FALSE(fresh.chairOfPlayer(0));
    // A and the player are the two who are drawn; the id of 0 and seat 5 add nothing.
    EXPECT_EQ(f.log.starting("seat.set(").size(), 2u);
    // Two players sit down in one message, yet the sound plays once.
    EXPECT_EQ(f.log.count("sound(PLAYER_SIT)"), 1);
    // The same seats again on a rejoin: nobody is drawn twice and no sound plays.
    list.recon = true;
    fresh.seating().onTableSeats(list, true);
    // The log was not cleared, so an unchanged total means that the second message drew nobody.
    EXPECT_EQ(f.log.starting("seat.set(").size(), 2u);
    EXPECT_EQ(f.log.count("sound(PLAYER_SIT)"), 1);
}

TEST_F(RummyTableTest, ALeaversChairEmptiesOnceItsChipsReachedThePotUnlessSomeoneSatMeanwhile) {
    // Gives the fixture's table with another occupant in seat 0; an id of 0 leaves the seat free.
    auto seatsWith = [](int64_t inSeatZero) {
        return msg::seats({msg::seat(0, inSeatZero), msg::seat(1, 0), msg::seat(2, kMe), msg::seat(4, kB)});
    };
    // Keeps the chips in flight until the test runs the held completion.
    fakes.log.holdDone = true;
    table.seating().onTableSeats(seatsWith(0), true);  // A, in chair 2, leaves
    EXPECT_TRUE(fakes.log.has("chips.leave(2)"));
    EXPECT_FALSE(fakes.log.has("seat.clear(2)")) << "the chair shows its player while the chips fly";
    // The table and the view disagree for a while: the seating changes at once, the drawn chair
    // only when the chips have landed.
    EXPECT_FALSE(chairOf(kA) == 2) << "the table no longer counts A";
    // Stops the test here if nothing is held, as front() on an empty list is undefined.
    ASSERT_EQ(fakes.log.held.size(), 1u);
    fakes.log.held.front()();
    EXPECT_EQ(fakes.log.count("seat.clear(2)"), 1);

    // Someone takes the chair before the chips land: the newcomer stays.
    constexpr int64_t kC = 31;
    // The completion that already ran is still in the list. Without this the size below would be
    // 2.
    fakes.log.held.clear();
    table.seating().onTableSeats(seatsWith(kC), true);
    // C leaves again, which holds a new completion for chair 2, and A sits down before it runs.
    table.seating().onTableSeats(seatsWith(0), true);
    table.seating().onTableSeats(seatsWith(kA), true);
    ASSERT_EQ(fakes.log.held.size(), 1u);
    fakes.log.held.front()();
    // Still the one clearing from the first half: the late completion found the chair taken and
    // left it alone.
    EXPECT_EQ(fakes.log.count("seat.clear(2)"), 1);
    EXPECT_EQ(chairOf(kA), 2);
}

// Runs one notification per case through the turn flow and looks for the lines it must cause. The
// cases share one table, so a case also sees what the earlier ones left behind.
TEST_F(RummyTableTest, NotificationsDriveTheViews) {
    struct Case {
        const char* name;
        RummyMessage::GamePlayNotif notif;
        std::vector<std::string> expected;
    };
    auto dropRecon = msg::notif(t(Notif::DROP), kA);
    // The rejoin flag turns the last argument of "seat.dropped" to false, so the dropped chips are
    // not created a second time.
    dropRecon.recon = true;
    dropRecon.playerName = "p11";
    dropRecon.chipValue = 40;
    auto reshuffle = msg::notif(t(Notif::RESHUFFLE), 0);
    // Times go in as milliseconds and come out as seconds: 20000 left of 30000 is
    // "seat.ring(1,20,30)". The last two cases expect nothing, one for a player without a chair
    // and one for an unknown type.
    const Case cases[] = {
        {"another player's turn",
         msg::notif(t(Notif::PLAYER_TURN), kB, "", 20000),
         {"seats.stopRings", "seat.ring(1,20,30)"}},
        {"a pick from the open pile by another",
         msg::notif(t(Notif::PICK_O), kA, "7d"),
         {"seat.pick(2,7d,true)", "deck.removeOpen(7d)", "deck.closed(80)"}},
        {"a pick from the closed deck by the player",
         msg::notif(t(Notif::PICK_C), kMe, "9c"),
         {"hand.pick(9c,false)", "buttons.hideDrop"}},
        {"a discard by another",
         msg::notif(t(Notif::DISCARD), kB, "3s"),
         {"deck.addOpen(3s,false)", "seat.discard(1,3s)", "deck.refreshOpen"}},
        {"a drop while rejoining adds no chips for it",
         dropRecon,
         {"seat.dropped(2,0,40,false)", "chips.leaver(p11,40)"}},
        {"an invalid declaration by the player",
         msg::notif(t(Notif::WRONG_FINISH), kMe),
         {"seats.stopRings", "hand.dropped", "buttons.declare(false)", "seat.hint(true)"}},
        {"a reshuffle", reshuffle, {"deck.reshuffle", "line(Reshuffling cards,2)"}},
        {"a move of a player nobody shows", msg::notif(t(Notif::DISCARD), 777, "3s"), {}},
        {"a type outside the list", msg::notif(40, kA), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a line from an earlier case could satisfy a later one.
        fakes.log.calls.clear();
        table.turns().onGamePlayNotif(c.notif);
        // Checks that the lines are present, not their order, and allows further lines.
        for (const auto& line : c.expected)
            EXPECT_TRUE(fakes.log.has(line)) << line;
        // An empty list is a stricter demand: the notification must not cause a single logged
        // call.
        if (c.expected.empty()) {
            EXPECT_TRUE(fakes.log.calls.empty());
        }
    }
}

TEST_F(RummyTableTest, ATurnThatWaitedRingsForTheTimeReallyLeft) {
    auto turn = msg::notif(t(Notif::PLAYER_TURN), kMe, "", 30000, 30000);
    // The message lay waiting for 4 of its 30 seconds, so 30000 - 4000 = 26000 ms are left and the
    // ring starts at 26 of 30.
    turn.receivedTimeDiff = 4000;
    turn.currentStake = 20;
    table.turns().onGamePlayNotif(turn);
    EXPECT_TRUE(fakes.log.has("seat.ring(0,26,30)"));
    EXPECT_TRUE(table.isMyTurn());
    // The stake of the turn is copied to the shared game data.
    EXPECT_EQ(RummyGameData::Instance().myCurrentStake, 20);
    // The counterpart of the auto-drop test: with the box unticked the own turn sends nothing by
    // itself.
    EXPECT_TRUE(fakes.services.sent.empty());
}

TEST_F(RummyTableTest, AutoDropOnTheOwnTurnSendsOneDropAndShowsNoRing) {
    fakes.buttons.autoDrop = true;
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    // Comparing the whole list proves a single drop and no other message.
    EXPECT_EQ(fakes.services.sent, (std::vector<int32_t>{RummyMessage::Drop::CLASS_ID}));
    // The turn is given up at once, so no countdown may appear.
    EXPECT_TRUE(fakes.log.starting("seat.ring(").empty());
}

TEST_F(RummyTableTest, DeckTapsSendOnePickPerTurnAndOnlyOnTheOwnTurn) {
    // The fixture starts no turn, so this tap comes while it is nobody's move.
    table.turns().pickCardRequest(true);
    EXPECT_TRUE(fakes.services.sent.empty()) << "not the player's turn";
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    // The test's clock moves without waiting; 4 seconds become the "4000" milliseconds in the
    // event.
    port.clock.advance(4.0);
    // False is the closed deck and sends PickC; true is the open pile and sends Picko.
    table.turns().pickCardRequest(false);
    EXPECT_EQ(fakes.services.sent, (std::vector<int32_t>{RummyMessage::PickC::CLASS_ID}));
    ASSERT_EQ(fakes.services.events.size(), 1u);
    EXPECT_EQ(fakes.services.events[0].name, "ClickClosedDeck");
    EXPECT_EQ(fakes.services.events[0].value, "4000") << "the time since the turn started";
    EXPECT_EQ(fakes.services.events[0].st3, "") << "no object's description in place of the score";
    // The server's answer to the pick. From here the player holds the extra card and has to
    // discard.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PICK_C), kMe, "9c"));
    fakes.log.calls.clear();
    table.turns().pickCardRequest(true);
    // Still the first pick: the second tap led to the hint and not to a message.
    EXPECT_EQ(fakes.services.sent.size(), 1u);
    EXPECT_TRUE(fakes.log.has("hint(2,Please discard an unwanted card to finish your move)"));
    // A refused joker pick lets the player pick again.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::JOKER_PICK), kMe));
    // The refusal has undone the pick, so the same tap that was blocked before now goes out.
    table.turns().pickCardRequest(true);
    EXPECT_EQ(fakes.services.sent.back(), RummyMessage::Picko::CLASS_ID);
}

TEST_F(RummyTableTest, TheOwnFinishDiscardsTheCardOnce) {
    // The finish card is in the hand twice, so a discard done per matching card would show as two
    // lines.
    fakes.hand.cards = {{"5h", "5h"}, {"9c"}};
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    table.turns().onGamePlayNotif(msg::notif(t(Notif::FINISH), kMe, "5h"));
    // One line in the hand and one in the open pile, so the finish is not also handled as an
    // ordinary discard.
    EXPECT_EQ(fakes.log.count("hand.discard(5h)"), 1);
    EXPECT_EQ(fakes.log.count("deck.addOpen(5h,false)"), 1);
    EXPECT_TRUE(fakes.log.has("buttons.declare(true)"));
    EXPECT_TRUE(RummyGameData::Instance().isDeclaring);
    // Another player's finish discards as usual.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::FINISH), kA, "2c"));
    EXPECT_EQ(fakes.log.count("seat.discard(2,2c)"), 1);
    // The name comes from the seat, where player 11 was given the login "p11".
    EXPECT_TRUE(fakes.log.has("line(p11 is declaring...,32767)"));
}

TEST_F(RummyTableTest, AnotherPlayersDeclarationMovesEveryoneIntoDeclaring) {
    // Sent for A, but the test looks at the player's side, who now has to group cards and declare
    // as well.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::GAME_WINNER), kA));
    EXPECT_TRUE(RummyGameData::Instance().everyOneDeclaring);
    // No one is on turn while everybody declares.
    EXPECT_EQ(table.playingPlayer, -1);
    EXPECT_TRUE(fakes.log.has("seat.winner(2,false)"));
    EXPECT_TRUE(fakes.log.has("line(p11 declared.\nGroup your cards in sets/sequences and declare.,32767)"));

    // The declare timer of 999 ms starts the bar at 0 s and keeps no snapshot.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::DECLARE_TIMEOUT), kA, "", 999, 30000));
    // 30000 ms make a total of 30, while the 999 ms left are cut to 0 and not rounded up to 1.
    EXPECT_TRUE(fakes.log.has("declare.show(30,0)"));
    EXPECT_EQ(RummyGameUtils::Instance().getTotalDeclareTime(), 0);
    // The timeout has been tracked already at this point, as no whole second was left.
    ASSERT_EQ(fakes.services.events.size(), 1u);
    EXPECT_EQ(fakes.services.events[0].name, "BtnDeclareTimeOut");
}

TEST_F(RummyTableTest, ASetUpDealsAndRejoinsWithoutAnimationHoldingThePickedCard) {
    // Two groups of seven make fourteen cards, one more than a hand of thirteen, which shows that
    // the player had already picked before the connection was lost.
    const std::vector<std::vector<std::string>> fourteen = {{"1s", "2s", "3s", "4s", "5s", "6s", "7s"},
                                                            {"1h", "2h", "3h", "4h", "5h", "6h", "7h"}};
    // The last argument marks a rejoin. Deck, hand and dealer then appear in place without
    // animation.
    table.seating().setupGame(msg::setup(fourteen, "5h", kB, true));
    EXPECT_TRUE(fakes.log.has("deck.center(false)"));
    EXPECT_TRUE(fakes.log.has("hand.deal(false)"));
    EXPECT_TRUE(fakes.log.has("seat.dealer(1,false)"));
    EXPECT_TRUE(RummyGameData::Instance().cardPicked);
    // A player who has picked may no longer drop, so the button goes with the restored pick.
    EXPECT_TRUE(fakes.log.has("buttons.hideDrop"));

    fakes.log.calls.clear();
    // The same call without the rejoin flag is a fresh deal and is animated.
    table.seating().setupGame(msg::setup({{"1s", "2s"}}, "5h"));
    EXPECT_TRUE(fakes.log.has("hand.deal(true)"));
    fakes.log.calls.clear();
    // Replaying turns the animation off as well, even though the message is not marked as a
    // rejoin.
    fakes.services.replaying = true;
    table.seating().setupGame(msg::setup({{"1s", "2s"}}, "5h"));
    EXPECT_TRUE(fakes.log.has("hand.deal(false)"));
}

TEST_F(RummyTableTest, AJokerThatTheDeckDoesNotShowIsDealtAgainOnce) {
    // The set-up card "5h" has the number "5", but the deck now records "9", so the game data and
    // the message disagree.
    fakes.deck.shownJoker = "9";
    table.seating().setupGame(msg::setup({{"1s", "2s"}}, "5h"));
    // The deck shows the right number again, so the second deal can repair the mismatch.
    fakes.deck.shownJoker.reset();
    fakes.log.calls.clear();
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kA));
    // The mismatch is noticed when the next turn starts, even if it is another player's, and the
    // stored set-up is used once more.
    EXPECT_EQ(fakes.log.count("deck.setup(5h)"), 1);
    EXPECT_TRUE(fakes.log.has("hand.deal(false)"));
    ASSERT_EQ(fakes.services.events.size(), 1u);
    EXPECT_EQ(fakes.services.events[0].name, "jokerissue");
    EXPECT_EQ(fakes.services.events[0].st2, "5");
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kB));
    // Both numbers are "5" now, so a further turn neither deals nor reports again.
    EXPECT_EQ(fakes.services.events.size(), 1u);
}

TEST_F(RummyTableTest, TableStatesAnnounceWhatComesNext) {
    struct Case {
        const char* name;
        int32_t tableType;  // stored variant
        int32_t state;
        int32_t currentDeal;  // 0: no deal information stored
        std::string line;
    };
    // State 3 announces the next game or deal and state 2 the wait for players. On the knock-out
    // table "(3/6)" is the three seated players of the fixture out of the six places in TableInfo.
    const Case cases[] = {
        {"next game on a points table", 1, 3, 0, "Next game starts shortly"},
        {"next deal on a deals table", 5, 3, 2, "Next deal starts shortly"},
        {"knock-out always deals", 6, 3, 0, "Next deal starts shortly"},
        {"waiting on a knock-out table counts the seats", 6, 2, 0, "Waiting for other players to join (3/6)"},
        {"waiting on a points table", 1, 2, 0, "Waiting for other players to join"},
    };
    RummyMessage::TableInfo info;
    info.maxPlayer = 6;
    // Stored as if the server had sent it, since the table looks up the number of places there.
    shell::GameData::instance().setSocketMessage(info);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::LocalStorageUtility::storeLocally("tableType", c.tableType);
        // The deal stored by the second case would otherwise still be there for the cases after
        // it.
        shell::GameData::instance().removeSocketMessage<RummyMessage::DealInfo>();
        if (c.currentDeal > 0) {
            RummyMessage::DealInfo deal;
            deal.currentDeal = c.currentDeal;
            shell::GameData::instance().setSocketMessage(deal);
        }
        RummyMessage::TableState state;
        state.tableState = c.state;
        table.gameEnd().onTableState(state);
        EXPECT_EQ(fakes.services.line, c.line);
    }
}

TEST_F(RummyTableTest, TheEndOfAGameClearsTheTableAndCollectsTheChipsLater) {
    RummyMessage::TableState completed;
    // State 6 moves the player to another table, state 10 further down answers with a ping.
    completed.tableState = 6;
    table.gameEnd().onTableState(completed);
    EXPECT_TRUE(fakes.log.has("switchTable"));

    RummyMessage::TableInfo info;
    info.tableID = 808;
    shell::GameData::instance().setSocketMessage(info);
    RummyMessage::TableState end;
    end.tableState = 10;
    table.gameEnd().onTableState(end);
    // The list holds the ping alone, so state 6 sent no message of its own through `send`.
    EXPECT_EQ(fakes.services.sent, (std::vector<int32_t>{RummyMessage::PingServer::CLASS_ID}));

    fakes.log.calls.clear();
    RummyMessage::GameWinner winner;
    winner.gplayerID = kB;
    winner.chipsWon = 500;
    table.gameEnd().onGameWinner(winner);
    EXPECT_TRUE(fakes.log.has("hand.clear"));
    // The hand goes at once, but the chips must still lie on the table until the delayed work
    // runs.
    EXPECT_TRUE(fakes.log.starting("chips.collect").empty());
    fakes.services.runDelayed();
    // The winner is named by player id 22, and the chips go to that player's chair 1.
    EXPECT_TRUE(fakes.log.has("chips.collect(1,500)"));

    // Status 5 clears the hand like 6; status 4 alone keeps it.
    RummyMessage::GameStatus status;
    status.status = 4;
    fakes.log.calls.clear();
    table.gameEnd().onGameStatus(status);
    EXPECT_FALSE(fakes.log.has("hand.clear"));
    status.status = 5;
    table.gameEnd().onGameStatus(status);
    EXPECT_TRUE(fakes.log.has("hand.clear"));
}

TEST_F(RummyTableTest, ResultsShowForSeatedPlayersAndTheResultWindowWaitsForTheGameEnd) {
    RummyMessage::PlayerStateDetails details;
    // A wins but is not in the list of results, so the winner's chair has to be filled from this
    // id alone.
    details.winnerId = kA;
    details.playerDetails.emplace();
    RummyMessage::PlayerState mine;
    mine.gPlayerId = kMe;
    mine.status = 0;
    mine.points = 40;
    RummyMessage::PlayerState stranger;
    // Player 777 sits nowhere at this table and must not reach a view.
    stranger.gPlayerId = 777;
    details.playerDetails->push_back(mine);
    details.playerDetails->push_back(stranger);
    table.gameEnd().onPlayerStateDetails(details);
    // The winner's line: chair 2 with no points, no chips and status 1.
    EXPECT_TRUE(fakes.log.has("seat.state(2,0,0,1,true)"));
    EXPECT_TRUE(fakes.log.has("seat.state(0,40,0,0,true)"));
    // The winner and the player make two lines; a third would be the stranger.
    EXPECT_EQ(fakes.log.starting("seat.state(").size(), 2u);
    // Of the two entries sent, one is kept.
    EXPECT_EQ(RummyGameUtils::Instance().getPlayerState().size(), 1u);

    fakes.log.calls.clear();
    // Called too early on purpose: without a stored game status it must do nothing.
    table.gameEnd().afterResultWindow();
    EXPECT_TRUE(fakes.log.calls.empty()) << "no game status stored";
    RummyMessage::GameStatus done;
    done.status = 6;
    // Stores the status that lets the next call announce the following game.
    table.gameEnd().onGameStatus(done);
    table.gameEnd().afterResultWindow();
    EXPECT_EQ(fakes.services.line, "Next game starts shortly");
}

// After the result window the line counts the seats in the order of play, not every seated
// chair: with one player left playing the table waits for others.
TEST_F(RummyTableTest, AfterTheResultOnlyPlayingSeatsDecideWhetherTheNextGameStarts) {
    // The status has to be there first, because afterResultWindow is silent without it.
    RummyMessage::GameStatus done;
    done.status = 6;
    table.gameEnd().onGameStatus(done);
    struct Case {
        std::vector<int64_t> order;
        std::string line;
    };
    for (const Case& c :
         {Case{{kMe, kB}, "Next game starts shortly"}, Case{{kMe}, "Waiting for other players to join"}}) {
        SCOPED_TRACE(c.line);
        // Changes the order of play and not the seats: three stay seated in both cases, and two or
        // one of them play.
        table.seating().onPlayerSeq(msg::sequence(c.order));
        table.gameEnd().afterResultWindow();
        EXPECT_EQ(fakes.services.line, c.line) << "three seated";
    }
}

TEST_F(RummyTableTest, TheResumeRestartsRingsInWholeSecondsAndClearsAGameThatEndedAway) {
    struct Case {
        int64_t leftMs;
        std::string ring;  // "" when none
    };
    // The time left is cut to whole seconds: 12400 ms ring for 12, 1400 ms for 1, and 400 ms are
    // less than a second and start no ring.
    for (const Case& c :
         {Case{12400, "seat.ring(1,12,30)"}, Case{1400, "seat.ring(1,1,30)"}, Case{400, ""}}) {
        SCOPED_TRACE(c.leftMs);
        table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kB, "", 12400));
        // Moves the clock so that the wanted time is left: for 1400 ms it advances by 11000 ms,
        // which is 11 seconds.
        port.clock.advance(static_cast<double>(12400 - c.leftMs) / 1000.0);
        // Removes the ring drawn when the turn began, leaving only what the resume draws.
        fakes.log.calls.clear();
        table.redrawAfterResume();
        const auto rings = fakes.log.starting("seat.ring(");
        if (c.ring.empty()) {
            EXPECT_TRUE(rings.empty());
        } else {
            EXPECT_EQ(rings, std::vector<std::string>{c.ring});
        }
        EXPECT_EQ(table.chairOfPlayer(kB), 1) << "seats redrawn in place";
    }
    // Says that the game ended while the app was in the background, so the resume has to clear up
    // and not redraw the old hand.
    RummyGameData::Instance().onGameCompleteOnPause = true;
    fakes.log.calls.clear();
    table.redrawAfterResume();
    EXPECT_TRUE(fakes.log.has("hand.clear"));
    EXPECT_TRUE(fakes.log.has("chips.clear"));
    // The mark is used up, so a later resume does not clear a new game.
    EXPECT_FALSE(RummyGameData::Instance().onGameCompleteOnPause);
}

TEST_F(RummyTableTest, SeatBalanceFollowsTheAccountOnlyOnPointsTables) {
    CommonMessage::AccountDetailResponse account;
    // Differs from both balances used below, so a change to the stored account is visible.
    account.chipsStck = 100;
    shell::GameData::instance().setSocketMessage(account);
    RummyMessage::ChangeSeatBalance change;
    change.gplayerID = kMe;
    change.updateBal = 900;
    table.seating().changeSeatBalanceHandler(change);
    EXPECT_TRUE(fakes.log.has("seat.balance(0,900)"));
    EXPECT_EQ(shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>()->chipsStck,
              900);
    const auto seats = shell::GameData::instance().getSocketMessage<RummyMessage::TableSeats>();
    // Index 2 in the stored list is the player's seat. The new balance is written there too, so a
    // later redraw from the stored message shows it.
    EXPECT_EQ((*seats->seats)[2]->seatPlayerBalance, 900);
    // Now a deals table, where the chips at the seat are not the account's money.
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{5});
    change.updateBal = 50;
    table.seating().changeSeatBalanceHandler(change);
    // Still the value from the points table; the 50 did not reach the account.
    EXPECT_EQ(shell::GameData::instance().getSocketMessage<CommonMessage::AccountDetailResponse>()->chipsStck,
              900);
}

}  // namespace
}  // namespace rummy

namespace rummy {
namespace {

// The side features the table hosts: the deals leave guard and chip box, the first-turn hints,
// the objective panel and the bet-rummy stake notices.
class RummyTableSideTest : public RummyTableTest {};

// Walks through both ways out of a running deals game, leaving (2) and switching (1). Asking must
// change nothing; the yes does the work.
TEST_F(RummyTableSideTest, TheDealsLeaveGuardsYesLeavesOrSwitchesAndTracksTheDeal) {
    RummyMessage::TableInfo info;
    info.tableID = 808;
    info.gameNo = 3;
    info.maxPlayer = 6;
    shell::GameData::instance().setSocketMessage(info);
    struct Case {
        int alertType;
        bool dealStored;
        const char* sent;  // the log line of the way off the table
        const char* name;
        const char* st2;
    };
    for (const Case& c : {Case{2, true, "send(LeaveTable)", "DRGameLeave", "2"},
                          Case{1, false, "switchTable", "DRGameSwitch", "-1"}}) {
        SCOPED_TRACE(c.name);
        fakes.log.calls.clear();
        fakes.services.events.clear();
        RummyGameData::Instance().isTournamentStarted = true;
        RummyGameData::Instance().isExitFromGame = false;
        // An empty list is enough, as the test only checks that the stored message is removed.
        shell::GameData::instance().setSocketMessage(RummyMessage::TrnPlayerList{});
        shell::GameData::instance().removeSocketMessage<RummyMessage::DealInfo>();
        if (c.dealStored) {
            RummyMessage::DealInfo deal;
            deal.currentDeal = 2;
            shell::GameData::instance().setSocketMessage(deal);
        }
        table.showTournamentExitAlert(c.alertType);
        // Compares the whole log, so any leave or switch before the answer would fail.
        EXPECT_EQ(fakes.log.calls, std::vector<std::string>{"exitAlert(" + n(c.alertType) + ")"})
            << "the alert alone; nothing leaves yet";
        table.onTournamentAlertYesClick(c.alertType);
        EXPECT_TRUE(fakes.log.has(c.sent));
        EXPECT_FALSE(RummyGameData::Instance().isTournamentStarted);
        // Both answers end the tournament, but only leaving marks an exit from the game.
        EXPECT_EQ(RummyGameData::Instance().isExitFromGame, c.alertType == 2);
        EXPECT_FALSE(shell::GameData::instance().getSocketMessage<RummyMessage::TrnPlayerList>());
        ASSERT_EQ(fakes.services.events.size(), 1u);
        const auto& e = fakes.services.events[0];
        EXPECT_EQ(e.name, c.name);
        // Table id and game number, joined with an underscore.
        EXPECT_EQ(e.st1, "808_3");
        // The current deal, or "-1" when no deal information is stored, as in the switch case.
        EXPECT_EQ(e.st2, c.st2);
        // The number of places at the table, from the stored TableInfo.
        EXPECT_EQ(e.st3, "6");
        EXPECT_EQ(e.value, "1000") << "the player's seat balance";
    }
}

TEST_F(RummyTableSideTest, TheDealsChipBoxGroupsSmallAmountsAndShortensLargeOnes) {
    // The last amount written out in full; from 100,000 on the short form is used.
    EXPECT_EQ(RummyTable::chipBoxText(99999), "99,999");
    // Compared with the shared conversion and not with a literal, so the test covers the choice of
    // the form and not its spelling.
    EXPECT_EQ(RummyTable::chipBoxText(100000), shell::ConversionUtility::getNormalizedNumber(100000, 2, 4));
    EXPECT_NE(RummyTable::chipBoxText(100000), "1,00,000");

    table.updateMainChipCount();
    EXPECT_TRUE(fakes.log.has("chipBox(-)")) << "nothing stored: the text stays";
    CommonMessage::XJMainLobbyResponse lobby;
    // Serves as the fallback for as long as no account is stored.
    lobby.tokens = 4500;
    shell::GameData::instance().setSocketMessage(lobby);
    table.updateMainChipCount();
    EXPECT_TRUE(fakes.log.has("chipBox(4,500)"));
    CommonMessage::AccountDetailResponse account;
    account.chipsStck = 1200;
    shell::GameData::instance().setSocketMessage(account);
    table.updateMainChipCount();
    EXPECT_TRUE(fakes.log.has("chipBox(1,200)")) << "the account wins over the lobby";
    // 1200 + 300 would give 1,500, but the fixture's points table has to ignore the win.
    table.gameEnd().updateChipsAfterTournamentPopup(300);
    EXPECT_FALSE(fakes.log.has("chipBox(1,500)")) << "only on a deals table";
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{5});
    table.gameEnd().updateChipsAfterTournamentPopup(300);
    // The same call on a deals table adds the win to the account's chips.
    EXPECT_TRUE(fakes.log.has("chipBox(1,500)"));
}

TEST_F(RummyTableSideTest, FirstTurnsHintThePickAndTheDiscardOnceEach) {
    // Removes the count set by the fixture, so the player is new to the game.
    shell::LocalStorageUtility::clearData("playerTurnCount");
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    EXPECT_TRUE(fakes.log.has("hint(1,It's your turn, pick a card)"));
    // The pick brings the second hint and raises the count to 2, the value that keeps the hints
    // away in the other tests.
    table.turns().pickCardRequest(true);
    EXPECT_TRUE(fakes.log.has("hint(2,Discard an unwanted card to complete your move)"));
    EXPECT_EQ(shell::LocalStorageUtility::getIntValue("playerTurnCount"), 2);
    fakes.log.calls.clear();
    // Ends the first turn, so the next one is a real second turn with a pick of its own.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::DISCARD), kMe, "9c"));
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    table.turns().pickCardRequest(false);
    // The bracket in the prefix leaves out "hint.remove", which may still be logged.
    EXPECT_TRUE(fakes.log.starting("hint(").empty()) << "the hints came once";
}

TEST_F(RummyTableSideTest, TheObjectivePanelOpensAtTheTurnUntilShownOrOpenedThreeTimes) {
    RummyMessage::TableInfo info;
    info.tableType = 1;
    // This server type gives the table its objective panel; the ASSERT guards the cases below,
    // which mean nothing without it.
    table.seating().onTableInfo(info);
    ASSERT_TRUE(table.hasObjective);
    struct Case {
        bool shown;
        int32_t count;
        bool opens;
    };
    // Counts of 0 and 2 still open the panel and 3 does not. A panel that was already shown stays
    // closed even at 0.
    for (const Case& c :
         {Case{false, 0, true}, Case{false, 2, true}, Case{false, 3, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(n(c.count) + (c.shown ? " shown" : ""));
        // Written anew for each case, because opening the panel changes both values.
        shell::LocalStorageUtility::storeLocally("Rummy_Objective_shown", c.shown);
        shell::LocalStorageUtility::storeLocally("Rummy_Objective_shown_Count", c.count);
        fakes.log.calls.clear();
        table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kB));
        EXPECT_EQ(fakes.log.has("objective.expand"), c.opens);
        // Opening adds exactly one, and a panel that stays closed leaves the count alone.
        EXPECT_EQ(shell::LocalStorageUtility::getIntValue("Rummy_Objective_shown_Count"),
                  c.count + (c.opens ? 1 : 0));
        // Reads as: if the panel opened, it must now be marked as shown.
        EXPECT_TRUE(shell::LocalStorageUtility::getBooleanValue("Rummy_Objective_shown") || !c.opens);
    }
    // Bet and deals tables have no panel.
    info.tableType = 4;
    // Type 4 of the server is a deals table, so the same table loses its panel.
    table.seating().onTableInfo(info);
    // The values of the first case, which did open the panel. Only the type of the table can keep
    // it closed now.
    shell::LocalStorageUtility::storeLocally("Rummy_Objective_shown", false);
    shell::LocalStorageUtility::storeLocally("Rummy_Objective_shown_Count", 0);
    fakes.log.calls.clear();
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kB));
    EXPECT_FALSE(fakes.log.has("objective.expand"));
}

// The hand's score reaches the player's chair everywhere, and besides it the stake display on a
// bet-rummy table, the objective panel on a points table, and nothing on a deals table.
TEST_F(RummyTableSideTest, TheHandsScoreGoesToTheStakesOrTheObjectivePanelWhereTheTableHasOne) {
    struct Case {
        int32_t serverType;  // the server's numbering: 1 points, 2 bet, 4 deals
        bool betActive;
        const char* expected;  // besides the chair
    };
    for (const Case& c :
         {Case{1, false, "objective.set(12)"}, Case{2, true, "stakes.score(12)"}, Case{4, false, ""}}) {
        SCOPED_TRACE(c.serverType);
        RummyMessage::TableInfo info;
        info.tableType = c.serverType;
        // Decides whether the table has an objective panel, so it must come before the score.
        table.seating().onTableInfo(info);
        // Set by hand, because the fake stake display does not follow the table type.
        fakes.stakes.active = c.betActive;
        fakes.log.calls.clear();
        table.turns().setMyHandScore(12, true, true);
        EXPECT_TRUE(fakes.log.has("seat.myScore(12)"));
        // Adding up both kinds of lines shows that the score went to one place at most, not merely
        // that the expected line is there.
        EXPECT_EQ(fakes.log.starting("objective.set(").size() + fakes.log.starting("stakes.score(").size(),
                  std::string(c.expected).empty() ? 0u : 1u);
        // Tests the first character, so the empty text of the deals case is skipped.
        if (*c.expected) {
            EXPECT_TRUE(fakes.log.has(c.expected));
        }
    }
}

// A raise past what the poorest player could pay names that player: only seats in the order of
// play count, and a seat without chips is not the poorest.
TEST_F(RummyTableSideTest, TheLowestChipsNoticeNamesThePoorestPlayingSeatWithChips) {
    constexpr int64_t kC = 33;  // seated, not in the order of play
    struct Case {
        const char* name;
        int64_t a, b, c;
        const char* named;
    };
    // In the first case B with 300 is named and not C with 100, who does not play. In the second B
    // has nothing, so A with 500 is next. In the third A and B have nothing, which leaves the
    // player with 1000.
    for (const Case& k : {Case{"the poorer of two", 500, 300, 100, "p22"},
                          Case{"no chips does not count", 500, 0, 100, "p11"},
                          Case{"the player's own seat counts too", 0, 0, 100, "p4321"}}) {
        SCOPED_TRACE(k.name);
        table.seating().onTableSeats(msg::seats({msg::seat(0, kA, k.a), msg::seat(1, kC, k.c),
                                                 msg::seat(2, kMe, 1000), msg::seat(4, kB, k.b)}),
                                     false);
        // Sent again after the new seats, with C left out.
        table.seating().onPlayerSeq(msg::sequence({kMe, kB, kA}));
        table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
        // A disabled up arrow means that the stake cannot go higher, so the click is answered with
        // the reason.
        fakes.stakes.up = false;
        table.stakes().onBetsRummyUpArrowClicked();
        // The notice uses the login name made by the seat builder, such as "p22".
        EXPECT_EQ(fakes.services.line,
                  std::string("Can't raise more than the lowest chips (") + k.named + ")");
    }
}

TEST_F(RummyTableSideTest, AContextualDealThatWaitedForTheTurnShowsAtTheNextPlayersTurn) {
    shell::LocalStorageUtility::storeLocally("contextDealWaitingToShow", true);
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    // The flag must survive the player's own turn, as the offer still has to come afterwards.
    EXPECT_FALSE(fakes.log.has("contextualDeals")) << "not during the player's own turn";
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kB));
    EXPECT_TRUE(fakes.log.has("contextualDeals"));
}

TEST_F(RummyTableSideTest, BetRummyShowsTheSeatsStakeInfoAndAnnouncesRaises) {
    // The stored variant for bet rummy. The same number in the server's TableInfo means a deals
    // table.
    shell::LocalStorageUtility::storeLocally("tableType", int32_t{4});
    fakes.stakes.active = true;
    table.stakes().showPlayerExtreamStakeInfo(kB, 40);
    // The info needs the current stake as well as the bet, and that comes from the last stake
    // update.
    EXPECT_TRUE(fakes.log.starting("stakes.info(").empty()) << "no stake update stored";

    RummyMessage::StakeUpdate update;
    update.currentStake = 20;
    update.maxStake = 50;
    update.incrementVal = 10;
    // B raised, so the player gets both the announcement and the hint that goes with another
    // player's raise.
    update.raisedPlayer = kB;
    table.stakes().onStakeUpdate(update);
    // The seat view is addressed by chair 1, whereas the announcement below names player id 22.
    EXPECT_TRUE(fakes.log.has("seat.stake(1,20,true)"));
    EXPECT_TRUE(fakes.log.has("stakes.raise(22,5,20)"));
    EXPECT_TRUE(fakes.log.has("stakes.hint(2,true)")) << "another player raised";
    table.stakes().showPlayerExtreamStakeInfo(kB, 40);
    // 40 is the bet passed in and 20 the current stake taken from the stored update.
    EXPECT_TRUE(fakes.log.has("stakes.info(22,5,40,20)"));

    // A new stake round announces no raise.
    fakes.log.calls.clear();
    // -1 is no player's id, so the update carries a stake but nobody who raised it.
    update.raisedPlayer = -1;
    table.stakes().onStakeUpdate(update);
    EXPECT_TRUE(fakes.log.starting("stakes.raise(").empty());
    // The raise arrow glows at the start of the player's turn.
    table.turns().onGamePlayNotif(msg::notif(t(Notif::PLAYER_TURN), kMe));
    EXPECT_TRUE(fakes.log.has("stakes.glow"));
}

}  // namespace
}  // namespace rummy
