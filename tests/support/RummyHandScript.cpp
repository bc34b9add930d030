/*
 * Plays the server's side of a rummy hand for one client, from the lobby answers and stake lists
 * to the score window. onFrame() takes the client's frames, and stage_ and turnOf_ decide which
 * moves it accepts. openTable() resets the state, seats the players and deals; a discard is
 * followed by scripted turns of Asha and Ravi and then the player's next turn, while a drop or a
 * declaration leads to endHand(). The player's latest card arrangement is kept in groups_ under
 * mutex_, so that a rejoin and the score window can show it and lastGroups() can be called from
 * another thread.
 */
#include "tests/support/RummyHandScript.h"

#include <algorithm>

#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/DealInfo.h"
#include "games/rummy/messages/RummyMessage/Declare.h"
#include "games/rummy/messages/RummyMessage/Discard.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/Finish.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/GameStatus.h"
#include "games/rummy/messages/RummyMessage/GameWinner.h"
#include "games/rummy/messages/RummyMessage/LeaveTable.h"
#include "games/rummy/messages/RummyMessage/PickC.h"
#include "games/rummy/messages/RummyMessage/Picko.h"
#include "games/rummy/messages/RummyMessage/Player.h"
#include "games/rummy/messages/RummyMessage/PlayerScore.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/PlayerStateDetails.h"
#include "games/rummy/messages/RummyMessage/ScoreWindow.h"
#include "games/rummy/messages/RummyMessage/Setup.h"
#include "games/rummy/messages/RummyMessage/StakeUpdate.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeat.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TakeToLobby.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessage/ABFeatures.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "messages/common/CommonMessage/GetAllTemplate.h"
#include "messages/common/CommonMessage/GetAllTemplateResponse.h"
#include "messages/common/CommonMessage/LobbyItemList.h"
#include "messages/common/CommonMessage/NLBootRequest.h"
#include "messages/common/CommonMessage/NLBootResponse.h"
#include "messages/common/CommonMessage/RummyTournamentDet.h"
#include "messages/common/CommonMessage/TemplateDetailResponse.h"
#include "messages/common/CommonMessage/TournamentRequest.h"
#include "messages/common/CommonMessage/TournamentResponse.h"

namespace testsupport {

namespace {
namespace CM = CommonMessage;
namespace RM = RummyMessage;
using namespace std::chrono_literals;
using CommonLibrary::JavaWrapper;

// Notification types and game states the table reads.
enum Notif : int32_t {
    TURN = 1,
    DROP = 2,
    PICK_OPEN = 3,
    PICK_CLOSED = 4,
    DISCARD = 5,
    WINNER = 6,
    FINISH = 7
};
enum Status : int32_t { DEALING = 3, IN_PROGRESS = 4, COMPLETED = 6 };
constexpr int32_t kTurnMillis = 30000;

RM::TableSeat seat(int32_t id, int64_t player, const std::string& name, int64_t balance) {
    RM::TableSeat s;
    s.id = id;
    s.state = 1;
    s.seatPlayerBalance = balance;
    RM::Player p;
    p.userID = player;
    p.loginID = name;
    s.player = p;
    return s;
}

// The ante is one eightieth of the buy-in: 400 gives 5, 800 gives 10 and 1600 gives 20. An 800
// table therefore matches the first step of the bet stake ladder.
CM::TemplateDetailResponse stake(int32_t id, int32_t seats, int32_t minBuyin) {
    CM::TemplateDetailResponse t;
    t.templateID = id;
    t.fixedLimit = 1;
    t.maxPlayer = seats;
    t.minBuyin = minBuyin;
    t.ante = minBuyin / 80;
    t.variationList.emplace();
    return t;
}

// The bet-rummy stake ladder, per point.
const std::vector<int64_t> kBetStakes = {10, 20, 30, 40};
// What the others throw, turn after turn.
const std::vector<std::string> kOthersDiscards = {"13h", "6s", "4c", "11s", "2h", "10c", "7d", "3d"};
}  // namespace

const std::vector<std::string>& RummyHandScript::dealtHand() {
    // Thirteen cards that lack one for a full hand: 1s 2s 3s, 4h to 7h and the three nines are
    // complete, 10d 11d needs a neighbour, and 2c is spare.
    static const std::vector<std::string> hand = {"1s", "2s", "3s", "4h",  "5h",  "6h", "7h",
                                                  "9c", "9d", "9s", "10d", "11d", "2c"};
    return hand;
}

const std::vector<std::string>& RummyHandScript::closedDeckForPlayer() {
    // Handed out in this order as the player picks from the closed deck. The second, 12d,
    // completes 10d 11d, so the hand can be finished by throwing 2c.
    static const std::vector<std::string> cards = {"5c", "12d", "3h", "12c", "6d", "1h"};
    return cards;
}

RummyHandScript::RummyHandScript(FakeGameServer& server, Options options)
    : ScriptedServer(server, options, {2}, kTable) {
    // Started from this constructor's body, so that frames are handled by this class's onFrame()
    // with its members already built.
    start();
}

RummyHandScript::~RummyHandScript() {
    // Stopped first, while the members the script works on still exist.
    stop();
}

rummy::CardGroups RummyHandScript::lastGroups() const {
    // Returns a copy made under the lock, since the script may replace groups_ at the next move.
    std::lock_guard lock(mutex_);
    return groups_;
}

RM::GamePlayNotif RummyHandScript::notif(int32_t type, int64_t player, const std::string& card) const {
    RM::GamePlayNotif n;
    n.notifType = type;
    n.playingUser = player;
    // Left unset when no card is given, as for the others' picks from the closed deck, whose card
    // the player must not see.
    if (!card.empty())
        n.cardId = card;
    n.timeLeft = n.playTimeout = kTurnMillis;
    n.closedDeckSize = 70;
    // A snapshot of the pile as it is now. Callers that move a card on or off the pile must do so
    // before building the notification, or the client would be shown the pile from before the
    // move.
    n.openDeck = std::vector<std::optional<std::string>>(openPile_.begin(), openPile_.end());
    // A bet-rummy turn, pick or discard carries the table's stake, which prices the drop.
    if (variant_ == Variant::Bet)
        n.currentStake = stake_;
    return n;
}

std::optional<ScriptedServer::RunningTable> RummyHandScript::runningTable() const {
    // The same two stages that rejoinTable() accepts, so a table reported here can also be rebuilt
    // for the client.
    if (stage_ == Stage::Playing || stage_ == Stage::Declaring)
        return RunningTable{2, table()};
    return std::nullopt;
}

void RummyHandScript::onFrame(const CommonLibrary::Frame& frame) {
    // Stores the arrangement sent along with a move. The lock ends with the lambda, which matters
    // because endHand() and rejoinTable() read the groups back through lastGroups(), and mutex_
    // cannot be locked twice by one thread.
    const auto keep = [this](const rummy::GroupCards::Wire& wire) {
        std::lock_guard lock(mutex_);
        groups_ = rummy::GroupCards::fromWire(wire);
    };
    // Picks, discards, drops and finishes count only while the hand is being played and it is the
    // player's turn, and a declaration only after a finish. A move at any other time matches no
    // branch and gets no answer.
    const int32_t id = frame.classID;
    if (id == CM::GetAllTemplate::CLASS_ID) {
        answerLobby();
    } else if (id == CM::TournamentRequest::CLASS_ID) {
        CM::TournamentResponse list;
        list.gameId = 2;
        list.itemToShow = 0;
        list.dealsRummyDetList.emplace();
        CM::RummyTournamentDet row;
        row.templateId = kTournamentTemplate;
        row.prizes = std::vector<int64_t>{1200, 300};
        row.noOfPlayers = 3;
        row.noOfDeals = 2;
        row.minBuyIn = 500;
        list.dealsRummyDetList->push_back(row);
        toClient(list);
    } else if (id == CM::NLBootRequest::CLASS_ID) {
        if (JavaWrapper::read<CM::NLBootRequest>(frame.message()).IsBetRummy)
            offerBetRummyStakes();
    } else if (const auto chosen = seatAsked(frame)) {
        // Both bet stakes the picker offers seat at a bet table of the stake chosen.
        const bool bet = *chosen == kBetTemplate || *chosen == kBetTemplate + 1;
        if (bet)
            betTemplate_ = *chosen;
        openTable(*chosen == kTournamentTemplate ? Variant::Deals : bet ? Variant::Bet : Variant::Points);
    } else if (id == RM::Setup::CLASS_ID) {
        if (JavaWrapper::read<RM::Setup>(frame.message()).recon)
            rejoinTable();
    } else if (id == RM::PickC::CLASS_ID && stage_ == Stage::Playing && turnOf_ == kPlayer) {
        keep(JavaWrapper::read<RM::PickC>(frame.message()).groupCards);
        // The picks run through the list and start again at 5c after the sixth.
        const auto& deck = closedDeckForPlayer();
        toTable(notif(PICK_CLOSED, kPlayer, deck[picks_++ % deck.size()]));
    } else if (id == RM::Picko::CLASS_ID && stage_ == Stage::Playing && turnOf_ == kPlayer &&
               !openPile_.empty()) {
        keep(JavaWrapper::read<RM::Picko>(frame.message()).groupCards);
        // The top of the open pile is its last element. It is copied and removed before the
        // notification, which lists what is left.
        const std::string top = openPile_.back();
        openPile_.pop_back();
        toTable(notif(PICK_OPEN, kPlayer, top));
    } else if (id == RM::Discard::CLASS_ID && stage_ == Stage::Playing && turnOf_ == kPlayer) {
        const auto discard = JavaWrapper::read<RM::Discard>(frame.message());
        keep(discard.groupCards);
        const std::string card = discard.discardCard.value_or("");
        openPile_.push_back(card);
        toTable(notif(DISCARD, kPlayer, card));
        // A raise may come with the discard. It counts only if it is above the current stake, and
        // it is announced before the others move, so that their notifications already carry the
        // new stake.
        if (variant_ == Variant::Bet && discard.stakeUpdateReq && discard.stakeUpdateReq->stakeVal > stake_)
            raise(kPlayer, discard.stakeUpdateReq->stakeVal);
        // Plays both opponents' turns, pauses included, before it returns; the player's next turn
        // is opened only then.
        othersPlay();
        playersTurn();
    } else if (id == RM::Drop::CLASS_ID && stage_ == Stage::Playing && turnOf_ == kPlayer) {
        // endHand() reads this to list the player among the losers as dropped.
        dropped_ = true;
        RM::GamePlayNotif n = notif(DROP, kPlayer);
        // A drop costs 20 points, at 5 chips a point 100 chips; endHand() uses the same figures.
        n.playerScore = 20;
        n.chipValue = 100;
        toTable(n);
        othersPlay();
        endHand(kAsha);
    } else if (id == RM::Finish::CLASS_ID && stage_ == Stage::Playing && turnOf_ == kPlayer) {
        const auto finish = JavaWrapper::read<RM::Finish>(frame.message());
        keep(finish.groupCards);
        // The hand now waits for the declaration. No turn is passed on, and the change of stage
        // alone shuts out further picks and discards, as turnOf_ still names the player.
        stage_ = Stage::Declaring;
        toTable(notif(FINISH, kPlayer, finish.discardCard.value_or("")));
    } else if (id == RM::Declare::CLASS_ID && stage_ == Stage::Declaring) {
        keep(JavaWrapper::read<RM::Declare>(frame.message()).groupCards);
        // The declared groups are not scored: the player wins with whatever arrangement was sent,
        // and the score window shows it.
        endHand(kPlayer);
    } else if (id == RM::LeaveTable::CLASS_ID) {
        // With the stage back at the lobby, runningTable() no longer reports a table and a rejoin
        // is not answered.
        stage_ = Stage::Lobby;
        RM::TakeToLobby back;
        back.gplayerID = kPlayer;
        toTable(back);
    }
}

void RummyHandScript::answerLobby() {
    CM::ABFeatures features;
    features.defaultOption = 5;  // five-seat tables
    features.dealsRummyEnable = true;
    // Bet rummy straight to its stakes.
    features.isExtreamStake = true;
    features.extreamStakePopup = 0;
    features.isBRBootSelector = true;
    toClient(features);
    CM::AccountDetailResponse account;
    account.chipsStck = 5000;
    toClient(account);
    CM::LobbyItemList items;
    items.itemId = std::vector<int32_t>{1, 2, 3, 4};
    toClient(items);
    CM::GetAllTemplateResponse all;
    all.getAllTemplate.emplace();
    all.getAllTemplate->push_back(stake(30, 2, 400));
    // Template 31 is the one seatAtTable() names for a points table, so the two must stay in step.
    all.getAllTemplate->push_back(stake(31, 5, 400));
    // The bet-rummy tables' entry (their type in fixedLimit), for the chips test before a seat.
    CM::TemplateDetailResponse bet = stake(40, 5, 800);
    bet.fixedLimit = 4;
    all.getAllTemplate->push_back(bet);
    toClient(all);
}

void RummyHandScript::offerBetRummyStakes() {
    CM::NLBootResponse boots;
    boots.gameId = 2;
    boots.IsBetRummy = true;
    boots.getAllTemplate.emplace();
    // Two consecutive templates, with antes of 10 and 20. onFrame() recognises a bet table by
    // these same two ids.
    for (const auto& [id, minBuyin] : {std::pair{kBetTemplate, 800}, std::pair{kBetTemplate + 1, 1600}}) {
        CM::TemplateDetailResponse t = stake(id, 5, minBuyin);
        t.fixedLimit = 8;  // bet rummy
        boots.getAllTemplate->push_back(t);
    }
    boots.eligibleTemplateId = std::vector<int32_t>{kBetTemplate, kBetTemplate + 1};
    boots.ImageList.emplace();
    boots.sdStreakDet.emplace();
    toClient(boots);
}

void RummyHandScript::raise(int64_t player, int64_t to) {
    // Set before the message is filled, and read by each later notif() at a bet table. The call
    // also serves to announce an unchanged stake, with player 0 when nobody raised.
    stake_ = to;
    RM::StakeUpdate update;
    update.currentStake = stake_;
    // With the ladder 10, 20, 30, 40 the limit sent is 40 and the step 10.
    update.maxStake = kBetStakes.back();
    update.incrementVal = kBetStakes[1] - kBetStakes[0];
    update.raisedPlayer = player;
    update.maxRaiseCnt = 3;
    update.stakeList = kBetStakes;
    toTable(update);
}

// Sends the table, its seats and the playing order, for a fresh table and for a rejoin alike;
// recon tells the client which it is. The three players take chairs 0, 2 and 4 of five.
void RummyHandScript::seatAtTable(bool recon) {
    RM::TableInfo info;
    info.tableID = table();
    info.maxPlayer = 5;
    // The server's numbering: 1 points, 2 bet, 4 deals rummy.
    info.tableType = variant_ == Variant::Deals ? 4 : variant_ == Variant::Bet ? 2 : 1;
    info.templateId = variant_ == Variant::Deals ? kTournamentTemplate
                      : variant_ == Variant::Bet ? betTemplate_
                                                 : 31;
    toTable(info);
    RM::TableSeats seats;
    seats.seats.emplace();
    seats.seats->push_back(seat(0, kAsha, "Asha", 3200));
    seats.seats->push_back(seat(2, kPlayer, "Guest", 5000));
    seats.seats->push_back(seat(4, kRavi, "Ravi", 2700));
    seats.recon = recon;
    toTable(seats);
    RM::PlayerSeq order;
    order.playerIdList = std::vector<int64_t>{kPlayer, kAsha, kRavi};
    toTable(order);
}

// Sends the hand with the open pile as it stands, then the status that play is under way. A new
// table passes the dealt cards as a single group, a rejoin the groups as the player left them.
void RummyHandScript::deal(const rummy::CardGroups& hand, bool recon) {
    RM::GameSetup setup;
    setup.playerHandCard = rummy::GroupCards::toWire(hand);
    setup.jokerCard = kJoker;
    setup.openDeck = std::vector<std::optional<std::string>>(openPile_.begin(), openPile_.end());
    setup.closedDeckSize = 70;
    setup.dealer = kRavi;
    setup.recon = recon;
    toTable(setup);
    RM::GameStatus playing;
    playing.status = IN_PROGRESS;
    toTable(playing);
}

void RummyHandScript::openTable(Variant variant) {
    // The state is reset before anything is sent, because seatAtTable(), deal() and notif() build
    // their messages from it.
    variant_ = variant;
    stake_ = kBetStakes.front();
    dropped_ = false;
    picks_ = 0;
    openPile_ = {"13c"};
    {
        std::lock_guard lock(mutex_);
        // Filled at once, so that a rejoin before the player's first move still finds a hand to
        // show.
        groups_ = {dealtHand()};
    }
    stage_ = Stage::Playing;
    seatAtTable(false);
    if (variant_ == Variant::Deals) {
        RM::DealInfo info;
        info.currentDeal = 1;
        info.totalDeals = 2;
        info.chipsPerPoint = 5;
        toTable(info);
    }
    RM::GameStatus dealing;
    dealing.status = DEALING;
    toTable(dealing);
    deal({dealtHand()}, false);
    // Nobody has raised yet: this tells the client the opening stake and the ladder it can climb.
    if (variant_ == Variant::Bet)
        raise(0, stake_);
    playersTurn();
}

void RummyHandScript::rejoinTable() {
    // Outside a running hand there is nothing to restore, and the request gets no answer.
    if (stage_ != Stage::Playing && stage_ != Stage::Declaring)
        return;
    seatAtTable(true);
    // The hand as the player last arranged it.
    deal(lastGroups(), true);
    if (variant_ == Variant::Bet)
        raise(0, stake_);
    // While a declaration is awaited there is no turn to give back, so the table and the hand are
    // all that is sent.
    if (stage_ == Stage::Playing && turnOf_ == kPlayer) {
        RM::GamePlayNotif n = notif(TURN, kPlayer);
        n.recon = true;
        toTable(n);
    }
}

void RummyHandScript::playersTurn() {
    turnOf_ = kPlayer;
    toTable(notif(TURN, kPlayer));
}

// Gives Asha and then Ravi a full turn: turn, pick, discard, with pauses so the client can show
// them. turnOf_ is left at Ravi, so the caller must go on with playersTurn() or endHand(), or the
// player's moves would stay ignored.
void RummyHandScript::othersPlay() {
    for (int64_t other : {kAsha, kRavi}) {
        turnOf_ = other;
        toTable(notif(TURN, other));
        pause();
        toTable(notif(PICK_CLOSED, other));
        pause();
        // The remainder keeps the index inside the list, which starts again at 13h after its
        // eighth card.
        const std::string card = kOthersDiscards[thrown_++ % kOthersDiscards.size()];
        openPile_.push_back(card);
        toTable(notif(DISCARD, other, card));
        // At a bet-rummy table Asha raises the stake a step while it can go up.
        if (variant_ == Variant::Bet && other == kAsha && stake_ < kBetStakes.back())
            raise(kAsha, *std::upper_bound(kBetStakes.begin(), kBetStakes.end(), stake_));
        pause();
    }
}

// Closes the hand with the winner, the losers' states, the final status and the score window. It
// is called with the player after a declaration or with Asha after a drop; Ravi never wins.
void RummyHandScript::endHand(int64_t winner) {
    // Changed before the messages go out, so the finished hand is no longer offered for a rejoin.
    stage_ = Stage::Over;
    turnOf_ = 0;
    toTable(notif(WINNER, winner));
    // A fixed 450 chips whoever wins, at the 5 chips a point also used for the losers.
    const int64_t pot = 2 * 45 * 5;
    RM::GameWinner won;
    won.gplayerID = winner;
    won.chipsWon = pot;
    toTable(won);
    RM::PlayerStateDetails states;
    states.winnerId = winner;
    states.playerDetails.emplace();
    const struct {
        int64_t player;
        int32_t points;
    } losers[] = {{kAsha, 45}, {kRavi, 30}, {kPlayer, 20}};
    for (const auto& l : losers) {
        // The winner is left out, and so is the player unless they dropped. After a drop the list
        // holds Ravi with 30 points and the player with 20, after a declaration Asha with 45 and
        // Ravi with 30.
        if (l.player == winner || (l.player == kPlayer && !dropped_))
            continue;
        RM::PlayerState s;
        s.gPlayerId = l.player;
        s.status = l.player == kPlayer ? 2 : 0;  // dropped, lost
        s.points = l.points;
        s.chipValue = l.points * 5;
        states.playerDetails->push_back(s);
    }
    toTable(states);
    RM::GameStatus done;
    done.status = COMPLETED;
    toTable(done);

    RM::ScoreWindow scores;
    scores.jokerCard = kJoker;
    scores.playerScoreList.emplace();
    const auto add = [&](int64_t player, const std::string& name, int64_t points, rummy::CardGroups cards) {
        RM::PlayerScore row;
        RM::Player p;
        p.userID = player;
        p.loginID = name;
        row.gPlayer = p;
        row.score = points;
        // Winners show the pot as a gain, the others their points as a loss: Ravi's 30 points
        // become -150.
        row.chipValue = player == winner ? pot : -points * 5;
        row.status = player == winner ? 1 : 0;
        row.cards = rummy::GroupCards::toWire(cards);
        scores.playerScoreList->push_back(row);
    };
    // The player loses here only by dropping, hence the 20 points, the same as in the losers' list
    // above. The cards are shown in the arrangement last sent.
    add(kPlayer, "Guest", winner == kPlayer ? 0 : 20, lastGroups());
    add(kAsha, "Asha", winner == kAsha ? 0 : 45, {{"13h", "13s", "13d"}, {"4s", "6s", "7c"}, {"2d", "11c"}});
    add(kRavi, "Ravi", 30, {{"5s", "6c", "7s"}, {"10h", "10s"}, {"1d", "12h"}});
    toTable(scores);
}

}  // namespace testsupport
