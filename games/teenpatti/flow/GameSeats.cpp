/*
 * Keeps the server's seats, turned for the user, and lays bets, cards, results and pictures on the
 * matching chair views. Seat index and view index are the same number once setSeats has turned the
 * list, so a player id is resolved through positionOf and then getPlayerView. myPlayerID therefore
 * has to be set before setSeats, and until the first seat list arrives no player is found. The
 * views also carry state between calls: joining, betting and winning look at a chair's present
 * state before they replace it.
 */
#include "games/teenpatti/flow/GameSeats.h"

#include <algorithm>
#include <cctype>

#include "games/teenpatti/messages/TeenpattiMessage/GamePlayNotif.h"
#include "games/teenpatti/messages/TeenpattiMessage/JackpotWinner.h"
#include "games/teenpatti/messages/TeenpattiMessage/Player.h"
#include "games/teenpatti/messages/TeenpattiMessage/PlayerCardDetails.h"
#include "games/teenpatti/messages/TeenpattiMessage/PotWinners.h"
#include "games/teenpatti/messages/TeenpattiMessage/TableSeats.h"
#include "shell/media/AudioPlayer.h"
#include "shell/util/GamePlayConstants.h"
#include "table/model/ChairRotation.h"

namespace teenpatti {

namespace {

using shell::AudioPlayer;
using shell::GamePlayConstants;
namespace TM = TeenpattiMessage;

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// are needed because std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Dropping the empty entries closes the gaps, so positions can shift: "a", none, "b" becomes "a",
// "b". An absent list gives an empty one.
std::vector<std::string> textsOf(const std::optional<std::vector<std::optional<std::string>>>& list) {
    PlayerView::Cards cards;
    if (list)
        for (const auto& code : *list)
            if (code)
                cards.push_back(*code);
    return cards;
}

GameSeats::GameSeats(std::array<PlayerView*, kChairs> playerViews, Table table)
    : playerViews_(playerViews), table_(std::move(table)) {}

std::vector<GameSeats::TableSeat> GameSeats::rotated(const std::vector<std::optional<TableSeat>>& seats,
                                                     int64_t myPlayerID) {
    std::vector<TableSeat> list;
    for (const auto& seat : seats)
        list.push_back(seat.value_or(TableSeat{}));
    // Fewer seats than chairs: the rest are empty, so the user still sits in the middle chair.
    while (list.size() < table::ChairRotation::kChairs)
        list.emplace_back();
    // The first seat with the user's id is taken and later ones are ignored. It stays empty for a
    // user who only watches, and the rotation then has no seat of the user to turn to.
    std::optional<std::size_t> mine;
    for (std::size_t i = 0; i < list.size() && !mine; ++i)
        if (list[i].playerID == myPlayerID)
            mine = i;
    return table::ChairRotation::rotate(list, mine);
}

void GameSeats::setSeats(const TM::TableSeats& message) {
    tableSeats_ = rotated(message.seats.value_or(std::vector<std::optional<TableSeat>>{}), myPlayerID);
    updateSeatsUI();
}

// The loop stops at the shorter of the two lists, so a call before the first seat list changes
// nothing.
void GameSeats::updateSeatsUI() {
    for (std::size_t p = 0; p < tableSeats_.size() && p < playerViews_.size(); ++p) {
        PlayerView* view = playerViews_[p];
        if (!view)
            continue;
        const TableSeat& seat = tableSeats_[p];
        // Written for an empty chair too, so the view does not keep the id of a player who has
        // gone.
        view->playerID = seat.playerID;
        if (seat.state == 1) {
            // Joining applies only to a chair that was LEFT. A seat list that arrives during a
            // round thus refreshes balance and name but leaves a state such as SEEN or PACKED
            // alone, and the seating sound is not played again.
            if (view->getState() == States::LEFT) {
                if (static_cast<int32_t>(p) == GamePlayConstants::MY_SEAT_POS && table_.playSound)
                    table_.playSound(AudioPlayer::PLAYER_SEATED);
                view->setState(States::JOINED);
            }
            view->setChips(seat.seatPlayerBalance);
            view->setPlayerName(seat.player ? seat.player->loginID.value_or("") : "");
        } else {
            view->setState(States::LEFT);
        }
    }
}

// The range test also catches the -1 that positionOf gives for an unknown player, which is why
// getPlayerViewFromPlayerID can chain the two without a test of its own.
PlayerView* GameSeats::getPlayerView(int32_t position) const {
    if (position < 0 || position >= kChairs)
        return nullptr;
    return playerViews_[static_cast<std::size_t>(position)];
}

int32_t GameSeats::positionOf(int64_t playerId) const {
    // An empty chair holds no player, whatever id is asked for.
    if (playerId == 0)
        return -1;
    for (std::size_t i = 0; i < tableSeats_.size(); ++i)
        if (tableSeats_[i].playerID == playerId)
            return static_cast<int32_t>(i);
    return -1;
}

const GameSeats::TableSeat* GameSeats::getSeatFromID(int64_t playerId) const {
    const int32_t position = positionOf(playerId);
    // The pointer leads into tableSeats_ and is no longer valid once setSeats replaces that list.
    return position < 0 ? nullptr : &tableSeats_[static_cast<std::size_t>(position)];
}

PlayerView* GameSeats::getPlayerViewFromPlayerID(int64_t playerId) const {
    return getPlayerView(positionOf(playerId));
}

// Chairs without a view are skipped, so an index in this list need not be the chair number.
std::vector<PlayerView*> GameSeats::allViews() const {
    std::vector<PlayerView*> views;
    for (PlayerView* view : playerViews_)
        if (view)
            views.push_back(view);
    return views;
}

void GameSeats::setPlayerState(int32_t position, States state) {
    if (PlayerView* view = getPlayerView(position))
        view->setState(state);
}

// The message picks the label and the chair's state, and the notification's betAmount picks the
// chips. For example "chaal" with 500 from the server and recon false gives SEEN and playBet(500,
// "Chaal", true). An unknown message still shows its chips, with an empty label.
void GameSeats::setPlayerBet(int32_t position, const std::string& betMessage, const TM::GamePlayNotif& notif,
                             bool isMessageFromServer) {
    PlayerView* view = getPlayerView(position);
    if (!view)
        return;
    const int64_t amount = notif.betAmount;
    const bool show =
        equalsIgnoringCase(betMessage, "show") || equalsIgnoringCase(betMessage, "FORCE_SHOW_CHAAL");
    std::string betType;
    if (equalsIgnoringCase(betMessage, "CHAAL")) {
        betType = "Chaal";
        // A chaal is the bet of a player who has seen the cards, so a chair still shown as blind
        // is corrected here.
        if (view->getState() != States::SEEN)
            view->setState(States::SEEN);
    } else if (equalsIgnoringCase(betMessage, "BLIND")) {
        betType = "Blind";
    } else if (show) {
        betType = "Show";
        // This wipes the bets of all the chairs, so it has to come before playBet puts the new bet
        // on this one.
        clearBetStates();
    }
    // A zero amount clears this chair's bet, but the changes made above, such as SEEN or the bets
    // wiped by a show, remain.
    if (amount == 0) {
        view->playBet(0, "", false);
        return;
    }
    // Chips fly only for a live server message. A recon notification or a local call puts the bet
    // down at once.
    const bool animate = isMessageFromServer && !notif.recon;
    view->playBet(amount, betType, animate);
    // Without flying chips the pot is brought up to date here. It is given its own newValue and
    // not this bet's amount, so the bet is not counted a second time.
    if (!animate && table_.pot)
        table_.pot->addBetToPot(table_.pot->newValue, false);
}

void GameSeats::clearBetStates() {
    for (PlayerView* view : playerViews_)
        if (view)
            view->playBet(0, "", false);
}

void GameSeats::showMyCards(const PlayerView::Cards& cards,
                            const std::optional<PlayerView::Cards>& jokerCards,
                            const PlayerView::Cards& jokersInHandCards, bool /*isActualTurn*/) {
    PlayerView* mine = getPlayerView(GamePlayConstants::MY_SEAT_POS);
    // Cards already open are not laid out again, so a repeated call does nothing.
    if (!mine || mine->getState() == States::OPENCARDS)
        return;
    mine->setOpenCardsData(cards, jokerCards, jokersInHandCards);
    mine->setState(States::OPENCARDS);
}

void GameSeats::openCards(PlayerView& view, const TM::PlayerCardDetails& details) const {
    // The user's hand marks the round's jokers; a copy, so a later joker update cannot change
    // the cards being laid out.
    std::optional<PlayerView::Cards> jokers;
    // For the other chairs no joker list is handed over, so jokers stays empty.
    if (view.chairNumber == GamePlayConstants::MY_SEAT_POS && table_.variation)
        jokers = table_.variation->jokerCardsData;
    view.setOpenCardsData(cardsOf(details.playerHandCard), jokers, cardsOf(details.jokersInModifiedCards));
}

void GameSeats::handlePotWinner(TM::PotWinners& potWinners) {
    // Written back into the message on purpose: a forced side show counts as a side show from here
    // on, and the caller sees the merged flag after the call.
    potWinners.sideShow = potWinners.sideShow || potWinners.isForceSideShow;
    const bool sideShow = potWinners.sideShow;
    if (!sideShow && table_.playSound)
        table_.playSound(AudioPlayer::CHIPS_COLLECTION);
    // With no opponent cards to open, the others have packed and the pot was won without a
    // comparison.
    const bool everybodyPacked = !potWinners.opponentCardList || potWinners.opponentCardList->empty();
    const bool jackpot = table_.jackpotEnabled && table_.jackpotEnabled();
    // The user's share is kept whichever winner comes last, and handed over once.
    std::optional<int64_t> mySplit;
    // Each chair is laid out once per list, however often the server names its player: a second
    // time would read the first's win as the state before it, and a long list would freeze the
    // table with animations started again and again.
    std::vector<const PlayerView*> shown;
    auto firstTime = [&shown](const PlayerView* view) {
        if (std::find(shown.begin(), shown.end(), view) != shown.end())
            return false;
        shown.push_back(view);
        return true;
    };

    if (potWinners.winnerCardList)
        for (const auto& winner : *potWinners.winnerCardList) {
            if (!winner)
                continue;
            PlayerView* view = getPlayerViewFromPlayerID(winner->playerID);
            if (!view || !firstTime(view))
                continue;
            // Has to be read before setState below overwrites it, since the choice between an open
            // and a closed win depends on whether the cards had been seen.
            const States before = view->getState();
            openCards(*view, *winner);
            view->winTypeIndex = potWinners.winnerCardType;
            if (!sideShow) {
                view->playBet(0, "", false);
                if (jackpot && view->chairNumber == GamePlayConstants::MY_SEAT_POS)
                    mySplit = potWinners.chipsToJackpot;
            }
            States state;
            if (everybodyPacked) {
                const bool sawCards =
                    before == States::SEEN || before == States::OPENCARDS || before == States::SIDESHOWWIN;
                // When the others have packed, the winning hand opens only for the user who had
                // already seen it. A user who won blind, or another player, keeps the cards
                // closed.
                state = winner->playerID == myPlayerID && sawCards ? States::WINNERWITHOPEN
                                                                   : States::WINNERWITHCLOSE;
            } else {
                state = sideShow ? States::SIDESHOWWIN : States::WINNERWITHOPEN;
            }
            view->setState(state);
            view->setPotAmount(potWinners.potAmount);
        }
    // A side show does not settle the pot, so the split is left as it was. After a real win -1
    // stands for no share, which also clears a share left from an earlier round.
    if (!sideShow && table_.jackpot) {
        // The share rises into the meter when the user's won pot flies home.
        table_.jackpot->jackPotSplit = mySplit.value_or(-1);
    }

    // Emptied so that a chair named in both lists is laid out again here. Its final state is then
    // the loser's, because this pass runs last.
    shown.clear();
    if (potWinners.opponentCardList)
        for (const auto& loser : *potWinners.opponentCardList) {
            if (!loser)
                continue;
            PlayerView* view = getPlayerViewFromPlayerID(loser->playerID);
            if (!view || !firstTime(view))
                continue;
            openCards(*view, *loser);
            view->winTypeIndex = potWinners.winnerCardType;
            view->setState(sideShow ? States::SIDESHOWLOSE : States::LOSERWITHOPEN);
            if (!sideShow)
                view->playBet(0, "", false);
        }
}

void GameSeats::handleJackPotWinner(const TM::JackpotWinner& jackPotWinner) {
    if (PlayerView* view = getPlayerViewFromPlayerID(jackPotWinner.playerID)) {
        // The amount is set before the state, in the same order in which the pot winners' cards
        // are set before theirs.
        view->jackPotValue = jackPotWinner.potAmount;
        view->setState(States::JACKPOTWIN);
    }
}

// Compares the message's players with the records kept from the last message and fetches a picture
// just for new records. The old list is then replaced, so a player who leaves and later returns is
// new again and is fetched again.
void GameSeats::playerProfileLogic(const TM::TableSeats& message) {
    std::vector<table::PlayerImageData> kept;
    if (message.seats)
        for (const auto& seat : *message.seats) {
            if (!seat || !seat->player)
                continue;
            const TM::Player& player = *seat->player;
            // A name that stands for no name is turned into an empty optional, so the choices
            // below need to test for one kind of absence.
            auto named = [](const std::optional<std::string>& name) -> std::optional<std::string> {
                if (!name || table::PlayerImageData::isNoName(*name))
                    return std::nullopt;
                return name;
            };
            const std::optional<std::string> url = named(player.imageURL);
            const std::optional<std::string> avatar = named(player.avatarImageURL);
            // The avatar wins over the image address when both are there. With neither, the record
            // is still made, with an empty address, so that the player counts as known next time.
            table::PlayerImageData record =
                avatar ? table::PlayerImageData(seat->playerID, seat->fbuid, *avatar, true)
                       : table::PlayerImageData(seat->playerID, seat->fbuid, url.value_or(""));
            const bool known = std::find(playerImageDatas_.begin(), playerImageDatas_.end(), record) !=
                               playerImageDatas_.end();
            const bool alreadyKept = std::find(kept.begin(), kept.end(), record) != kept.end();
            if (!known && !alreadyKept) {
                std::optional<table::PlayerImageDataSmall> request;
                // With no positive fbuid and no address there is nothing to download. That case, a
                // refused startDownload and a table without loadImage all end in an empty result,
                // which shows the default picture.
                if (seat->fbuid > 0 || url || avatar)
                    request = record.startDownload();
                if (request && table_.loadImage)
                    table_.loadImage(std::move(*request));
                else
                    imageLoadComplete(
                        table::PlayerImageDataSmall(std::nullopt, seat->playerID, seat->fbuid, ""));
            }
            if (!alreadyKept)
                kept.push_back(std::move(record));
        }
    playerImageDatas_ = std::move(kept);
}

void GameSeats::imageLoadComplete(const table::PlayerImageDataSmall& result) {
    // The chair is looked up when the picture arrives, not when it was asked for. A player who
    // moved gets it on the present chair, and the picture of one who left is dropped.
    PlayerView* view = getPlayerViewFromPlayerID(result.getPlayerID());
    if (!view)
        return;
    const auto& picture = result.getPixmap();
    view->setPlayerImage(true, picture ? &*picture : defaultPic_);
}

}  // namespace teenpatti
