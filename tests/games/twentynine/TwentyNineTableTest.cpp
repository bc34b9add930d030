/*
 * Feeds server messages to a TwentyNineTable and checks what it tells its views and what it sends,
 * without an engine, scene or clock. One Views object implements all six view interfaces and
 * records the calls by chair, place or slot, while Services keeps sent messages as text. Most
 * table tests begin with seatFour(), because messages name players and the views are addressed by
 * chair, so the seats must be known first. BidButtons and TrickPile are also tested on their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/twentynine/flow/TwentyNineTable.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameSetup.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/Player.h"
#include "games/twentynine/messages/TwentyNineMessage/PlayerScore.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeat.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableState.h"
#include "games/twentynine/messages/TwentyNineMessage/TrickWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/UserCardOptions.h"
#include "games/twentynine/model/BidButtons.h"
#include "games/twentynine/model/BootPot.h"
#include "games/twentynine/model/TrickPile.h"
#include "messages/JavaWrapper.h"

namespace {

using namespace twentynine;
namespace TM = TwentyNineMessage;
// Services reports this id as the local player, so the seat that holds it is turned to chair 0.
constexpr int64_t kMe = 77;

// Views that keep what they were told, by chair and place.
struct Views : TwentyNineSeatsView,
               TwentyNineHandView,
               TwentyNineTrickView,
               TwentyNineBiddingView,
               TwentyNineTrumpView,
               TwentyNineBoardView {
    // clearPlayer erases the name, so a missing key means an empty chair.
    std::map<int, std::string> names, points;
    // A missing key means the chair was never told anything, nullopt that its mark was hidden, and
    // 0 a shown pass.
    std::map<int, std::optional<int32_t>> bidMarks;
    // Seconds left and seconds in total; stopping a ring erases its entry.
    std::map<int, std::pair<int32_t, int32_t>> rings;
    std::map<int, bool> figuring, questions;
    std::vector<std::string> hand;
    std::optional<int> seventh;
    // Kept instead of being run, so a test decides when the seventh card reaches its holder.
    std::function<void()> seventhAtHolder;
    std::map<int, bool> playable, greyed, removed;
    std::vector<std::string> laid;  // "slot:code@stack"
    std::vector<int> gathered;
    std::vector<bool> bidButtons;
    bool bidShown = false, chooserShown = false, trumpButton = false;
    std::vector<std::string> trumpFlights, reveals, scores;
    // Starts with a text the table does not use, so a box that was left alone can be told from one
    // that was hidden, which gives nullopt.
    std::optional<std::string> state = std::string("untouched");
    std::vector<int64_t> pot;
    std::map<int, int> winners;  // how often each chair was shown as a winner
    int resets = 0;

    // The picture address is added after " @" only if there is one, so a bare "Guest" also proves
    // that no address was passed.
    void setPlayer(int chair, int64_t, const std::string& name, const std::string& url, bool) override {
        names[chair] = name + (url.empty() ? "" : " @" + url);
    }
    void clearPlayer(int chair, bool) override { names.erase(chair); }
    void setBalance(int, int64_t) override {}
    void showDealer(int, bool) override {}
    void showChipsBlock(int, bool) override {}
    void startTurnRing(int chair, int32_t left, int32_t total) override { rings[chair] = {left, total}; }
    void stopTurnRing(int chair) override { rings.erase(chair); }
    void hideBidMark(int chair) override { bidMarks[chair] = std::nullopt; }
    void showBidMark(int chair, int32_t bid) override { bidMarks[chair] = bid; }
    void showQuestionMark(int chair, bool shown) override { questions[chair] = shown; }
    void showTrumpFiguring(int chair, bool shown) override { figuring[chair] = shown; }
    void showPointView(int, bool) override {}
    void setPoints(int chair, const std::string& p) override { points[chair] = p; }
    void showWinner(int chair) override { ++winners[chair]; }
    std::string nameOf(int chair) const override { return "Seat" + std::to_string(chair); }
    void dealHand(const std::vector<std::string>& codes, std::optional<int> s,
                  std::function<void()> done) override {
        hand = codes;
        seventh = s;
        seventhAtHolder = std::move(done);
    }
    void setPlayable(int place, bool on) override {
        playable[place] = on;
        greyed[place] = !on;
    }
    // Turns the cards off but forgets the greying, unlike setPlayable(place, false), which greys
    // the card. That difference lets a test see which of the two ways the table used.
    void makeCardsUnclickable() override {
        for (auto& [place, on] : playable)
            on = false;
        greyed.clear();
    }
    void removeCard(int place) override { removed[place] = true; }
    void hideAllCards() override { ++resets; }
    void putSeventhBack() override {}
    void layCard(int slot, const std::string& code, int stack, std::optional<int>) override {
        laid.push_back(std::to_string(slot) + ":" + code + "@" + std::to_string(stack));
    }
    void gatherTrick(int slot) override { gathered.push_back(slot); }
    void clearTrick() override {}
    void showBidPopup(const std::vector<bool>& buttons, bool, int32_t, int32_t) override {
        bidShown = true;
        bidButtons = buttons;
    }
    void hideBidPopup() override { bidShown = false; }
    void showTrumpChooser(int32_t) override { chooserShown = true; }
    void hideTrumpChooser() override { chooserShown = false; }
    // Reads as chair, owner, symbol: "0 mine 3" is the player's own symbol 3 flying from chair 0.
    void flyTrumpCard(int chair, bool mine, int32_t symbol) override {
        trumpFlights.push_back(std::to_string(chair) + (mine ? " mine " : " theirs ") +
                               std::to_string(symbol));
    }
    void showTrumpButton(bool shown) override { trumpButton = shown; }
    void revealTrump(int32_t symbol, const std::string& card, bool mine) override {
        reveals.push_back(std::to_string(symbol) + " " + card + (mine ? " mine" : ""));
    }
    void resetTrump() override {}
    void setScores(const std::vector<std::string>& four) override { scores = four; }
    void showState(const std::optional<std::string>& text) override { state = text; }
    // Kept in the order boot, pot, service share, winners' share.
    void playBootPot(int64_t boot, int64_t p, int64_t service, int64_t winners) override {
        pot = {boot, p, service, winners};
    }
    void showWinnerPot(bool) override {}
};

struct Services : TwentyNineTableServices {
    std::vector<std::string> sent;
    std::vector<std::string> logs;
    // Written out as text at once, so the tests can search for fields. A needle that spans two
    // fields, such as card and autoPlay, also depends on their order and spacing in that text.
    void send(CommonLibrary::AbstractMessage& m) override {
        sent.push_back(CommonLibrary::JavaWrapper::write(m));
    }
    int64_t myPlayerId() const override { return kMe; }
    void log(const std::string& line) override { logs.push_back(line); }
    void playClick() override {}
    // The two sources get different prefixes, so a recorded name shows which one the table asked.
    std::string socialPictureUrl(int64_t id) override { return "social/" + std::to_string(id); }
    std::string playerPictureUrl(const std::string& name) override { return "bot/" + name; }
};

// Player 0 makes an empty seat: state 0 and no Player inside. The defaults, no social id and no
// image, leave the seat without a picture of its own.
TM::TableSeat seat(int32_t id, int64_t player, const std::string& name = "P", int64_t fbuid = 0,
                   const std::string& image = "") {
    TM::TableSeat s;
    s.id = id;
    s.state = player ? 1 : 0;
    if (player) {
        TM::Player p;
        p.userID = player;
        p.loginID = name;
        p.fbuid = fbuid;
        p.imageURL = image;
        s.player = p;
    }
    return s;
}

TM::TableSeats seats(std::vector<TM::TableSeat> list) {
    TM::TableSeats m;
    // The list is optional in the message, so it must be created before anything is pushed into
    // it.
    m.seats.emplace();
    for (auto& s : list)
        m.seats->push_back(s);
    return m;
}

TM::GamePlayNotif notif(int32_t type, int64_t player, std::vector<std::string> cards = {}, int32_t bid = 0) {
    TM::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    n.bidAmount = bid;
    // 15999 ms is just short of 16 s, so a ring of 15 shows that the time is cut to whole seconds
    // and not rounded.
    n.turnTime = 15999;
    n.timeLeft = 15999;
    // Created even when no cards follow, so the table receives an empty list and not an absent
    // one.
    n.tableCards.emplace();
    for (auto& c : cards)
        n.tableCards->push_back(c);
    return n;
}

class TwentyNineTableTest : public ::testing::Test {
  protected:
    // The same object is passed six times, once for each view interface.
    TwentyNineTableTest() : table({views, views, views, views, views, views}, services) {}
    // The player on seat 2: chairs 0..3 show seats 2, 3, 0, 1.
    void seatFour() {
        // Turning by two seats puts player 13 on chair 1, player 11 on chair 2 and player 12 on
        // chair 3; the chair numbers in the tests below follow from this.
        table.onTableSeats(seats(
            {seat(0, 11, "Asha"), seat(1, 12, "Bimal"), seat(2, kMe, "Guest"), seat(3, 13, "Chitralekha")}));
    }
    // The order of the codes sets the places, counted from 0, that tapCard, playable and the
    // view's removed map use.
    void deal(std::vector<std::string> codes, const std::string& seventh = "") {
        TM::GamePlayerHandCards h;
        h.playerHandCards.emplace();
        for (auto& c : codes)
            h.playerHandCards->push_back(c);
        h.seventhCard = seventh;
        table.onHandCards(h);
    }
    void options(std::vector<std::string> codes) {
        TM::UserCardOptions o;
        o.playableCards.emplace();
        for (auto& c : codes)
            o.playableCards->push_back(c);
        table.onUserCardOptions(o);
    }
    // Counts the messages that contain the text, so two hits within one message count once.
    int sentOf(const std::string& needle) const {
        int n = 0;
        for (const auto& s : services.sent)
            n += s.find(needle) != std::string::npos;
        return n;
    }

    // The table is built on views and services, so both are declared before it: members are
    // constructed in this order and destroyed in reverse.
    Views views;
    Services services;
    TwentyNineTable table;
};

TEST_F(TwentyNineTableTest, SeatsTurnSoThePlayerIsFirstAndNamesAndPicturesFollowTheirRules) {
    // Ids 1000 and 1001 stand on either side of the limit for social pictures: Asha gets the
    // picture named in her seat and Bimal the social one. "NA" is passed on like any other picture
    // name.
    table.onTableSeats(seats({seat(0, 11, "Asha", 1000, "bot7"), seat(1, 12, "Bimal", 1001),
                              seat(2, kMe, "Guest"), seat(3, 13, "Chitralekha", 0, "NA")}));
    EXPECT_EQ(table.seatIdAt(0), 2);
    EXPECT_EQ(table.seatIdAt(1), 3);
    EXPECT_EQ(table.seatIdAt(2), 0);
    EXPECT_EQ(table.seatIdAt(3), 1);
    EXPECT_EQ(views.names[0], "Guest");
    // Six characters; a social id of 1000 is not yet a social picture.
    EXPECT_EQ(views.names[1], "Chitra @bot/NA");
    EXPECT_EQ(views.names[2], "Asha @bot/bot7");
    EXPECT_EQ(views.names[3], "Bimal @social/1001");
    // The same list again changes nothing; an emptied seat clears its chair.
    table.onTableSeats(seats({seat(0, 0), seat(1, 12), seat(2, kMe), seat(3, 13)}));
    EXPECT_EQ(table.seatIdAt(0), 2);
    EXPECT_EQ(views.names.count(2), 0u);
    EXPECT_EQ(table.chairOfPlayer(0), 2) << "an empty chair counts as player 0";
    // Seven characters of two bytes each go in and six come out, 12 bytes; a cut after six bytes
    // would leave only three characters.
    EXPECT_EQ(TwentyNineTable::seatName("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")
        << "whole characters";
}

TEST_F(TwentyNineTableTest, WithoutThePlayerTheSeatsKeepTheirOwnOrder) {
    // None of these ids is kMe, so there is nothing to turn to chair 0 and chair and seat numbers
    // agree.
    table.onTableSeats(seats({seat(0, 11), seat(1, 12), seat(2, 13), seat(3, 14)}));
    for (int chair = 0; chair < 4; ++chair)
        EXPECT_EQ(table.seatIdAt(chair), chair);
}

TEST_F(TwentyNineTableTest, BiddingShowsThePlayersButtonsAndSendsTheBidOrAPass) {
    seatFour();
    TM::GamePlayBid bid;
    bid.playingPlayer = kMe;
    bid.minBid = 20;
    bid.isPassAllowed = true;
    bid.turnTime = 14500;
    table.onGamePlayBid(bid);
    ASSERT_TRUE(views.bidShown);
    // The buttons stand for the bids 16 to 28, so the index is the bid less 16: 19 is at 3 and 20
    // at 4.
    ASSERT_EQ(views.bidButtons.size(), 13u);
    EXPECT_FALSE(views.bidButtons[3]) << "19 hides";
    EXPECT_TRUE(views.bidButtons[4]) << "20 shows";
    table.bid(0);
    EXPECT_FALSE(views.bidShown);
    EXPECT_EQ(sentOf("\"bidAmount\":0"), 1) << "a pass";
    // Another player's bidding turn shows the question mark on that chair.
    bid.playingPlayer = 11;
    table.onGamePlayBid(bid);
    EXPECT_TRUE(views.questions[2]);
    // A bid notification: the amount, or the pass sign for 0; the other marks hide.
    table.onGamePlayNotif(notif(TwentyNineGameData::PLAYER_BID, 11, {}, 17));
    // The second bid sets the pass sign on chair 3 and takes the 17 off chair 2, so only the
    // latest bid stays marked.
    table.onGamePlayNotif(notif(TwentyNineGameData::PLAYER_BID, 12, {}, 0));
    EXPECT_EQ(views.bidMarks[2], std::nullopt);
    EXPECT_EQ(views.bidMarks[3], 0);
}

TEST(BidButtons, HideBelowTheLowestBidAndRunTheBarInWholeSeconds) {
    const struct {
        int32_t minBid;
        int shown;
    } cases[] = {{16, 13}, {17, 12}, {20, 9}, {28, 1}, {30, 0}, {-5, 13}};
    // From 16 to 28 the count is 29 less the lowest bid, so 20 leaves 9 buttons. Above 28 none are
    // left, and below 16 the count stays at 13.
    for (const auto& c : cases) {
        int n = 0;
        for (bool b : BidButtons::shown(c.minBid))
            n += b;
        EXPECT_EQ(n, c.shown) << c.minBid;
    }
    // The fraction is dropped, 14.5 s to 14, and a negative time gives an empty bar instead of a
    // negative one.
    EXPECT_EQ(BidButtons::barSeconds(14500), 14);
    EXPECT_EQ(BidButtons::barSeconds(-1), 0);
}

TEST_F(TwentyNineTableTest, TheTrumpIsSentFliesOnlyForASymbolAndOthersTrumpFliesFromTheirSeat) {
    seatFour();
    table.onTableTrumpSet();
    EXPECT_TRUE(views.chooserShown);
    // 7 picks the seventh card as trump: the choice is sent and the chooser closes, but no symbol
    // card flies.
    table.chooseTrump(7);
    EXPECT_FALSE(views.chooserShown);
    EXPECT_EQ(sentOf("\"trumpSymbol\":7"), 1);
    EXPECT_TRUE(views.trumpFlights.empty()) << "the seventh card goes by itself";
    table.chooseTrump(3);
    ASSERT_EQ(views.trumpFlights.size(), 1u);
    EXPECT_EQ(views.trumpFlights[0], "0 mine 3");
    EXPECT_TRUE(table.iAmTrumpOwner());

    // Player 13 sits on chair 1. TRUMP_SET starts the figuring sign there; TRUMP_OVER ends it and
    // sends the trump card off.
    table.onGamePlayNotif(notif(TwentyNineGameData::TRUMP_SET, 13));
    EXPECT_TRUE(views.figuring[1]);
    table.onGamePlayNotif(notif(TwentyNineGameData::TRUMP_OVER, 13));
    EXPECT_FALSE(views.figuring[1]);
    // Another player's trump flies as symbol 0, so the view is not told which suit was chosen.
    EXPECT_EQ(views.trumpFlights.back(), "1 theirs 0");
    // The trump now belongs to player 13, so the ownership gained by chooseTrump(3) has to go.
    EXPECT_FALSE(table.iAmTrumpOwner());

    TM::ShowTrumpResponse reveal;
    reveal.trumpSuite = 7;
    reveal.seventhCard = "7s";
    // The bid winner decides whether the reveal counts as the player's own, which adds "mine" to
    // the record.
    reveal.bidWinner = kMe;
    table.onShowTrumpResponse(reveal);
    EXPECT_EQ(views.reveals.back(), "7 7s mine");
    EXPECT_FALSE(table.iAmTrumpOwner()) << "the seventh card went back";
    EXPECT_FALSE(views.trumpButton);
}

TEST_F(TwentyNineTableTest, APlayedCardGoesOnceAndTheServersPlayForThePlayerSendsNothing) {
    seatFour();
    // The seventh card is named by its code, and the table finds its place in the hand: "7s" is
    // the last of eight, place 7.
    deal({"11s", "9s", "1h", "10h", "13c", "12c", "8d", "7s"}, "7s");
    EXPECT_EQ(views.seventh, 7);
    // Ends the card's flight by hand; the player holds the trump once this callback has run.
    views.seventhAtHolder();
    EXPECT_TRUE(table.iAmTrumpOwner());

    // Unplayable until the options name it; an empty list leaves the hand as it was.
    table.tapCard(0);
    EXPECT_EQ(sentOf("GamePlay"), 0);
    // Only places 0 and 1 are named, so "1h" at place 2 stays unplayable. The empty list that
    // follows must not wipe this out, or the tap on place 0 below would send nothing.
    options({"11s", "9s"});
    options({});
    EXPECT_TRUE(table.playable(0));
    EXPECT_FALSE(table.playable(2));
    table.onGamePlayNotif(notif(TwentyNineGameData::PLAYER_TURN, kMe));
    EXPECT_EQ(views.rings[0], std::make_pair(15, 15));
    table.tapCard(0);
    EXPECT_EQ(sentOf("\"card\":\"11s\",\"autoPlay\":false"), 1);
    EXPECT_FALSE(table.playable(1)) << "the whole hand waits for the next options";
    // A play that greyed each card would leave true entries here; the table is expected to use
    // makeCardsUnclickable, which leaves no greying behind.
    for (const auto& [place, grey] : views.greyed)
        EXPECT_FALSE(grey) << "card " << place << " greys out after the play";
    EXPECT_EQ(views.rings.count(0), 0u);
    // The server's echo of the tapped card changes nothing.
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, kMe, {"11s"}));
    // The tap already laid the card, so the echo must not add a second entry.
    EXPECT_EQ(views.laid, (std::vector<std::string>{"0:11s@0"}));

    // The server plays a card for the player: it leaves the hand as a tap does, and the card
    // goes out as the player's play, once.
    options({"9s"});
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, kMe, {"9s"}));
    EXPECT_TRUE(views.removed[1]);
    EXPECT_EQ(sentOf("\"card\":\"9s\",\"autoPlay\":false"), 1);
    // The repeated notification finds the card already played, so the count of sent messages stays
    // at one.
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, kMe, {"9s"}));
    EXPECT_EQ(sentOf("\"card\":\"9s\""), 1);
    // An empty table list, for the player or another, lays nothing.
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, kMe, {}));
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, 11, {}));
    // The two entries are "11s" from the tap and "9s" from the server's play.
    EXPECT_EQ(views.laid.size(), 2u);
}

TEST_F(TwentyNineTableTest, OthersCardsLieBeforeTheirChairsAndTheWinnerGathersTheTrick) {
    seatFour();
    deal({"11s"});
    options({"11s"});
    table.tapCard(0);
    // Each notification carries the whole trick so far, and its last code is the card just played:
    // here "7c" goes to chair 1 at height 1, above the player's own card.
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, 13, {"11s", "7c"}));
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, 11, {"11s", "7c", "8c"}));
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, 12, {"11s", "7c", "8c", "9c"}));
    EXPECT_EQ(views.laid, (std::vector<std::string>{"0:11s@0", "1:7c@1", "2:8c@2", "3:9c@3"}));
    EXPECT_EQ(table.trick().playerTurnCounter(), -1) << "the fourth card closes the count";
    TM::TrickWinner none;
    none.winnerCard = "13d";
    table.onTrickWinner(none);
    EXPECT_TRUE(views.gathered.empty()) << "a card in no slot gathers nothing";
    TM::TrickWinner winner;
    // "8c" was laid by player 11 in slot 2, so the winner is found by the card's slot and the
    // trick gathers there.
    winner.winnerCard = "8c";
    table.onTrickWinner(winner);
    EXPECT_EQ(views.gathered, (std::vector<int>{2}));
    // The count closed with the fourth card, so the next card lies at height 0 although nothing in
    // this test cleared the trick.
    table.onGamePlayNotif(notif(TwentyNineGameData::DISCARD, 13, {"10c"}));
    EXPECT_EQ(views.laid.back(), "1:10c@0") << "a new trick starts at the bottom";
}

TEST(TrickPile, CountsFourCardsAndStartsOverWithTheFifth) {
    TrickPile pile;
    // Slots run from 0 to 3. A refused card is not counted either, since the first card of the
    // loop below still gets height 0.
    EXPECT_EQ(pile.lay(4, "7c"), std::nullopt);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pile.lay(i, "c" + std::to_string(i)), i);
    EXPECT_EQ(pile.playerTurnCounter(), -1);
    // lay returns the height in the pile while slotOf returns the slot, hence 0 and 2 for the same
    // card.
    EXPECT_EQ(pile.lay(2, "x"), 0);
    EXPECT_EQ(pile.slotOf("x"), 2);
}

TEST_F(TwentyNineTableTest, ANewGameClearsTheBoardAndRunsThePotOnceWithFourBootsLessTheShare) {
    seatFour();
    TM::GameSetup setup;
    setup.dealer = 11;
    setup.bootAmount = 100;
    setup.chipsToSystem = 40;
    setup.maxBid = 28;
    table.onGameSetup(setup);
    EXPECT_EQ(views.scores, (std::vector<std::string>{"0", "0", "0", "0"}));
    // Four boots of 100 make the pot of 400, and 40 for the system leaves 360 to the winners.
    EXPECT_EQ(views.pot, (std::vector<int64_t>{100, 400, 40, 360}));
    EXPECT_EQ(table.maxBid(), 28);
    EXPECT_EQ(BootPot::of(100, 0).winners, 400);
    // 4 * 10 - 50 = -10: a share larger than the pot is not cut off at zero.
    EXPECT_EQ(BootPot::of(10, 50).winners, -10) << "shown with its sign";
    // Four times half the largest value does not fit into 64 bits, so the pot stops at the
    // maximum.
    EXPECT_EQ(BootPot::of(INT64_MAX / 2, 0).pot, INT64_MAX) << "no wrap";

    TM::ScoreWindow scores;
    scores.blueTeamTargetScore = 18;
    scores.blueTeamScore = 20;
    scores.redTeamTargetScore = 11;
    scores.redTeamScore = 8;
    scores.playerScore.emplace();
    // Player 999 has no chair, so the message mixes a score that can be placed with one that
    // cannot.
    TM::PlayerScore mine, stranger;
    mine.player = kMe;
    mine.score = 14;
    stranger.player = 999;
    stranger.score = 3;
    scores.playerScore->push_back(mine);
    scores.playerScore->push_back(stranger);
    table.onScoreWindow(scores);
    // The blue team comes before the red one, each with its target ahead of its score.
    EXPECT_EQ(views.scores, (std::vector<std::string>{"18", "20", "11", "8"}));
    EXPECT_EQ(views.points[0], "14");
}

TEST_F(TwentyNineTableTest, TheStateBoxShowsThreeStatesHidesTheOthersAndIgnoresUnknownOnes) {
    const struct {
        int32_t state;
        // The outer optional tells whether the box changes at all, the inner one whether it shows
        // a text or hides. States 8 and 0 leave the box alone, while 4 and 11 hide it.
        std::optional<std::optional<std::string>> box;
    } cases[] = {{1, std::optional<std::string>("Table Open")},
                 {2, std::optional<std::string>("Please wait for other players to join!")},
                 {3, std::optional<std::string>("Next game starts shortly")},
                 {4, std::optional<std::string>()},
                 {11, std::optional<std::string>()},
                 {8, std::nullopt},
                 {0, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TwentyNineTable::stateText(c.state), c.box) << c.state;
    TM::TableState state;
    state.tableState = 8;
    table.onTableState(state);
    // State 8 must not reach the view, so the starting text is still there; state 4 below does
    // reach it and hides the box.
    EXPECT_EQ(views.state, std::optional<std::string>("untouched"));
    state.tableState = 4;
    table.onTableState(state);
    EXPECT_EQ(views.state, std::nullopt);
}

}  // namespace

// A winners list however long shows each winning chair once: repeats, zeros and players not at
// the table add nothing.
TEST_F(TwentyNineTableTest, AWinnersListShowsEachWinningChairOnceHoweverLong) {
    // The winner is a function of the position, so each case can fill 20,000 entries. In the last
    // case odd positions give 0 and even ones ids from 1000 up, which match nobody seated; the
    // player comes only at 19999, so the list has to be read to its end.
    const struct {
        const char* name;
        std::function<int64_t(int i)> winner;
        std::map<int, int> shown;
    } cases[] = {
        {"one winner 20,000 times", [](int) { return int64_t{12}; }, {{3, 1}}},
        {"the four players in turn",
         [](int i) {
             // Players 11, 12, kMe and 13 sit on chairs 2, 3, 0 and 1, so each chair is named
             // 5,000 times and must still be shown once.
             return std::array<int64_t, 4>{11, 12, kMe, 13}[i % 4];
         },
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"zeros and strangers with one winner",
         [](int i) { return i == 19999 ? kMe
                            : i % 2    ? 0
                                       : 1000 + i; },
         {{0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same views serve all the cases, so the counts start afresh for each.
        views.winners.clear();
        seatFour();
        TM::GameWinner message;
        message.winners.emplace();
        for (int i = 0; i < 20000; ++i)
            message.winners->push_back(c.winner(i));
        table.onGameWinner(message);
        // Comparing the whole map catches a chair shown twice as well as a chair that should not
        // be shown at all.
        EXPECT_EQ(views.winners, c.shown);
    }
}
