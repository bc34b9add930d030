/*
 * Seats players on the table's chairs, turns the chairs into the order of play, and deals and
 * clears each game. Seats and order messages are stored first and the chairs are then rebuilt from
 * the store, so a redraw can repeat the same path without the server. Dealing runs as a chain of
 * view callbacks, from the closed deck to the hand to the open card and joker. A new set-up first
 * clears the previous game, and that clearing also removes stored messages, so the order of
 * clearing and storing matters.
 */
#include "games/rummy/flow/RummyTableSeating.h"

#include <algorithm>
#include "games/rummy/flow/RummyBetStakes.h"
#include "games/rummy/flow/RummyTurnFlow.h"

#include "games/rummy/RummyGameData.h"
#include "games/rummy/RummyGameUtils.h"
#include "games/rummy/messages/GroupCards.h"
#include "games/rummy/messages/RummyMessage/ChangeSeatBalance.h"
#include "games/rummy/messages/RummyMessage/Drop.h"
#include "games/rummy/messages/RummyMessage/GamePlayNotif.h"
#include "games/rummy/messages/RummyMessage/GameSetup.h"
#include "games/rummy/messages/RummyMessage/PlayerSeq.h"
#include "games/rummy/messages/RummyMessage/PlayerState.h"
#include "games/rummy/messages/RummyMessage/ResetCards.h"
#include "games/rummy/messages/RummyMessage/TableInfo.h"
#include "games/rummy/messages/RummyMessage/TableSeats.h"
#include "games/rummy/messages/RummyMessage/TableState.h"
#include "messages/common/CommonMessage/AccountDetailResponse.h"
#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayUtils.h"
#include "shell/util/LocalStorageUtility.h"

namespace rummy {

namespace {
using shell::LocalStorageUtility;
using Table = RummyGameData::RummyGameTableType;
}  // namespace

RummyTableSeating::RummyTableSeating(RummyTable& table) : RummyTableFlowBase(table) {}

void RummyTableSeating::onTableInfo(const RummyMessage::TableInfo& tableInfo) {
    store().setSocketMessage(tableInfo);
    // Types 1, 2, 4 and 5 are translated to the game's own table values before being saved; other
    // numbers are saved as they came.
    int32_t variant = tableInfo.tableType;
    switch (tableInfo.tableType) {
        case 1:
            variant = static_cast<int32_t>(Table::LOW_STAKES_TABLE);
            break;
        case 2:
            variant = static_cast<int32_t>(Table::EXTREME_STAKES_TABLE);
            break;
        case 4:
            variant = static_cast<int32_t>(Table::DEALS_RUMMY);
            break;
        case 5:
            variant = static_cast<int32_t>(Table::KNOCK_OUT_RUMMY);
            break;
        default:
            break;
    }
    LocalStorageUtility::storeLocally("tableType", variant);
    views_.buttons.updateDropButtonStates(tableInfo.dropDisabled);
    views_.buttons.setDropDisabled(tableInfo.dropDisabled);
    views_.stakes.setActive(RummyGameData::isBetsRummy());
    hasObjective = !RummyGameData::isBetsRummy() && !RummyGameData::isDealsRummy();
    views_.extras.showObjective(hasObjective);
}

void RummyTableSeating::onTableSeats(RummyMessage::TableSeats tableSeats, bool rotateSeats) {
    if (!tableSeats.seats)
        return;
    if (rotateSeats) {
        std::array<int32_t, kChairs> ids{};
        for (int chair = 0; chair < kChairs; ++chair)
            ids[chair] = chairs_[chair].seatID;
        RummyGameUtils::rotateTableSeats(*tableSeats.seats, ids, myID());
        // Chairs keep their players only when they keep their seats.
        std::array<Chair, kChairs> turned{};
        // chairOfSeat still searches the old chairs here, so the new arrangement is built in a
        // copy and assigned only when complete. If the turned seats are 2, 3, 4, 0, 1, chair 0
        // takes over whatever the chair showing seat 2 held, and a seat no chair showed starts
        // empty.
        for (int chair = 0; chair < kChairs; ++chair) {
            const auto from = chairOfSeat(ids[chair]);
            turned[chair] = from ? chairs_[*from] : Chair{};
            turned[chair].seatID = ids[chair];
        }
        chairs_ = turned;
    }
    store().setSocketMessage(tableSeats);
    const bool recon = tableSeats.recon;
    int taken = 0;
    for (const auto& seat : *tableSeats.seats) {
        if (!seat)
            continue;
        taken += seat->state > 0 ? 1 : 0;
        const auto chair = chairOfSeat(seat->id);
        if (!chair)
            continue;  // a sixth seat is not drawn: a rummy table has five chairs
        Chair& c = chairs_[*chair];
        // Only an empty chair is filled, so a repeated message does not seat the same player twice
        // or replay the sound. To refill a chair from the store, setPlayerAfterShuffle has to
        // empty it first.
        if (c.playerID == 0 && seat->state > 0 && seat->player && seat->player->userID > 0) {
            c.playerID = seat->player->userID;
            c.name = seat->player->loginID.value_or("");
            c.balance = seat->seatPlayerBalance;
            views_.seats.setPlayer(*chair, *seat->player, seat->seatPlayerBalance, !recon);
            if (!recon && isMe(c.playerID))
                services_.playSound(shell::AudioPlayer::PLAYER_SIT);
        } else if (c.playerID != 0 && seat->state == 0) {
            // The chair is emptied before its chips start to move, so a nonzero player in the
            // callback means that somebody has sat down since. The chair number is captured by
            // value because the callback may run after this loop.
            c = emptyChair(c.seatID);
            const int left = *chair;
            views_.extras.moveLeaverChips(left, [this, left] {
                // The chair stays drawn while its chips fly; a player seated meanwhile keeps it.
                if (chairs_[left].playerID == 0)
                    views_.seats.clearPlayer(left, true);
            });
        }
    }
    // The waiting text counts the seats stored above, so each seats message during registration
    // renews the announced number.
    if (const auto state = stored<RummyMessage::TableState>();
        state && state->tableState == static_cast<int32_t>(RummyGameData::TableStatusValues::REGISTERING))
        services_.announce(waitingText(true), RummyTableServices::kUntilRemoved);
}

void RummyTableSeating::onPlayerSeq(RummyMessage::PlayerSeq sequence) {
    const auto seats = stored<RummyMessage::TableSeats>();
    if (!sequence.playerIdList || !seats || !seats->seats) {
        // Stored even so, without the filtering done below, so inPlayOrder can still read it.
        store().setSocketMessage(sequence);
        return;  // an order of play before any seats is ignored
    }
    auto& ids = *sequence.playerIdList;
    const auto seatOf = [&](int64_t id) -> std::optional<int32_t> {
        for (const auto& s : *seats->seats)
            if (id > 0 && s && s->player && s->player->userID == id)
                return s->id;
        return std::nullopt;
    };
    if (std::find(ids.begin(), ids.end(), myID()) != ids.end())
        services_.removeAnnouncement();
    // Every ID that remains has a seat, which the dereference that fills the list of given seats
    // relies on.
    std::erase_if(ids, [&](int64_t id) { return !seatOf(id); });
    store().setSocketMessage(sequence);
    if (ids.empty())
        return;

    // Chair 0 is the user's own. It counts as watching until the loop finds the user's ID in the
    // order.
    views_.seats.setRole(0, RummySeatsView::Role::Observer);
    chairs_[0].playing = false;
    for (int64_t id : ids) {
        if (isMe(id)) {
            views_.seats.setRole(0, RummySeatsView::Role::Playing);
            chairs_[0].playing = true;
            services_.setChatEnabled(true);
            break;
        }
        // On a knock-out table another player's ID marks the user as knocked out for the moment,
        // and reaching the user's own ID overrides that. For user 9, the order 7, 9 ends as
        // playing, while 7, 8 ends as knocked out.
        if (RummyGameData::isKnockOutRummy()) {
            views_.seats.setRole(0, RummySeatsView::Role::KnockedOut);
            services_.setChatEnabled(false);
            services_.removeAnnouncement();
        }
    }
    // Taken before the chairs get their new seat numbers, so this is where the first player sits
    // now. The end position is looked up after the change.
    const int startPos = chairOfPlayer(ids.front()).value_or(0);

    // Chairs in sequence order, then the seats nobody plays in, then turned to the player.
    std::array<int32_t, kChairs> order{};
    std::vector<int32_t> given;
    const std::size_t n = std::min<std::size_t>(ids.size(), kChairs);
    for (std::size_t i = 0; i < n; ++i)
        given.push_back(*seatOf(ids[i]));
    const int32_t firstSeat = given.front();
    for (std::size_t i = 0; i < n; ++i)
        order[i] = given[i];
    // Seats 3 and 1 in play give the order 3, 1, 0, 2, 4 before it is turned. Five entries are
    // always filled, and players past the fifth are left out.
    std::size_t next = n;
    for (int32_t seatID = 0; seatID < kChairs && next < kChairs; ++seatID)
        if (std::find(given.begin(), given.end(), seatID) == given.end())
            order[next++] = seatID;
    RummyGameUtils::rotateTableSeats(*seats->seats, order, myID());
    // Only the seat numbers change here. The chairs still hold their former players until
    // setPlayerAfterShuffle empties and refills them, which with an animated shuffle is left to
    // its callback.
    for (int chair = 0; chair < kChairs; ++chair)
        chairs_[chair].seatID = order[chair];

    if (animateShuffle && !services_.isReplaying()) {
        const int endPos = chairOfSeat(firstSeat).value_or(0);
        views_.seats.shuffle(startPos, endPos, [this] { setPlayerAfterShuffle(); });
    } else {
        setPlayerAfterShuffle();
    }
    // One shuffle per request: a later order of play is applied at once unless the flag is set
    // again.
    animateShuffle = false;
    // This also overrides the switch-on in the loop above; dealCards turns the chat on again.
    services_.setChatEnabled(false);
}

// Rebuilds every chair from the stored seats, keeping just the seat numbers and whether the user
// plays. Stakes are lost on the way, which is why redrawAfterResume saves and restores them.
void RummyTableSeating::setPlayerAfterShuffle() {
    for (int chair = 0; chair < kChairs; ++chair) {
        if (chairs_[chair].playerID != 0)
            views_.seats.clearPlayer(chair, false);
        const bool playing = chairs_[chair].playing;
        chairs_[chair] = emptyChair(chairs_[chair].seatID);
        chairs_[chair].playing = chair == 0 && playing;
    }
    auto seats = stored<RummyMessage::TableSeats>();
    if (!seats)
        return;
    // Marking the seats as a reconnect keeps the sitting-down sound from playing for a user who
    // was already seated. The message is passed on by value, so storing it again does not disturb
    // the copy being read.
    seats->recon = true;
    onTableSeats(*seats, false);
}

void RummyTableSeating::setupGame(const RummyMessage::GameSetup& gameSetup) {
    jokerOneTimeFlag = true;
    // Has to run before the new set-up is stored, because gameComplete removes the stored
    // GameSetup. In the other order showDealerIcon below would find none and draw no dealer.
    gameComplete();
    services_.removeAnnouncement();
    store().setSocketMessage(gameSetup);
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(gameSetup.playerHandCard), gameSetup.receiverID);
    const bool animate = !gameSetup.recon && !services_.isReplaying();
    views_.deck.setupDeck(gameSetup.jokerCard.value_or(""), texts(gameSetup.openDeck),
                          gameSetup.closedDeckSize);
    dealCards(cards, animate, gameSetup.closedDeckSize, gameSetup.receiverID);
    showDealerIcon(animate);
    table_.stakes().initiatePlayerStake();
    // A first group with cards means that the user was dealt in; an observer's empty hand leaves
    // the role unchanged.
    if (!cards.empty() && !cards.front().empty() && chairs_[0].playerID == myID()) {
        chairs_[0].playing = true;
        views_.seats.setRole(0, RummySeatsView::Role::Playing);
    }
    // A rummy hand holds 13 cards, so a 14th in a hand dealt without animation is one picked up
    // but not yet discarded.
    if (!animate && cardCount(cards) > 13) {
        // Rejoined during the own turn after a pick.
        data().cardPicked = true;
        views_.buttons.hideDropButton();
    }
    const auto seq = stored<RummyMessage::PlayerSeq>();
    // Tells a user outside the order of play to wait, but only while the status is in progress and
    // an order is stored.
    if (seq && isStatusInProgress && seq->playerIdList &&
        std::find(seq->playerIdList->begin(), seq->playerIdList->end(), myID()) == seq->playerIdList->end())
        services_.announce("Please wait for the next game", RummyTableServices::kStays);
}

void RummyTableSeating::dealCards(const CardGroups& cards, bool animate, float closedDeckSize,
                                  int64_t tableID) {
    views_.hand.setHandCards(cards, tableID);
    views_.seats.clearPickedCard();
    // Each stage starts when the view reports the one before it as finished. The cards and sizes
    // are captured by value because these callbacks may outlive the call.
    views_.deck.displayCenterClosedDeck(animate, [this, cards, animate, closedDeckSize] {
        dealCardsRelated(cards, animate, closedDeckSize);
        views_.deck.setClosedDeckSize(closedDeckSize, true);
    });
    services_.setChatEnabled(true);
}

void RummyTableSeating::dealCardsRelated(const CardGroups& cards, bool animate, float closedDeckSize) {
    views_.hand.dealCards(cards, animate, [this, animate, closedDeckSize] {
        views_.deck.createOpenCardAndJoker(animate, closedDeckSize, [this] {
            views_.deck.showJokerSymbol();
            views_.hand.showJokerSymbol();
            // Read at the end of the chain rather than at its start, so a pick that setupGame
            // notes after dealCards has returned still hides the buttons.
            if (data().cardPicked) {
                views_.buttons.hideDropButton();
                table_.stakes().hideHSNextButton();
            }
        });
    });
}

void RummyTableSeating::showDealerIcon(bool animate) {
    const auto setup = stored<RummyMessage::GameSetup>();
    if (!setup)
        return;
    if (const auto chair = chairOfPlayer(setup->dealer))
        views_.seats.showDealer(*chair, animate);
}

void RummyTableSeating::onResetCards(const RummyMessage::ResetCards& resetCards) {
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(resetCards.cards), resetCards.receiverID);
    // The closed deck keeps the size its view reports, and the hand is replaced without animation.
    dealCards(cards, false, views_.deck.closedDeckPercent(), resetCards.receiverID);
}

void RummyTableSeating::checkIsValidJoker() {
    const auto setup = stored<RummyMessage::GameSetup>();
    if (!setup)
        return;
    const std::string joker = setup->jokerCard.value_or("");
    const std::string expected = RummyGameData::jokerNumberOf(joker);
    // The joker in use is compared with the number derived from the stored set-up. Only a mismatch
    // leads to the deck and hand being laid out again from that set-up and to the event being
    // tracked.
    if (data().jokerCardValue == expected)
        return;
    const CardGroups cards =
        utils().getLatestCardsList(GroupCards::fromWire(setup->playerHandCard), setup->receiverID);
    views_.deck.setupDeck(joker, texts(setup->openDeck), setup->closedDeckSize);
    dealCards(cards, false, setup->closedDeckSize, setup->receiverID);
    trackTable("jokerissue", expected, shell::GamePlayUtils::instance().getTrackGameID());
}

void RummyTableSeating::changeSeatBalanceHandler(const RummyMessage::ChangeSeatBalance& seatBalance) {
    if (const auto chair = chairOfPlayer(seatBalance.gplayerID)) {
        chairs_[*chair].balance = seatBalance.updateBal;
        views_.seats.updateBalance(*chair, seatBalance.updateBal);
    }
    // Outside tournaments the seat balance is also the account's chips, which updateMainChipCount
    // reads for the chip box. A tournament balance is kept out of it.
    if (isMe(seatBalance.gplayerID) && !tournament())
        if (auto account = stored<CommonMessage::AccountDetailResponse>())
            account->chipsStck = seatBalance.updateBal;
    // The stored seats are corrected in place too, since setPlayerAfterShuffle refills the chairs
    // from them and would otherwise bring back the old balance.
    if (auto seats = stored<RummyMessage::TableSeats>(); seats && seats->seats)
        for (auto& s : *seats->seats)
            if (s && s->player && seatBalance.gplayerID > 0 && s->player->userID == seatBalance.gplayerID)
                s->seatPlayerBalance = seatBalance.updateBal;
}

// Clears what belongs to one game: cards, deck, chips, buttons, timers and player states. The
// chairs' players and the stored seats and order of play are not touched here, so the same table
// can go straight into its next set-up.
void RummyTableSeating::gameComplete() {
    utils().roundCount = 0;
    views_.hand.clearCards();
    views_.extras.clearTableChips();
    views_.seats.resetAll();
    views_.deck.hideDiscardedCardsPopup();
    data().everyOneDeclaring = false;
    data().AnyOneDeclaring = false;
    utils().clearPlayerTurnTimer();
    utils().clearPlayerStates();
    views_.seats.setMyScore(0);
    // From here until the next set-up is stored, showDealerIcon and checkIsValidJoker return
    // without doing anything.
    store().removeSocketMessage<RummyMessage::GameSetup>();
    store().removeSocketMessage<RummyMessage::PlayerState>();
    views_.seats.clearPickedCard();
    views_.deck.clearDeck();
    views_.buttons.hideEverything();
    views_.buttons.unCheckCheckBox();
    table_.stakes().hideHSNextButton();
    table_.turns().clearDeclareTimer(true);
    views_.seats.showHintBubble(false);
    utils().iAmFirstDeclarer = true;
    LocalStorageUtility::storeLocally("hasPlayedMyTurn", false);
}

// Goes further than gameComplete, which does not itself reset the playing player or the
// picked-card flag.
void RummyTableSeating::initValues() {
    playingPlayer = 0;
    data().cardPicked = false;
    gameComplete();
    views_.stakes.showStakeView(false);
}

}  // namespace rummy
