// The seat list without an engine: the rotation onto the chairs, bets, the pot result and the
// pictures, against recording seat views.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/teenpatti/flow/GameSeats.h"
#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeat.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "tests/games/teenpatti/RecordingViews.h"

namespace {

using namespace teenpatti;
using namespace teenpatti::testing;
namespace TM = TeenpattiMessage;
using States = PlayerView::PlayerStates;

// Runs the real GameSeats against views that only record. A test feeds it server messages and
// reads the outcome from the seats' states, the table's log, and the sounds and fetched lists
// filled by the hooks. The user is player 77 throughout.
class GameSeatsTest : public ::testing::Test {
  protected:
    GameSeatsTest() : views_(table.make()) {
        // GameSeats receives plain pointers in chair order; views_ keeps ownership of the seats.
        std::array<PlayerView*, 5> chairs{};
        for (std::size_t i = 0; i < 5; ++i)
            chairs[i] = views_.seats[i].get();
        GameSeats::Table hooks;
        hooks.pot = views_.pot.get();
        hooks.jackpot = views_.jackpot.get();
        hooks.variation = views_.variation.get();
        // Reads the member at the time of the call, so a test can switch the jackpot on after the
        // fixture has been built.
        hooks.jackpotEnabled = [this] { return jackpotOn; };
        hooks.playSound = [this](const char* clip) { sounds.emplace_back(clip); };
        // Only the player id of a request is noted and no picture is ever delivered, so the tests
        // count requests, not results.
        hooks.loadImage = [this](table::PlayerImageDataSmall request) {
            fetched.push_back(request.getPlayerID());
        };
        seats = std::make_unique<GameSeats>(chairs, std::move(hooks));
        seats->myPlayerID = 77;
    }

    // Reduces a seat list to its player ids in chair order, with 0 for an empty chair, so that
    // layouts compare as plain numbers.
    static std::vector<int64_t> players(const std::vector<TM::TableSeat>& list) {
        std::vector<int64_t> out;
        for (const auto& s : list)
            out.push_back(s.playerID);
        return out;
    }
    static TM::PlayerCardDetails hand(int64_t player,
                                      std::vector<std::optional<std::string>> cards = {"1s", "2s", "3s"}) {
        TM::PlayerCardDetails d;
        d.playerID = player;
        d.playerHandCard = std::move(cards);
        return d;
    }

    // The order of these members matters: table makes views_, and seats points into views_.
    // Members are destroyed in reverse, so seats goes before the views it uses.
    RecordingTable table;
    TeenpattiTableViews views_;
    std::unique_ptr<GameSeats> seats;
    bool jackpotOn = false;
    std::vector<std::string> sounds;
    std::vector<int64_t> fetched;
};

TEST_F(GameSeatsTest, TheUserLandsInTheMiddleChairForAnySeatCount) {
    // The user goes to chair 2 and the others keep their distance, wrapping round. With {77, 2, 3,
    // 4}, players 2 and 3 take chairs 3 and 4, 4 wraps to chair 0, and chair 1 stays empty.
    // Without the user, the first entry takes the middle. Of six entries the one farthest round is
    // dropped: 3 in {1, 2, 3, 4, 5, 77}.
    struct Case {
        std::vector<int64_t> server;
        std::vector<int64_t> chairs;
    };
    // 77 is the user; 0 an empty seat.
    const Case cases[] = {
        {{77, 2}, {0, 0, 77, 2, 0}},
        {{1, 77}, {0, 1, 77, 0, 0}},
        {{1, 2, 77}, {1, 2, 77, 0, 0}},
        {{77, 2, 3, 4}, {4, 0, 77, 2, 3}},
        {{77, 2, 3, 4, 5}, {4, 5, 77, 2, 3}},
        {{1, 2, 77, 4, 5}, {1, 2, 77, 4, 5}},
        {{1, 2, 3, 4, 77}, {3, 4, 77, 1, 2}},
        {{1, 2, 3, 4, 5}, {4, 5, 1, 2, 3}},
        {{1, 2, 3, 4, 5, 77}, {4, 5, 77, 1, 2}},
        {{77, 2, 3, 4, 5, 6}, {5, 6, 77, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<TM::TableSeat>> list;
        for (int64_t p : c.server)
            list.emplace_back(seat(p));
        EXPECT_EQ(players(GameSeats::rotated(list, 77)), c.chairs) << ::testing::PrintToString(c.server);
    }
    // A missing entry in the server's list is an empty seat.
    std::vector<std::optional<TM::TableSeat>> withHole{seat(77), std::nullopt, seat(3)};
    // The hole keeps its place instead of closing up: player 3 stays two places after the user, in
    // chair 4, and chair 3 is empty.
    EXPECT_EQ(players(GameSeats::rotated(withHole, 77)), (std::vector<int64_t>{0, 0, 77, 0, 3}));
}

TEST_F(GameSeatsTest, LayingOutSeatsJoinsNewPlayersKeepsPlayingOnesAndEmptiesTheRest) {
    // The user is first, so the three entries land in chairs 2, 3 and 4.
    TM::TableSeats message = seatsOf({77, 5});
    message.seats->emplace_back(seat(0));  // an empty seat without a player record
    seats->setSeats(message);
    EXPECT_EQ(table.seats[2]->getState(), States::JOINED);
    EXPECT_EQ(table.seats[3]->getState(), States::JOINED);
    EXPECT_EQ(table.seats[4]->getState(), States::LEFT);
    EXPECT_EQ(sounds, std::vector<std::string>{"PLAYER_SEATED"}) << "only for the user's chair";

    // A seat that is playing keeps its state; only balance and name change.
    table.seats[3]->setState(States::BLIND);
    // Cleared so that the log holds only what the second layout writes; any state line for seat 3
    // would then show up in the comparison below.
    table.log.clear();
    (*message.seats)[1]->seatPlayerBalance = 900;
    seats->setSeats(message);
    EXPECT_EQ(table.seats[3]->getState(), States::BLIND);
    EXPECT_EQ(table.lines("seat3"), (Log{"seat3 chips 900", "seat3 name P5"}));
    EXPECT_EQ(seats->positionOf(5), 3);
    // Empty chairs carry id 0, so a plain comparison of ids would find one; looking up 0 has to
    // give -1 all the same.
    EXPECT_EQ(seats->positionOf(0), -1) << "an empty chair holds nobody";
    EXPECT_EQ(seats->positionOf(42), -1);
}

TEST_F(GameSeatsTest, BetsShowTheirTypeAnUnseatedPlayersBetIsDrawnNowhere) {
    seats->setSeats(seatsOf({77, 5}));
    table.seats[3]->setState(States::BLIND);
    table.log.clear();
    TM::GamePlayNotif bet;
    bet.betAmount = 100;
    // The bet types come in mixed case ("Chaal", "BLIND", "force_show_chaal") and are matched
    // regardless of it; the bubble shows the label Chaal, Blind or Show.
    seats->setPlayerBet(3, "Chaal", bet, true);
    EXPECT_EQ(table.seats[3]->getState(), States::SEEN) << "a chaal means the cards were seen";
    seats->setPlayerBet(2, "BLIND", bet, true);
    // With recon set, the bet is drawn without its animation although the last argument still asks
    // for it, and the pot takes over newValue at once.
    bet.recon = true;
    table.pot->newValue = 700;
    seats->setPlayerBet(3, "force_show_chaal", bet, true);
    // Position -1 is what positionOf gives for a player without a chair. Such a bet must leave no
    // line for a seat, and none for the pot either.
    seats->setPlayerBet(-1, "CHAAL", bet, true);
    // The state change is logged ahead of the bet, so the seat already counts as SEEN when its
    // bubble is drawn.
    EXPECT_EQ(table.lines("seat"), (Log{"seat3 state 4", "seat3 bet 100 Chaal animated",
                                        "seat2 bet 100 Blind animated", "seat3 bet 100 Show"}));
    EXPECT_EQ(table.lines("pot"), Log{"pot add 700"}) << "without the flight the pot jumps to its target";
    // Chair 0 has no player, so its count shows that the clearing is not limited to the seats that
    // bet. The two earlier bets cleared nothing.
    EXPECT_EQ(table.seats[0]->bubblesCleared, 1) << "a show clears every bubble first";
}

TEST_F(GameSeatsTest, APotWonBecauseEverybodyPackedOpensOnlyTheUsersSeenCards) {
    seats->setSeats(seatsOf({77, 5}));
    // No case fills opponentCardList, which is how a pot won by everybody packing looks. The
    // message carries the winner's cards each time, so the outcome depends only on who won and on
    // the state before.
    struct Case {
        int64_t winner;
        States before;
        States after;
    };
    const Case cases[] = {
        {77, States::SEEN, States::WINNERWITHOPEN},
        {77, States::BLIND, States::WINNERWITHCLOSE},
        {5, States::SEEN, States::WINNERWITHCLOSE},
    };
    for (const Case& c : cases) {
        PlayerView* view = seats->getPlayerViewFromPlayerID(c.winner);
        // Set anew for each case, because handlePotWinner replaces the state with a winner's one,
        // and user 77 wins twice.
        view->setState(c.before);
        TM::PotWinners result;
        result.potAmount = 400;
        result.winnerCardList.emplace();
        result.winnerCardList->emplace_back(hand(c.winner));
        seats->handlePotWinner(result);
        EXPECT_EQ(view->getState(), c.after) << c.winner;
    }
}

TEST_F(GameSeatsTest, AWinnerOrLoserNamedAgainIsLaidOutOnce) {
    seats->setSeats(seatsOf({77, 5}));
    PlayerView* me = seats->getPlayerViewFromPlayerID(77);
    me->setState(States::SEEN);
    table.log.clear();
    // Everybody else packed; the user, who saw the cards, named three times.
    TM::PotWinners packed;
    packed.potAmount = 400;
    // Three copies of the same hand. The first one turns SEEN into WINNERWITHOPEN; handling a
    // second would no longer find SEEN, and the open cards could end up closed.
    packed.winnerCardList.emplace(3, hand(77));
    seats->handlePotWinner(packed);
    EXPECT_EQ(me->getState(), States::WINNERWITHOPEN);
    EXPECT_EQ(table.lines("seat2 cards").size(), 1u);
    // A show, the loser named three times.
    me->setState(States::SEEN);
    TM::PotWinners shown;
    shown.potAmount = 400;
    shown.winnerCardList.emplace(1, hand(77));
    shown.opponentCardList.emplace(3, hand(5));
    seats->handlePotWinner(shown);
    // The log has not been cleared since the packed pot, but player 5 was not named there, so the
    // single line comes from the show.
    EXPECT_EQ(table.lines("seat3 cards").size(), 1u);
    EXPECT_EQ(seats->getPlayerViewFromPlayerID(5)->getState(), States::LOSERWITHOPEN);
}

TEST_F(GameSeatsTest, AForcedSideShowIsLaidOutAsASideShow) {
    seats->setSeats(seatsOf({77, 5}));
    TM::PotWinners result;
    // Only the forced flag is set; handlePotWinner itself sets sideShow on the message it is
    // given, which is checked below.
    result.isForceSideShow = true;
    result.winnerCardList.emplace();
    result.winnerCardList->emplace_back(hand(5));
    result.opponentCardList.emplace();
    result.opponentCardList->emplace_back(hand(77));
    result.opponentCardList->emplace_back(hand(99));  // not seated: skipped
    seats->handlePotWinner(result);
    EXPECT_TRUE(result.sideShow);
    EXPECT_EQ(table.seats[3]->getState(), States::SIDESHOWWIN);
    EXPECT_EQ(table.seats[2]->getState(), States::SIDESHOWLOSE);
    // Seating the players has already recorded a sound, so the last entry is checked rather than
    // an empty list.
    EXPECT_TRUE(sounds.empty() || sounds.back() != "CHIPS_COLLECTION") << "no chip sound";
    EXPECT_EQ(table.seats[2]->bubblesCleared + table.seats[3]->bubblesCleared, 0) << "bubbles kept";
}

TEST_F(GameSeatsTest, TheUsersJackpotShareIsKeptWhicheverWinnerComesLast) {
    seats->setSeats(seatsOf({77, 5}));
    jackpotOn = true;
    table.variation->setJokerCards(std::vector<std::string>{"5h"}, std::nullopt);
    for (const std::vector<int64_t>& order : {std::vector<int64_t>{77, 5}, std::vector<int64_t>{5, 77}}) {
        // Reset in each round, so that the 30 left by the first order cannot pass for the result
        // of the second.
        table.jackpot->jackPotSplit = -1;
        table.log.clear();
        TM::PotWinners result;
        result.chipsToJackpot = 30;
        result.winnerCardList.emplace();
        for (int64_t p : order)
            result.winnerCardList->emplace_back(hand(p));
        result.opponentCardList.emplace();
        // Player 9 has no chair. The entry is there to fill the opponents' list, so that the pot
        // is handled as a show and both winners' cards are laid out.
        result.opponentCardList->emplace_back(hand(9));
        seats->handlePotWinner(result);
        EXPECT_EQ(table.jackpot->jackPotSplit, 30) << "user at " << (order[0] == 77 ? "first" : "last");
        // Only the user's hand marks the round's jokers.
        EXPECT_EQ(table.lines("seat2 cards"), Log{"seat2 cards 1s,2s,3s jokers 5h"});
        EXPECT_EQ(table.lines("seat3 cards"), Log{"seat3 cards 1s,2s,3s"});
    }
    TM::PotWinners other;
    other.winnerCardList.emplace();
    other.winnerCardList->emplace_back(hand(5));
    // The loop left a share of 30 behind, so the -1 expected next has to be written by this call.
    seats->handlePotWinner(other);
    EXPECT_EQ(table.jackpot->jackPotSplit, -1) << "a pot the user did not win has no share";
}

TEST_F(GameSeatsTest, APlayerIsFetchedOnceWhileAtTheTableAndAgainAfterComingBack) {
    // setSeats is not called in this test: the fetching works from the messages alone, comparing
    // who is in each with who was there before.
    TM::TableSeats message = seatsOf({77, 5});
    (*message.seats)[1]->player->imageURL = "https://pics.example/5.png";
    (*message.seats)[0]->player->imageURL = "NA";
    seats->playerProfileLogic(message);
    seats->playerProfileLogic(message);
    EXPECT_EQ(fetched, std::vector<int64_t>{5}) << "the user has no picture: no fetch";
    // A list without player 5 makes the seats forget the earlier fetch; without this step the next
    // call would ask for nothing.
    seats->playerProfileLogic(seatsOf({77}));
    seats->playerProfileLogic(message);
    EXPECT_EQ(fetched, (std::vector<int64_t>{5, 5}));
}

}  // namespace
