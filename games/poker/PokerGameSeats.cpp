/*
 * Maps the server's seat list onto five chair views and keeps their names, chips, states and
 * pictures current. setTableSeats stores the list rotated around the player, after which an index
 * in tableSeats_ is also a chair number; lookups by player id depend on that. updateSeatsUI then
 * pushes the stored seats into the views, and playerProfileLogic requests the pictures, whose
 * answers return through imageLoadComplete. A new list therefore has to be stored before the other
 * two run, or they work with the previous seating.
 */
#include "games/poker/PokerGameSeats.h"

#include <algorithm>
#include <optional>

#include "games/poker/messages/PokerMessage/Player.h"
#include "games/poker/messages/PokerMessage/TableSeat.h"
#include "games/poker/messages/PokerMessage/TableSeats.h"
#include "shell/controller/ControllerServices.h"
#include "shell/util/GamePlayConstants.h"
#include "table/model/ChairRotation.h"

namespace poker {

namespace PM = PokerMessage;
using States = PokerPlayerView::PlayerStates;

namespace {
constexpr int32_t kOccupied = 1;

void log(const std::string& line) {
    shell::ControllerServices::instance().log("GameSeats : " + line);
}
}  // namespace

PokerGameSeats::PokerGameSeats(Views views, int64_t myPlayerID, Ports ports)
    : views_(views), myPlayerID_(myPlayerID), ports_(std::move(ports)) {}

PokerPlayerView* PokerGameSeats::getPlayerView(int32_t position) const {
    // Out-of-range positions give null, as does a chair whose view was null at construction, so
    // callers test the result.
    if (position < 0 || position >= kViews)
        return nullptr;
    return views_[static_cast<std::size_t>(position)];
}

// The pointer refers into tableSeats_ and must not be kept across the next setTableSeats, which
// replaces the vector.
const PM::TableSeat* PokerGameSeats::getSeatFromID(int64_t playerId) const {
    for (const PM::TableSeat& seat : tableSeats_)
        if (seat.playerID == playerId)
            return &seat;
    return nullptr;
}

PokerPlayerView* PokerGameSeats::getPlayerViewFromPlayerID(int64_t playerID) const {
    for (std::size_t i = 0; i < tableSeats_.size(); ++i)
        if (tableSeats_[i].playerID == playerID)
            return getPlayerView(static_cast<int32_t>(i));
    return nullptr;
}

void PokerGameSeats::setPlayerState(int32_t playerPos, States state, bool animate) {
    if (PokerPlayerView* view = getPlayerView(playerPos)) {
        // The flag goes in before setState so that the state change already finds it.
        view->animatePlayerState = animate;
        view->setState(state);
    }
}

void PokerGameSeats::SetDealer_Vrell(int64_t playerId, bool animate) {
    if (PokerPlayerView* view = getPlayerViewFromPlayerID(playerId))
        view->setDealer(animate);
}

void PokerGameSeats::showMyCardsVrell(const std::vector<std::string>& cardsData, bool shouldAnimate) {
    PokerPlayerView* mine = GetMyPlayerView();
    if (!mine || mine->state() == States::OPENCARDS || mine->state() == States::FOLD)
        return;
    mine->showMyCards(cardsData, shouldAnimate);
}

// Only stores the seats; the views keep their old content until updateSeatsUI runs. Even an empty
// list sets hasSeats_, which opens the way for redraws and pictures.
void PokerGameSeats::setTableSeats(const PM::TableSeats& seats) {
    std::vector<PM::TableSeat> list;
    // A missing entry becomes a default seat instead of being dropped, because removing it would
    // shift the later players to other chairs.
    if (seats.seats)
        for (const auto& seat : *seats.seats)
            list.push_back(seat.value_or(PM::TableSeat{}));
    // Surplus seats are logged but kept: ids still find them in the list, while getPlayerView
    // gives null for index 5 and up, so they are not drawn.
    if (list.size() > static_cast<std::size_t>(kViews))
        log("setTableSeats : " + std::to_string(list.size()) + " seats for " + std::to_string(kViews) +
            " chairs");
    // Stays empty when the player isn't in the list, for instance while watching; otherwise it is
    // the first match, and rotation brings that seat to chair 2.
    std::optional<std::size_t> mine;
    for (std::size_t i = 0; i < list.size() && !mine; ++i)
        if (list[i].playerID == myPlayerID_)
            mine = i;
    tableSeats_ = table::ChairRotation::rotate(list, mine);
    hasSeats_ = true;
}

void PokerGameSeats::updateSeatsUI(bool animate) {
    if (!hasSeats_)
        return;
    for (std::size_t p = 0; p < tableSeats_.size(); ++p) {
        PokerPlayerView* view = getPlayerView(static_cast<int32_t>(p));
        if (!view)
            continue;
        const PM::TableSeat& seat = tableSeats_[p];
        const bool mine = static_cast<int32_t>(p) == shell::GamePlayConstants::MY_SEAT_POS;
        view->playerID = seat.playerID;
        if (seat.state == kOccupied) {
            // Only a chair that was LEFT joins. A repeated list thus leaves a folded or waiting
            // player's state alone and doesn't report playerSeated again.
            if (view->state() == States::LEFT) {
                view->animatePlayerState = mine || animate;
                view->setState(States::JOINED);
                if (mine && ports_.playerSeated)
                    ports_.playerSeated();
            }
            // A winner's shown chips are left alone here, so a seat list arriving meanwhile
            // doesn't overwrite them.
            if (!view->AmiAWinner)
                view->setChip(seat.seatPlayerBalance);
            view->setPlayerName(seat.player && seat.player->loginID ? *seat.player->loginID : std::string());
        } else {
            view->animatePlayerState = true;
            view->setState(States::LEFT);
        }
    }
}

void PokerGameSeats::playerProfileLogic(const PM::TableSeats& seats) {
    // The new list is built beside the old one and swapped in at the end. Players missing from the
    // message drop out that way, and one who returns later is fetched again.
    std::vector<table::PlayerImageData> kept;
    if (seats.seats)
        for (const auto& seat : *seats.seats) {
            if (!seat || !seat->player)
                continue;
            const PM::Player& player = *seat->player;
            const std::string name = player.imageURL.value_or("");
            table::PlayerImageData record(player.playerID, player.fbuid,
                                          table::PlayerImageData::isNoName(name) ? std::string() : name);
            if (std::find(kept.begin(), kept.end(), record) != kept.end())
                continue;
            // A record already held is carried over without a new request; this is what limits
            // fetching to once per stay.
            const auto known = std::find(playerImageDatas_.begin(), playerImageDatas_.end(), record);
            if (known != playerImageDatas_.end()) {
                kept.push_back(*known);
                continue;
            }
            std::optional<table::PlayerImageDataSmall> request;
            // A picture is requested only for a positive fbuid or a bot image. Otherwise, or
            // without a loadImage port, the seat at once gets a record with no pixmap.
            if (player.fbuid > 0 || !record.getBotimage().empty())
                request = record.startDownload();
            if (request && ports_.loadImage)
                ports_.loadImage(std::move(*request));
            else
                imageLoadComplete(
                    table::PlayerImageDataSmall(std::nullopt, player.playerID, player.fbuid, ""));
            kept.push_back(std::move(record));
        }
    playerImageDatas_ = std::move(kept);
}

void PokerGameSeats::imageLoadComplete(const table::PlayerImageDataSmall& record) {
    if (!hasSeats_)
        return;
    // The chair is looked up when the answer arrives, not when the request was made. A picture for
    // someone who has since left finds no view and is dropped, and a player who moved gets it on
    // the new chair.
    if (PokerPlayerView* view = getPlayerViewFromPlayerID(record.getPlayerID()))
        view->setPlayerImage(record.getPixmap());
}

}  // namespace poker
