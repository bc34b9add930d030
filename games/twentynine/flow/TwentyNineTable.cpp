/*
 * Drives a table of four chairs: server messages become calls on the seat, hand, bidding, trick,
 * trump and board views, and the player's taps become requests sent through the services. Chairs
 * are screen places and seats are the server's numbers; messages name players, so nearly
 * everything is looked up by player id in chairs_, which the seat list fills. A hand is three
 * lists with one index, the place: hand_ keeps the codes, inHand_ what is still held, playable_
 * what may be tapped. A new game clears these before cards are dealt, card options then open
 * places for tapping, and playing a card closes them all again.
 */
#include "games/twentynine/flow/TwentyNineTable.h"

#include <algorithm>
#include <set>

#include "games/twentynine/messages/TwentyNineMessage/GamePlayBid.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayBidRequest.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayMessage.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayNotif.h"
#include "games/twentynine/messages/TwentyNineMessage/GamePlayerHandCards.h"
#include "games/twentynine/messages/TwentyNineMessage/GameSetup.h"
#include "games/twentynine/messages/TwentyNineMessage/GameWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/Player.h"
#include "games/twentynine/messages/TwentyNineMessage/ScoreWindow.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpRequest.h"
#include "games/twentynine/messages/TwentyNineMessage/ShowTrumpResponse.h"
#include "games/twentynine/messages/TwentyNineMessage/TableSeats.h"
#include "games/twentynine/messages/TwentyNineMessage/TableState.h"
#include "games/twentynine/messages/TwentyNineMessage/TableTrumpRequest.h"
#include "games/twentynine/messages/TwentyNineMessage/TrickWinner.h"
#include "games/twentynine/messages/TwentyNineMessage/UserCardOptions.h"
#include "games/twentynine/model/BidButtons.h"
#include "games/twentynine/model/BootPot.h"

namespace twentynine {

namespace TM = TwentyNineMessage;
using Notif = TwentyNineGameData::GamePlayNotifTypes;
using State = TwentyNineGameData::TableStatusValues;

namespace {
// An absent string and an empty one read the same from here on, so callers need only test for
// empty.
std::string text(const std::optional<std::string>& s) {
    return s.value_or("");
}
}  // namespace

TwentyNineTable::TwentyNineTable(TwentyNineTableViews views, TwentyNineTableServices& services)
    : views_(views), services_(services) {
    // Until the first seat list the chairs show the seats in their own order.
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[static_cast<std::size_t>(chair)].seatId = chair;
}

// ---------------------------------------------------------------- seats

std::optional<int> TwentyNineTable::chairOfPlayer(int64_t playerId) const {
    // An empty seat counts as player 0, as the server's lists do.
    for (int chair = 0; chair < kChairs; ++chair)
        if (chairs_[static_cast<std::size_t>(chair)].playerId == playerId)
            return chair;
    // Nobody by that id sits here. An id of 0 finds the first empty chair instead of ending here,
    // so callers that mean a real player test for 0 themselves.
    return std::nullopt;
}

// Decides which server seat each chair stands for. With the player on seat 2, chair 0 gets seat 2;
// with no list, or a list without the player, seat 0 stays at chair 0. It must run before the
// seats are read, since they are matched to chairs by seatId.
void TwentyNineTable::rotateSeats(const TM::TableSeats& message) {
    std::optional<int32_t> mine;
    if (message.seats)
        for (const auto& seat : *message.seats)
            if (seat && seat->player && seat->player->userID == services_.myPlayerId()) {
                mine = seat->id;
                break;
            }
    // The player's chair is 0; without the player the seats keep their own order.
    const table::SeatMap map({0, 1, 2, 3}, mine.value_or(0), 0);
    // A chair the map has no seat for falls back to its own number, so every chair ends up with a
    // seatId.
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[static_cast<std::size_t>(chair)].seatId = map.seatAt(chair).value_or(chair);
}

// Works on differences: a free chair whose seat is occupied is filled, a taken chair whose seat
// has state 0 is emptied, and the rest are left as they are. A list that comes twice therefore
// seats nobody a second time.
void TwentyNineTable::onTableSeats(const TM::TableSeats& message) {
    rotateSeats(message);
    if (!message.seats)
        return;
    for (const auto& seat : *message.seats) {
        if (!seat)
            continue;
        std::optional<int> chair;
        for (int c = 0; c < kChairs; ++c)
            if (chairs_[static_cast<std::size_t>(c)].seatId == seat->id)
                chair = c;
        // A seat number that no chair stands for is passed over.
        if (!chair)
            continue;
        Chair& here = chairs_[static_cast<std::size_t>(*chair)];
        if (!here.taken && seat->state > 0 && seat->player) {
            sitDown(*chair, *seat->player, seat->seatPlayerBalance);
        } else if (here.taken && seat->state == 0) {
            // The record goes back to empty with player 0 but keeps its seat number, by which the
            // next list finds this chair again.
            here = Chair{here.seatId, 0, false};
            views_.seats.clearPlayer(*chair, true);
        }
    }
}

// The id stored here is what chairOfPlayer searches, so bids, turns, cards and scores reach a
// player only after this has run.
void TwentyNineTable::sitDown(int chair, const TM::Player& player, int64_t balance) {
    Chair& here = chairs_[static_cast<std::size_t>(chair)];
    here.taken = true;
    here.playerId = player.userID;
    views_.seats.setPlayer(chair, player.userID, seatName(text(player.loginID)), pictureOf(player), true);
    views_.seats.setBalance(chair, balance);
}

// A social id above the limit wins over a named image. With neither, the result is empty and no
// service is asked.
std::string TwentyNineTable::pictureOf(const TM::Player& player) {
    if (player.fbuid > kSocialIdAbove)
        return services_.socialPictureUrl(player.fbuid);
    const std::string name = text(player.imageURL);
    return name.empty() ? std::string() : services_.playerPictureUrl(name);
}

// Cuts a name to kNameLength characters, counting UTF-8 characters and not bytes, so a letter is
// not split in the middle. For the two bytes C3 A9, the first step passes C3, the inner loop
// passes A9 because its top bits are 10, and the count rises by one. A shorter name comes back
// whole.
std::string TwentyNineTable::seatName(const std::string& name) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < name.size() && count < kNameLength; ++count) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            ++end;
    }
    return name.substr(0, end);
}

void TwentyNineTable::stopAllTurnRings() {
    for (int chair = 0; chair < kChairs; ++chair)
        views_.seats.stopTurnRing(chair);
}

void TwentyNineTable::hideAllBidMarks() {
    for (int chair = 0; chair < kChairs; ++chair)
        views_.seats.hideBidMark(chair);
}

// ---------------------------------------------------------------- table state and new game

std::optional<std::optional<std::string>> TwentyNineTable::stateText(int32_t tableState) {
    // The two layers of the result mean different things: a filled outer value with an empty inner
    // one tells the board there is no text for this state, while an empty outer value means the
    // state is unknown and the board is not called at all.
    switch (tableState) {
        case State::TABLE_OPEN:
            return std::optional<std::string>("Table Open");
        case State::REGISTERING:
            return std::optional<std::string>("Please wait for other players to join!");
        case State::STARTING:
            return std::optional<std::string>("Next game starts shortly");
        case State::IN_PROGRESS:
        case State::IN_BETWEEN_MATCHES:
        case State::COMPLETED:
        case State::WAITING_FOR_GAME_END:
        case State::CRASHED:
        case State::TRN_END:
        case State::IN_BETWEEN_QZ_DEALS:
            return std::optional<std::string>();
        default:
            return std::nullopt;
    }
}

void TwentyNineTable::onTableState(const TM::TableState& message) {
    if (const auto box = stateText(message.tableState))
        views_.board.showState(*box);
    // The log texts, their spacing included, are the ones the log readers know.
    static constexpr const char* kNames[] = {"",
                                             "  TABLE_OPEN",
                                             " REGISTERING",
                                             " STARTING",
                                             " IN_PROGRESS",
                                             " IN_BETWEEN_MATCHES ",
                                             "  COMPLETED",
                                             " WAITING_FOR_GAME_END",
                                             "",
                                             " CRASHED",
                                             " TRN_END",
                                             " IN_BETWEEN_QZ_DEALS"};
    // The state number is the index into kNames, so the range test has to come before the lookup.
    // Number 8 has no name in the list and is not logged.
    if (message.tableState >= State::TABLE_OPEN && message.tableState <= State::IN_BETWEEN_QZ_DEALS &&
        message.tableState != 8)
        services_.log(std::string("OnTableStateReceived received:") + kNames[message.tableState]);
}

// Clears what belongs to one game and keeps who sits where, since seats outlast a game. The three
// hand lists are emptied together because they share an index; until the next deal no place counts
// as held, so taps do nothing.
void TwentyNineTable::resetPlayerData() {
    views_.hand.hideAllCards();
    hand_.clear();
    inHand_.clear();
    playable_.clear();
    for (int chair = 0; chair < kChairs; ++chair) {
        views_.seats.showDealer(chair, false);
        views_.seats.showChipsBlock(chair, true);
        views_.seats.showPointView(chair, false);
        views_.seats.setPoints(chair, "0");
    }
    views_.board.showWinnerPot(false);
    views_.board.setScores({"0", "0", "0", "0"});
    views_.hand.putSeventhBack();
    views_.trump.resetTrump();
    iAmTrumpOwner_ = false;
    // The model and the view of the trick are emptied together, because the stack position the
    // model gives for a card is the one the view is told to use.
    trick_.clear();
    views_.trick.clearTrick();
}

void TwentyNineTable::onGameSetup(const TM::GameSetup& message) {
    maxBid_ = message.maxBid;
    // The reset takes the dealer mark off all chairs, so it has to come before the new dealer is
    // marked.
    resetPlayerData();
    // Without the test for 0, a game with no dealer would mark the first empty chair.
    if (const auto dealer = chairOfPlayer(message.dealer); dealer && message.dealer != 0)
        views_.seats.showDealer(*dealer, true);
    for (int chair = 0; chair < kChairs; ++chair)
        views_.seats.showChipsBlock(chair, true);
    // One pot in the middle, shown once per game.
    const BootPot pot = BootPot::of(message.bootAmount, message.chipsToSystem);
    views_.board.playBootPot(message.bootAmount, pot.pot, pot.service, pot.winners);
}

// ---------------------------------------------------------------- hand and bidding

void TwentyNineTable::onHandCards(const TM::GamePlayerHandCards& message) {
    hand_.clear();
    if (message.playerHandCards)
        for (const auto& code : *message.playerHandCards) {
            // A hand longer than the row shows as many cards as there are places.
            if (hand_.size() == kHandPlaces)
                break;
            hand_.push_back(text(code));
        }
    // Both lists take the length of the hand. Every card is held but none can be tapped until the
    // server sends the card options.
    inHand_.assign(hand_.size(), true);
    playable_.assign(hand_.size(), false);
    std::optional<int> seventh;
    const std::string seventhCard = text(message.seventhCard);
    // The lookup reads hand_ and inHand_, so it has to follow their filling. A seventh card that
    // is not among the places shown leaves the place empty.
    if (!seventhCard.empty())
        if (const auto place = handPlaceOf(seventhCard))
            seventh = *place;
    // The callback holds a bare pointer to this table, so the table must still exist whenever the
    // hand view calls it.
    views_.hand.dealHand(hand_, seventh, [this] { iAmTrumpOwner_ = true; });
}

void TwentyNineTable::onGamePlayBid(const TM::GamePlayBid& message) {
    if (message.playingPlayer == services_.myPlayerId()) {
        minBid_ = message.minBid;
        services_.log("***************************************** time out request " +
                      std::to_string(message.turnTime));
        // A negative turn time is passed on as 0 for the last value.
        views_.bidding.showBidPopup(BidButtons::shown(message.minBid), message.isPassAllowed,
                                    BidButtons::barSeconds(message.turnTime), std::max(0, message.turnTime));
        return;
    }
    // Somebody else is to bid: only a question mark at that chair tells the player so, and nothing
    // can be answered from here.
    services_.log("OnGamePlayBid: " + std::to_string(message.playingPlayer));
    const auto chair = message.playingPlayer != 0 ? chairOfPlayer(message.playingPlayer) : std::nullopt;
    services_.log("playervieww name: " + (chair ? views_.seats.nameOf(*chair) : std::string()));
    if (chair)
        views_.seats.showQuestionMark(*chair, true);
}

// The popup closes at once, without waiting for the server to answer the bid.
void TwentyNineTable::bid(int32_t amount) {
    views_.bidding.hideBidPopup();
    TM::GamePlayBidRequest request;
    request.bidAmount = amount;
    services_.send(request);
    services_.playClick();
}

void TwentyNineTable::onTableTrumpSet() {
    views_.bidding.showTrumpChooser(kTrumpChooserSeconds);
}

// The request goes out for either kind of trump. Ownership is claimed here only for a symbol
// trump, and only if the player sits at chair 0; an id found at no chair compares unequal to 0 and
// changes nothing.
void TwentyNineTable::chooseTrump(int32_t symbol) {
    views_.bidding.hideTrumpChooser();
    TM::TableTrumpRequest request;
    request.trumpSymbol = symbol;
    services_.send(request);
    // The seventh card goes to the holder by itself; a symbol trump flies from the player's seat.
    if (symbol != kSeventhCardTrump && chairOfPlayer(services_.myPlayerId()) == 0) {
        iAmTrumpOwner_ = true;
        views_.trump.flyTrumpCard(0, true, symbol);
    }
}

// Only asks. The views change when the server's answer reaches onShowTrumpResponse.
void TwentyNineTable::showTrump() {
    TM::ShowTrumpRequest request;
    services_.send(request);
}

// The bid winner is the trump's owner. If that is this player and no seventh card is named,
// iAmTrumpOwner_ stays true; if a seventh card such as 7s is named, the view still gets true for
// the reveal but the flag ends false.
void TwentyNineTable::onShowTrumpResponse(const TM::ShowTrumpResponse& message) {
    const bool mine = message.bidWinner == services_.myPlayerId();
    iAmTrumpOwner_ = mine;
    const std::string seventh = text(message.seventhCard);
    views_.trump.revealTrump(message.trumpSuite, seventh, mine);
    // A seventh card that was turned up goes back and nobody holds the trump any more.
    if (!seventh.empty())
        iAmTrumpOwner_ = false;
    views_.trump.showTrumpButton(false);
}

// Makes the same view call as a server reveal, with a fixed card and nothing sent.
void TwentyNineTable::revealSeventhAsMine() {
    iAmTrumpOwner_ = true;
    views_.trump.revealTrump(kSeventhCardTrump, "7s", true);
    // The turned-up seventh card goes back, as after the server's reveal.
    iAmTrumpOwner_ = false;
}

// A list with cards decides every place afresh: with 7s, Jh and 9d in hand and only Jh named, the
// marks become false, true, false. An empty or absent list leaves the marks as they were. The
// trump button is set in either case.
void TwentyNineTable::onUserCardOptions(const TM::UserCardOptions& message) {
    if (message.playableCards && !message.playableCards->empty()) {
        for (std::size_t place = 0; place < hand_.size(); ++place) {
            const bool named = std::any_of(message.playableCards->begin(), message.playableCards->end(),
                                           [&](const auto& code) { return code && *code == hand_[place]; });
            // A played card's code stays in hand_, so being named is not enough; the place must
            // still hold its card.
            playable_[place] = named && inHand_[place];
            if (inHand_[place])
                views_.hand.setPlayable(static_cast<int>(place), playable_[place]);
        }
    }
    views_.trump.showTrumpButton(message.showTrump);
}

// Any number may be asked for: a negative place or one past the hand is simply not held. The
// bounds are tested first, so the list is not read outside its length.
bool TwentyNineTable::inHand(int place) const {
    return place >= 0 && static_cast<std::size_t>(place) < inHand_.size() &&
           inHand_[static_cast<std::size_t>(place)];
}

// playable_ is as long as inHand_, so the bounds test in inHand covers this read too.
bool TwentyNineTable::playable(int place) const {
    return inHand(place) && playable_[static_cast<std::size_t>(place)];
}

// Cards already played are skipped, which is how a discard tells a card still to be played from
// one the player has tapped.
std::optional<int> TwentyNineTable::handPlaceOf(const std::string& code) const {
    for (std::size_t place = 0; place < hand_.size(); ++place)
        if (inHand_[place] && hand_[place] == code)
            return static_cast<int>(place);
    return std::nullopt;
}

// Playing a card closes the whole hand, so a second quick tap ends here until new card options
// come.
void TwentyNineTable::tapCard(int place) {
    if (!playable(place))
        return;
    playFromHand(place);
}

// Shared by the player's tap and a card the server played for the player. It does not look at
// playable_, so the caller must pass a place that still holds a card.
void TwentyNineTable::playFromHand(int place) {
    const std::string code = hand_[static_cast<std::size_t>(place)];
    if (const auto stack = trick_.lay(0, code))
        views_.trick.layCard(0, code, *stack, place);
    // The place is marked empty but not erased, so the other cards keep their places, which the
    // hand view also goes by.
    inHand_[static_cast<std::size_t>(place)] = false;
    views_.hand.removeCard(place);
    TM::GamePlayMessage request;
    request.card = code;
    request.autoPlay = false;
    services_.send(request);
    if (const auto mine = chairOfPlayer(services_.myPlayerId()); mine && services_.myPlayerId() != 0)
        views_.seats.stopTurnRing(*mine);
    makeHandUnplayable();
}

// Lasts until onUserCardOptions names cards again.
void TwentyNineTable::makeHandUnplayable() {
    std::fill(playable_.begin(), playable_.end(), false);
    views_.hand.makeCardsUnclickable();
}

// ---------------------------------------------------------------- notifications

void TwentyNineTable::onGamePlayNotif(const TM::GamePlayNotif& n) {
    const bool me = n.playingUser == services_.myPlayerId();
    const std::optional<int> chair = n.playingUser != 0 ? chairOfPlayer(n.playingUser) : std::nullopt;
    switch (n.notifType) {
        case Notif::PLAYER_BID:
            // Old marks go first, so only the latest bidder's bid stands at the table.
            hideAllBidMarks();
            if (chair)
                views_.seats.showBidMark(*chair, n.bidAmount);
            break;
        case Notif::PLAYER_TURN:
            onPlayerTurn(n);
            break;
        case Notif::TRUMP_SET:
            hideAllBidMarks();
            // The figuring mark is for the others' chairs; the player's own chair gets none.
            if (!me && chair)
                views_.seats.showTrumpFiguring(*chair, true);
            if (n.isSeventhCardTrump)
                services_.log("7th card is trump");
            // Points take over at every chair once trump is set, starting from 0 until a score
            // message fills them in.
            for (int c = 0; c < kChairs; ++c) {
                views_.seats.showPointView(c, true);
                views_.seats.setPoints(c, "0");
            }
            views_.board.showWinnerPot(true);
            break;
        case Notif::DISCARD:
            onDiscard(n);
            break;
        case Notif::TRUMP_OVER:
            if (!me && chair)
                views_.seats.showTrumpFiguring(*chair, false);
            if (n.isSeventhCardTrump)
                services_.log("7th card is trump");
            // The chip blocks stay away for the rest of the game; the next game's reset brings
            // them back.
            for (int c = 0; c < kChairs; ++c)
                views_.seats.showChipsBlock(c, false);
            // Another player holds the trump, so its card flies from that chair. The player's own
            // symbol trump has flown already, in chooseTrump.
            if (!me && chair) {
                iAmTrumpOwner_ = false;
                views_.trump.flyTrumpCard(*chair, false, 0);
            }
            break;
        default:
            break;
    }
}

void TwentyNineTable::onPlayerTurn(const TM::GamePlayNotif& n) {
    // All rings stop before one starts, so two turns are not shown at once. They stop even when
    // the new turn belongs to nobody seated here.
    stopAllTurnRings();
    playingPlayer_ = n.playingUser;
    const auto chair = n.playingUser != 0 ? chairOfPlayer(n.playingUser) : std::nullopt;
    if (!chair)
        return;
    // A notification replayed after a stay away has less of its turn left.
    const int64_t waited = n.receivedTimeDiff > 0 ? n.receivedTimeDiff : 0;
    // With 12000 left and 4500 waited, 7500 remain and the ring gets 7, the fraction being
    // dropped; with 3000 left and 5000 waited it gets 0. A negative wait counts as none.
    const int64_t left = std::max<int64_t>(0, int64_t{n.timeLeft} - waited);
    views_.seats.startTurnRing(*chair, static_cast<int32_t>(left / 1000), std::max(0, n.turnTime) / 1000);
}

void TwentyNineTable::onDiscard(const TM::GamePlayNotif& n) {
    const auto chair = n.playingUser != 0 ? chairOfPlayer(n.playingUser) : std::nullopt;
    // The turn is over even if the message carries no card, so the ring stops before the card is
    // looked at.
    if (chair)
        views_.seats.stopTurnRing(*chair);
    if (!n.tableCards || n.tableCards->empty() || !n.tableCards->back())
        return;
    // The last card on the table is taken as the one just played.
    const std::string code = *n.tableCards->back();
    if (n.playingUser == services_.myPlayerId()) {
        // A card still in the hand was played by the server for the player: it goes as a tap
        // does, its card sent too. A card the player tapped has left the hand already.
        if (const auto place = handPlaceOf(code))
            playFromHand(*place);
        return;
    }
    // Another player's card lies before that player's chair.
    if (!chair || *chair == 0)
        return;
    // No hand place is given, because the card does not come out of the player's row. If the trick
    // does not take the card, nothing is drawn.
    if (const auto stack = trick_.lay(*chair, code))
        views_.trick.layCard(*chair, code, *stack, std::nullopt);
}

// ---------------------------------------------------------------- tricks, scores, winners

void TwentyNineTable::onTrickWinner(const TM::TrickWinner& message) {
    stopAllTurnRings();
    // The winner is found by the card and not by a player id. A card that is not in the trick
    // leaves the trick lying as it is.
    const auto slot = trick_.slotOf(text(message.winnerCard));
    if (!slot)
        return;
    trick_.gather();
    views_.trick.gatherTrick(*slot);
}

void TwentyNineTable::onScoreWindow(const TM::ScoreWindow& message) {
    // The order is fixed: blue target, blue score, red target, red score. The reset fills the same
    // four with zeros.
    views_.board.setScores({std::to_string(message.blueTeamTargetScore),
                            std::to_string(message.blueTeamScore), std::to_string(message.redTeamTargetScore),
                            std::to_string(message.redTeamScore)});
    if (!message.playerScore)
        return;
    for (const auto& score : *message.playerScore)
        if (score && score->player != 0)
            if (const auto chair = chairOfPlayer(score->player))
                views_.seats.setPoints(*chair, std::to_string(score->score));
}

// Ids of 0 and of players without a chair are passed over, so an empty chair is not shown as a
// winner.
void TwentyNineTable::onGameWinner(const TM::GameWinner& message) {
    if (!message.winners)
        return;
    // Each chair once, however often the list names it.
    std::set<int> shown;
    for (const int64_t winner : *message.winners)
        if (winner != 0)
            if (const auto chair = chairOfPlayer(winner); chair && shown.insert(*chair).second) {
                views_.seats.stopTurnRing(*chair);
                views_.seats.showWinner(*chair);
            }
}

}  // namespace twentynine
